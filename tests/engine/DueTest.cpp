// How long the game may go without a frame: the engine's answer to when something is next due.
#include "EngineFixture.h"

namespace EngineTest {
namespace {

using Engine::kNeverDue;
using Engine::Routine;
using Engine::Tween;
using Engine::Wait;

class Holder : public Engine::Component {};

// An update that only answers what other frames change.
class Reactive : public Engine::Component {
public:
    void update() override {}
    double secondsUntilDue() const override { return kNeverDue; }
};

// An update that moves on with every frame's time, and says nothing about it.
class Mover : public Engine::Component {
public:
    void update() override { elapsed += app().time().deltaTime; }
    float elapsed = 0.0f;
};

Routine waitFor(float seconds) { co_await Wait(seconds); }
Routine nextFrame() { co_await Engine::NextFrame(); }
Routine awaitOther(Engine::RoutineHandle other) { co_await other; }

struct DueCase {
    const char* what;
    // Sets the game up at time 0 (after one frame of 0.25 s); then `framesAfter` frames of 0.25 s run.
    std::function<void(Engine::Application&, Engine::Node&)> setUp;
    int framesAfter;
    double due;
};

class Due : public Fixture, public ::testing::WithParamInterface<DueCase> {};

TEST_P(Due, IsWhatTheGameWaitsFor) {
    const DueCase& c = GetParam();
    Engine::Node& node = app.createNode("Node");
    node.addComponent<Holder>();
    frames(1, 0.25f);
    c.setUp(app, node);
    frames(c.framesAfter, 0.25f);
    if (c.due == kNeverDue) EXPECT_EQ(app.secondsUntilDue(), kNeverDue) << c.what;
    else EXPECT_NEAR(app.secondsUntilDue(), c.due, 1e-5) << c.what;
}

Engine::Component& holder(Engine::Node& node) { return *node.getComponent<Holder>(); }

const DueCase kDueCases[] = {
    {"nothing pending", [](Engine::Application&, Engine::Node&) {}, 1, kNeverDue},
    {"a routine's wait, from the last frame",
     [](Engine::Application&, Engine::Node& n) { holder(n).startRoutine(waitFor(5.0f)); }, 2, 4.5},
    {"a routine waiting for the next frame", [](Engine::Application&, Engine::Node& n) {
         holder(n).startRoutine(nextFrame());
     }, 0, 0.0},
    {"a routine whose wait is over resumes in the next frame, never in the past",
     [](Engine::Application&, Engine::Node& n) { holder(n).startRoutine(waitFor(0.0f)); }, 0, 0.0},
    {"a routine awaiting another waits as long as that one",
     [](Engine::Application&, Engine::Node& n) {
         holder(n).startRoutine(awaitOther(holder(n).startRoutine(waitFor(2.0f))));
     }, 1, 1.75},
    {"a tween that moves", [](Engine::Application&, Engine::Node& n) { Tween::moveX(n.ref(), 3.0f, 1.0f); }, 1, 0.0},
    {"a tween waiting out its delay", [](Engine::Application&, Engine::Node& n) {
         Tween::moveX(n.ref(), 3.0f, 1.0f).delay(2.0f);
     }, 1, 1.75},
    {"a paused tween", [](Engine::Application&, Engine::Node& n) { Tween::moveX(n.ref(), 3.0f, 1.0f).pause(); }, 1,
     kNeverDue},
    {"a delayed call", [](Engine::Application&, Engine::Node&) { Tween::delayedCall(3.0f, [] {}); }, 2, 2.5},
    {"a sequence in its interval waits for its next member",
     [](Engine::Application&, Engine::Node& n) {
         Tween::sequence(n.ref())
             .append(Tween::moveX(n.ref(), 1.0f, 0.5f))
             .appendInterval(2.0f)
             .append(Tween::moveX(n.ref(), 0.0f, 0.5f));
     }, 3, 1.75},
    {"a sequence's member moving", [](Engine::Application&, Engine::Node& n) {
         Tween::sequence(n.ref()).appendInterval(0.25f).append(Tween::moveX(n.ref(), 1.0f, 1.0f));
     }, 2, 0.0},
    {"a component not started yet", [](Engine::Application&, Engine::Node& n) { n.addComponent<Reactive>(); }, 0, 0.0},
    {"an update that only reacts", [](Engine::Application&, Engine::Node& n) { n.addComponent<Reactive>(); }, 1,
     kNeverDue},
    {"an update that says nothing moves every frame",
     [](Engine::Application&, Engine::Node& n) { n.addComponent<Mover>(); }, 1, 0.0},
    {"a disabled mover", [](Engine::Application&, Engine::Node& n) { n.addComponent<Mover>().setEnabled(false); }, 1,
     kNeverDue},
};

INSTANTIATE_TEST_SUITE_P(Engine, Due, ::testing::ValuesIn(kDueCases));

// A scene held loaded waits for the game to let it in; let in, it is due at once.
TEST_F(Fixture, ASceneLoadIsDueUntilItIsHeldAndOnceItIsAllowed) {
    app.scenes().registerScene(1, "Next", [](Engine::Scene&) {});
    frames(1);
    const auto load = app.scenes().loadSceneAsync(1);
    load->setAllowSceneActivation(false);
    EXPECT_EQ(app.secondsUntilDue(), 0.0);
    frames(1);
    EXPECT_EQ(app.secondsUntilDue(), kNeverDue);
    load->setAllowSceneActivation(true);
    EXPECT_EQ(app.secondsUntilDue(), 0.0);
    frames(1);
    EXPECT_TRUE(load->isDone());
}

// What is due comes when the frontend steps that long at once: the routine resumes, the delayed tween
// begins, in the first frame after the rest.
TEST_F(Fixture, SteppingTheWholeRestBringsWhatWasDue) {
    Holder& h = app.createNode("Node").addComponent<Holder>();
    frames(1);
    bool resumed = false;
    auto routine = [](bool& flag) -> Routine {
        co_await Wait(4.0f);
        flag = true;
    };
    h.startRoutine(routine(resumed));
    Tween::moveX(h.nodeRef(), 2.0f, 1.0f).delay(1.5f);
    EXPECT_NEAR(app.secondsUntilDue(), 1.5, 1e-6);
    app.step(static_cast<float>(app.secondsUntilDue()));
    EXPECT_EQ(app.secondsUntilDue(), 0.0);  // the tween moves now
    app.step(1.0f);
    EXPECT_FLOAT_EQ(h.node().position().x, 2.0f);
    EXPECT_NEAR(app.secondsUntilDue(), 1.5, 1e-5);
    app.step(static_cast<float>(app.secondsUntilDue()));
    EXPECT_TRUE(resumed);
    EXPECT_EQ(app.secondsUntilDue(), kNeverDue);
}

}  // namespace
}  // namespace EngineTest
