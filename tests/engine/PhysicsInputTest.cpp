// Point queries, the camera's conversions, touches and pointer events on colliders.
#include "EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "Engine/Collider2D.h"
#include "Engine/Physics2D.h"

namespace EngineTest {
namespace {

using Engine::BoxCollider2D;
using Engine::Node;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Vector3;
using ::testing::ElementsAre;

// These tests place box colliders in the world and check which one a point or a finger reaches.
// Point queries are asked directly; pointer events take the longer way, from a finger position in
// pixels through the input and the camera to a collider and on to the Recorder beside it on the
// node. The camera and the input are also tested alone, without an application. Finger calls take
// effect only when a frame begins, so each one is followed by beginFrame() or app.step() before
// its result is read.
class Physics : public Fixture {
protected:
    BoxCollider2D& box(const char* name, Vector3 at, Vector2 size = {2.0f, 2.0f}, const char* tag = "") {
        Node& n = app.createNode(name);
        n.setPosition(at);
        n.setTag(tag);
        return n.addComponent<BoxCollider2D>(size);
    }
    // A miss becomes the word none, so hits and misses are compared alike and a failure prints the
    // names.
    std::string hitName(float x, float y, std::string_view tag = {}) {
        Engine::Collider2D* c = app.physics().overlapPoint(x, y, tag);
        return c ? c->node().name() : "none";
    }
};

TEST_F(Physics, BoxHonoursTheNodesTurnScaleAndOffset) {
    BoxCollider2D& b = box("B", {0.0f, 0.0f, 0.0f});
    // A box of size 2 reaches 1 to each side of its centre, so 0.9 is inside and 1.1 outside.
    EXPECT_EQ(hitName(0.9f, 0.9f), "B");
    EXPECT_EQ(hitName(1.1f, 0.0f), "none");
    b.node().setRotation({0.0f, 0.0f, 45.0f});
    EXPECT_EQ(hitName(1.3f, 0.0f), "B");  // the corner now points along x
    // After the turn this point lies about 1.27 from the centre, straight out through a side that
    // is only 1 away.
    EXPECT_EQ(hitName(0.9f, 0.9f), "none");
    b.node().setRotation({});
    b.node().setLocalScale(2.0f);
    // The scale of 2 doubles the reach to 2, so 1.9 is inside.
    EXPECT_EQ(hitName(1.9f, -1.9f), "B");
    b.node().setLocalScale(0.0f);
    // A box scaled to nothing has no inside, so even its centre is a miss.
    EXPECT_EQ(hitName(0.0f, 0.0f), "none");
    b.node().setLocalScale(1.0f);
    b.setOffset({3.0f, 0.0f});
    // The offset moves the box away from its node: it now covers x from 2 to 4, and the node's own
    // position is outside.
    EXPECT_EQ(hitName(3.5f, 0.0f), "B");
    EXPECT_EQ(hitName(0.0f, 0.0f), "none");
}

TEST_F(Physics, DisabledCollidersInactiveNodesAndDestroyedNodesAreNotFound) {
    BoxCollider2D& b = box("B", {});
    b.setEnabled(false);
    EXPECT_EQ(hitName(0.0f, 0.0f), "none");
    b.setEnabled(true);
    EXPECT_EQ(hitName(0.0f, 0.0f), "B");
    Node& parent = app.createNode("Parent");
    b.node().setParent(parent.ref());
    // The box and its node keep their own switches on; the inactive parent alone must hide them
    // from queries.
    parent.setActive(false);
    EXPECT_EQ(hitName(0.0f, 0.0f), "none");
    parent.setActive(true);
    EXPECT_EQ(hitName(0.0f, 0.0f), "B");
    parent.destroy();
    EXPECT_EQ(hitName(0.0f, 0.0f), "none");
    // The collider leaves the count when its ancestor is destroyed, without waiting for a frame.
    EXPECT_EQ(app.physics().count(), 0);
}

TEST_F(Physics, NearestColliderWinsAndTagsFilter) {
    box("Cell", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, "Cell");
    box("Die", {0.0f, 0.0f, -1.5f}, {2.0f, 2.0f}, "Dice");
    box("Far", {0.0f, 0.0f, 3.0f});
    // The smallest z wins: -1.5 comes before 0 and 3, and the order of creation does not matter.
    EXPECT_EQ(hitName(0.0f, 0.0f), "Die");
    // The tag is applied before the nearest is chosen. Taking the nearest first would find Die and
    // then reject it.
    EXPECT_EQ(hitName(0.0f, 0.0f, "Cell"), "Cell");
    EXPECT_EQ(hitName(0.0f, 0.0f, "SpawnArea"), "none");
    const auto all = app.physics().overlapPointAll({0.0f, 0.0f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->node().name(), "Die");
    // The full list runs from near to far, so Cell stands in the middle.
    EXPECT_EQ(all[2]->node().name(), "Far");
}

// The kept bounds must follow every way a collider can move after a query: its parent moving, turning
// or scaling, a change of parent, its own size. Each answer is checked against the colliders' own tests.
TEST_F(Physics, AnswersFollowMovesOfParentsAndShapesAfterEarlierQueries) {
    Node& board = app.createNode("Board");
    Node& other = app.createNode("Other");
    other.setPosition({5.0f, 0.0f, 0.0f});
    std::vector<BoxCollider2D*> boxes;
    for (int i = 0; i < 6; ++i) {
        // Six boxes in two rows of three: i = 4 is created at x = 0, y = 1, z = 0. They are 1.2
        // wide at a spacing of 1, so neighbours overlap and depth has to decide between them.
        BoxCollider2D& b =
            box(("B" + std::to_string(i)).c_str(),
                {static_cast<float>(i % 3) - 1.0f, static_cast<float>(i / 3), static_cast<float>(i % 2)}, {1.2f, 1.2f});
        b.node().setParent(i < 4 ? board.ref() : other.ref());
        boxes.push_back(&b);
    }
    // The reference answer asks every box in turn and keeps no bounds between calls. The strict
    // comparison leaves the earlier box in front when two have the same z.
    auto expected = [&](Vector2 p) -> std::string {
        const BoxCollider2D* best = nullptr;
        for (const BoxCollider2D* b : boxes)
            if (b->overlapPoint(p) && (!best || b->node().position().z < best->node().position().z)) best = b;
        return best ? best->node().name() : "none";
    };
    // The changes build on each other and none is undone, so the order of the list matters.
    const std::vector<std::function<void()>> changes = {
        [&] {
            board.setPosition({0.7f, -0.4f, 0.0f});
        },
        [&] {
            board.setLocalRotation({0.0f, 0.0f, 30.0f});
        },
        [&] { board.setLocalScale(1.6f); },
        [&] { boxes[1]->node().setParent(other.ref()); },
        [&] {
            other.setLocalPosition({-1.0f, 1.0f, -2.0f});
        },
        [&] {
            boxes[2]->setSize({3.0f, 0.5f});
        },
        [&] {
            boxes[3]->node().setLocalPosition({0.2f, 0.1f, -3.0f});
        },
    };
    // Step 0 queries the untouched layout, so that bounds exist before the first change; step k
    // then applies change k - 1. That is one round more than there are changes.
    for (std::size_t step = 0; step <= changes.size(); ++step) {
        if (step > 0) changes[step - 1]();
        // A step of 0.25 is exact in binary, so both loops reach their end values: 25 by 21 points
        // in each round.
        for (float x = -3.0f; x <= 3.0f; x += 0.25f)
            for (float y = -2.0f; y <= 3.0f; y += 0.25f)
                ASSERT_EQ(hitName(x, y), expected({x, y})) << "after change " << step << " at " << x << ", " << y;
    }
}

TEST(Camera, ScreenAndWorldConvertBothWays) {
    Engine::Camera cam;
    cam.setScreenSize(1080, 1920);
    cam.setOrthographicSize(8.0f);
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5625f);
    // The centre of the screen is the camera's own position, and a screen z of 0 means no distance
    // in front of it.
    EXPECT_TRUE(Engine::approximately(cam.screenToWorld({540.0f, 960.0f, 0.0f}), {0.0f, 0.0f, -10.0f}));
    // Half the height is 8 and half the width 8 * 0.5625 = 4.5. Pixel y grows downwards, so pixel
    // 0 is the top, at +8.
    EXPECT_TRUE(Engine::approximately(cam.screenToWorld({0.0f, 0.0f, 0.0f}), {-4.5f, 8.0f, -10.0f}));
    // The screen z is added to the camera's depth: -10 + 10 = 0.
    EXPECT_TRUE(Engine::approximately(cam.screenToWorld({1080.0f, 1920.0f, 10.0f}), {4.5f, -8.0f, 0.0f}));
    cam.setPosition({1.0f, -2.0f, -10.0f});
    // The camera has moved off the centre and the points have different depths, so a shift or
    // depth lost in either direction would show.
    for (Vector3 p : {Vector3{0.0f, 0.0f, 0.0f}, Vector3{3.3f, -7.1f, -1.5f}, Vector3{-4.0f, 5.0f, 2.0f}})
        EXPECT_TRUE(Engine::approximately(cam.screenToWorld(cam.worldToScreen(p)), p, 1e-4f));
    Engine::Camera unsized;  // no screen yet: no division by zero
    EXPECT_TRUE(Engine::approximately(unsized.screenToWorld({100.0f, 100.0f, 0.0f}), {0.0f, 0.0f, -10.0f}));
}

TEST(Input, FingersBecomeTouchPhasesFrameByFrame) {
    Engine::Input in;
    // The event waits until beginFrame() turns it into a touch.
    in.fingerDown(3, {10.0f, 20.0f});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.getTouch(0).fingerId, 3);
    in.beginFrame();
    // The finger is still down but sent nothing new, so its touch stays and only the phase
    // changes.
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
    in.fingerMove(3, {15.0f, 20.0f});
    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.getTouch(0).deltaPosition, (Vector2{5.0f, 0.0f}));
    in.fingerUp(3, {15.0f, 25.0f});
    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    // The release carries a position of its own, which must replace that of the last move.
    EXPECT_EQ(in.getTouch(0).position, (Vector2{15.0f, 25.0f}));
    in.beginFrame();
    // An ended touch is reported for a single frame and then dropped.
    EXPECT_EQ(in.touchCount(), 0);

