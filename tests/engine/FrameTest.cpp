// The order of one frame: input, pointer events, starts, updates, routines, tweens, deferred destruction.
#include "EngineFixture.h"

#include "Engine/Collider2D.h"
#include "Engine/Tween.h"

namespace EngineTest {
namespace {

using Engine::Node;
using Engine::NodeRef;
using Engine::Routine;
using Engine::Vector2;
using ::testing::ElementsAre;

class Frame : public Fixture {
protected:
    void SetUp() override {
        app.camera().setScreenSize(1000, 1000);
        app.camera().setOrthographicSize(5.0f);
    }
};

Routine logAfterAFrame(Calls& calls) {
    calls.push_back("routine.begin");
    co_await Engine::NextFrame();
    calls.push_back("routine.resumed");
}

TEST_F(Frame, RunsInputPointerStartsUpdatesRoutinesTweensThenFreesDestroyedNodes) {
    Recorder& main = recorded("Main");
    Node& button = app.createNode("Button");
    button.addComponent<Engine::BoxCollider2D>(Vector2{2.0f, 2.0f});
    button.addComponent<Recorder>(calls, "Button");
    Recorder& doomed = recorded("Doomed");
    NodeRef doomedRef = doomed.nodeRef();
    doomed.onFreed = [this] { calls.push_back("freed"); };

    // Frame 1 prepares: a routine waiting for the next frame, a tween made in this frame, a component added
    // during update (so it starts in frame 2).
    main.onUpdate = [&] {
        main.onUpdate = nullptr;
        main.startRoutine(logAfterAFrame(calls));
        Engine::Tween::delayedCall(0.0f, [this] { calls.push_back("tween.complete"); });
        main.node().addComponent<Recorder>(calls, "Late");
    };
    app.step(0.1f);
    take();

    // Frame 2: the finger goes down on the button and Main destroys a node in its update.
    app.input().fingerDown(0, {500.0f, 500.0f});
    main.onUpdate = [&, doomedRef] {
        main.onUpdate = nullptr;
        EXPECT_EQ(app.input().touchCount(), 1) << "input is applied before updates";
        app.destroy(doomedRef);
        calls.push_back("destroyed");
    };
    app.step(0.1f);
    Calls frame = take();
    // Hooks of the doomed node itself are not part of the order checked here.
    frame.erase(
        std::remove_if(frame.begin(), frame.end(), [](const std::string& s) { return s.rfind("Doomed.", 0) == 0; }),
        frame.end());
    EXPECT_THAT(frame, ElementsAre("Button.down", "Late.start", "Main.update", "destroyed", "Button.update",
                                   "Late.update", "routine.resumed", "tween.complete", "freed"));
}

TEST_F(Frame, TweenMadeDuringAFrameFirstMovesInTheNextLikeAWaitStartedThere) {
    Recorder& r = recorded("R");
    Node& n = app.createNode("Moved");
    Engine::Tween tween;
    r.onUpdate = [&] {
        r.onUpdate = nullptr;
        tween = Engine::Tween::moveX(n.ref(), 8.0f, 0.375f).ease(Engine::Ease::Linear);
    };
    app.step(0.125f);
    EXPECT_FLOAT_EQ(n.position().x, 0.0f);
    app.step(0.125f);
    EXPECT_FLOAT_EQ(n.position().x, 8.0f / 3.0f);
    frames(2);
    EXPECT_FLOAT_EQ(n.position().x, 8.0f);
    EXPECT_FALSE(tween.isActive());
}

TEST_F(Frame, TimeIsTheSumOfStepsAndBadStepsCountAsZero) {
    app.step(0.25f);
    app.step(-1.0f);
    app.step(std::numeric_limits<float>::quiet_NaN());
    app.step(0.5f);
    EXPECT_DOUBLE_EQ(app.time().time, 0.75);
    EXPECT_EQ(app.time().frameCount, 4);
    EXPECT_FLOAT_EQ(app.time().deltaTime, 0.5f);
}

}  // namespace
}  // namespace EngineTest
