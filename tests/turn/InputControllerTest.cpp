// Touch input: the first touch's phases as began, drag and drop channels, with the drag threshold.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Events/Subscriptions.h"
#include "Inp/InputController.h"

namespace {

using Engine::Vector3;
using Inp::InputController;

// Drives an InputController with simulated fingers and checks which channels it raises, and with
// which world positions. The fixture places the component under a camera with round-number scaling
// and turns every raised event into a line of text. Tests queue a finger change, step one frame so
// that the component sees it, and finally compare the collected lines in order.
class InputControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 100 pixels to the world unit, the screen's centre at the world's origin.
        app.camera().setScreenSize(800, 1600);
        // A half height of 8 makes the view 16 units tall, so 1600 pixels give 100 pixels to the
        // unit.
        app.camera().setOrthographicSize(8.0f);
        app.camera().setPosition({0.0f, 0.0f, -10.0f});
        input = &app.createNode("Input").addComponent<InputController>();

        listening.add(InputController::OnBegan, this, [this](Vector3 at) { note("Began", at); });
        listening.add(InputController::OnMove, this, [this](Vector3 at) { note("Move", at); });
        listening.add(InputController::OnDrop, this, [this] { events.push_back("Drop"); });
    }
    // The channels are static and outlive the fixture, while the handlers capture this; they must
    // be gone before the next test raises anything.
    void TearDown() override { listening.clear(); }

    void note(const char* channel, Vector3 at) {
        // Positions are printed to the hundredth, which is what the threshold works in.
        char text[64];
        std::snprintf(text, sizeof text, "%s %.2f %.2f", channel, static_cast<double>(at.x), static_cast<double>(at.y));
        events.push_back(text);
    }

    /// Screen pixels of a world point.
    static Engine::Vector2 px(float worldX, float worldY) {
        // Screen y grows downward, hence the minus: world (1, -2) becomes pixel (500, 1000).
        return {400.0f + worldX * 100.0f, 800.0f - worldY * 100.0f};
    }
    void frame() { app.step(1.0f / 60.0f); }
    // Hands over the log and leaves it empty, so a later call sees only events raised since.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    Engine::Application app;
    InputController* input = nullptr;
    std::vector<std::string> events;
    Events::Subscriptions listening;
};

TEST_F(InputControllerTest, ATapRaisesBeganThenDropWithoutMove) {
    app.input().fingerDown(0, px(1.0f, -2.0f));
    frame();
    app.input().fingerMove(0, px(1.05f, -2.0f));  // a tremble inside the threshold
    frame();
    app.input().fingerUp(0, px(1.05f, -2.0f));
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"Began 1.00 -2.00", "Drop"}));
    EXPECT_FLOAT_EQ(input->BeganPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(input->BeganPosition().y, -2.0f);
}

TEST_F(InputControllerTest, TheThresholdIsAManhattanDistanceStrictlyAboveOneTenth) {
    EXPECT_EQ(input->BeganPosition(), Vector3{});  // before the first touch
    // Touching down at the origin makes the case positions below equal to their offsets from the
    // start.
    app.input().fingerDown(0, px(0.0f, 0.0f));
    frame();
    ASSERT_EQ(take(), (std::vector<std::string>{"Began 0.00 0.00"}));

    struct Case {
        Vector3 at;
        bool drag;
    };
    // The pair (0.06, 0.05) tells the metrics apart: its sum 0.11 passes 0.1, while its
    // straight-line length of about 0.078 would not.
    const Case cases[] = {
        {{0.05f, 0.05f, 0.0f}, false},                                  // exactly 0.1
        {{0.06f, 0.05f, 0.0f}, true},  {{-0.06f, -0.05f, 0.0f}, true},  // either direction
        {{0.1f, 0.0f, 0.0f}, false},   {{0.0f, -0.11f, 0.0f}, true},
        {{0.0f, 0.0f, 50.0f}, false},  // depth does not count
    };
    for (const Case& c : cases)
        EXPECT_EQ(input->IsValidateDragMode(c.at), c.drag) << c.at.x << ", " << c.at.y << ", " << c.at.z;
}

// The step from 0.5 back to 0.03 is long, yet raises nothing because it ends within 0.1 of the
// start. A drag under way is therefore still measured against the threshold, and 0.3 raises Move
// again.
TEST_F(InputControllerTest, DragStepsAreMeasuredFromWhereTheTouchBegan) {
    app.input().fingerDown(0, px(0.0f, 0.0f));
    frame();
    // Small steps: none alone passes the threshold, their sum does; then out, back in, out again.
    for (const float x : {0.04f, 0.08f, 0.12f, 0.5f, 0.03f, 0.3f}) {
        app.input().fingerMove(0, px(x, 0.0f));
        frame();
    }
    frame();  // resting: stationary, nothing
    frame();
    app.input().fingerUp(0, px(0.3f, 0.0f));
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"Began 0.00 0.00", "Move 0.12 0.00", "Move 0.50 0.00", "Move 0.30 0.00",
                                                "Drop"}));
}

// The second finger goes down, moves and lifts while the first still rests. None of that may
// appear in the log, and its lift must not end the first touch, which still yields a Move and the
// single Drop.
TEST_F(InputControllerTest, OnlyTheFirstTouchIsFollowed) {
    app.input().fingerDown(0, px(0.0f, 0.0f));
    frame();
    app.input().fingerDown(1, px(2.0f, 2.0f));
    frame();
    app.input().fingerMove(1, px(3.0f, 3.0f));
    frame();
    app.input().fingerUp(1, px(3.0f, 3.0f));
    frame();
    app.input().fingerMove(0, px(1.0f, 0.0f));
    frame();
    app.input().fingerUp(0, px(1.0f, 0.0f));
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"Began 0.00 0.00", "Move 1.00 0.00", "Drop"}));
}

TEST_F(InputControllerTest, ACancelledTouchRaisesNoDrop) {
    app.input().fingerDown(0, px(0.0f, 0.0f));
    frame();
    app.input().fingerMove(0, px(1.0f, 0.0f));
    frame();
    app.input().fingerCancel(0);
    frame();
    // One more frame, so that a Drop raised late would also be caught.
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"Began 0.00 0.00", "Move 1.00 0.00"}));
}

}  // namespace