    // A tap between two frames is still seen: Began, then Ended.
    in.fingerDown(0, {1.0f, 1.0f});
    // Both events are waiting when the frame begins. Applying them together would lose the tap, so
    // the release is held for the next frame.
    in.fingerUp(0, {1.0f, 1.0f});
    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    in.beginFrame();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);

    in.fingerDown(1, {});
    in.beginFrame();
    in.fingerCancel(1);
    in.beginFrame();
    // The argument is a place in the list, not a finger id: the tap of finger 0 has gone, so
    // finger 1 is first.
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);

    in.pressBackKey();
    in.beginFrame();
    EXPECT_TRUE(in.backKeyDown());
    in.beginFrame();
    // A press of the back key counts for one frame only.
    EXPECT_FALSE(in.backKeyDown());
}

class Pointer : public Fixture {
protected:
    void SetUp() override {
        // 100 x 100 pixels showing world -5..5: pixel (50 + 10x, 50 - 10y) is world (x, y).
        app.camera().setScreenSize(100, 100);
        app.camera().setOrthographicSize(5.0f);
        Node& b = app.createNode("Button");
        b.addComponent<BoxCollider2D>(Vector2{2.0f, 2.0f});
        b.addComponent<Recorder>(calls, "B");
        Node& o = app.createNode("Other");
        o.setPosition({3.0f, 0.0f, 0.0f});
        o.addComponent<BoxCollider2D>(Vector2{2.0f, 2.0f});
        o.addComponent<Recorder>(calls, "O");
        // One frame gets the starts over with, and take() clears the setup's hooks, so the tests
        // begin with an empty log.
        app.step(0.1f);
        take();
    }
    // World (0.5, 0.5) gives pixel (55, 45): y is subtracted because pixels count downwards.
    static Vector2 px(float x, float y) { return {50.0f + 10.0f * x, 50.0f - 10.0f * y}; }
    // Both recorders update in every frame; these entries are left out so that only the other
    // hooks are compared.
    Calls pointerCalls() {
        Calls all = take(), out;
        for (auto& c : all)
            if (c.find(".update") == std::string::npos) out.push_back(c);
        return out;
    }
};

TEST_F(Pointer, PressAndReleaseOnTheColliderClicks) {
    app.input().fingerDown(0, px(0.5f, 0.5f));
    app.step(0.1f);
    // The release is at another point than the press but still on the same box, which is enough
    // for a click.
    app.input().fingerUp(0, px(0.2f, 0.0f));
    app.step(0.1f);
    EXPECT_THAT(pointerCalls(), ElementsAre("B.down", "B.up", "B.click"));
}

TEST_F(Pointer, LeavingWhilePressedExitsAndReleasingElsewhereDoesNotClick) {
    app.input().fingerDown(0, px(0.0f, 0.0f));
    app.step(0.1f);
    app.input().fingerMove(0, px(3.0f, 0.0f));  // onto the other collider
    app.step(0.1f);
    app.input().fingerUp(0, px(3.0f, 0.0f));
    app.step(0.1f);
    // The press stays with B: the release over the other box still gives B its up, and that box
    // hears nothing, not even an enter.
    EXPECT_THAT(pointerCalls(), ElementsAre("B.down", "B.exit", "B.up"));
}

TEST_F(Pointer, ComingBackBeforeReleaseStillClicks) {
    app.input().fingerDown(0, px(0.0f, 0.0f));
    app.step(0.1f);
    // This point is on neither box, so B gets its exit; the next move brings the enter, and the
    // click is possible again.
    app.input().fingerMove(0, px(0.0f, 4.0f));
    app.step(0.1f);
    app.input().fingerMove(0, px(0.0f, 0.5f));
    app.step(0.1f);
    app.input().fingerUp(0, px(0.0f, 0.5f));
    app.step(0.1f);
    EXPECT_THAT(pointerCalls(), ElementsAre("B.down", "B.exit", "B.enter", "B.up", "B.click"));
}

TEST_F(Pointer, CanceledTouchOrPressOutsideGivesNoClick) {
    app.input().fingerDown(0, px(0.0f, 0.0f));
    app.step(0.1f);
    app.input().fingerCancel(0);
    app.step(0.1f);
    // This press hits no box. Sliding onto B and releasing there must then add nothing, so the log
    // below holds only the cancelled touch.
    app.input().fingerDown(1, px(-4.0f, -4.0f));
    app.step(0.1f);
    app.input().fingerMove(1, px(0.0f, 0.0f));
    app.step(0.1f);
    app.input().fingerUp(1, px(0.0f, 0.0f));
    app.step(0.1f);
    EXPECT_THAT(pointerCalls(), ElementsAre("B.down", "B.exit", "B.up"));
}

TEST_F(Pointer, PressedNodeDestroyedWhilePressedIsForgotten) {
    app.input().fingerDown(0, px(0.0f, 0.0f));
    app.step(0.1f);
    // The node goes between two frames, while its press is still open; the release then has nobody
    // to tell.
    app.find("Button")->destroy();
    app.input().fingerUp(0, px(0.0f, 0.0f));
    app.step(0.1f);
    Calls c = pointerCalls();
    // The log also holds the hooks of the destruction itself, so the unwanted entries are counted
    // instead of comparing the whole list.
    EXPECT_EQ(std::count(c.begin(), c.end(), "B.click"), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), "B.up"), 0);
}

}  // namespace
}  // namespace EngineTest
