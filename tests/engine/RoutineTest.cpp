// Timed routines: running to the first wait, waits in game time, awaiting routines, and stopping.
#include "EngineFixture.h"

#include "Engine/Log.h"

namespace EngineTest {
namespace {

using Engine::Node;
using Engine::NodeRef;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Wait;
using ::testing::ElementsAre;

// A component that records nothing itself, so that the log holds only what the routines write.
class Idle : public Engine::Component {};

class Routines : public Fixture {
protected:
    Idle& owner() {
        if (!_owner) _owner = &app.createNode("Owner").addComponent<Idle>();
        return *_owner;
    }
    Idle* _owner = nullptr;
};

// Counts its resumptions; `alive` tells whether its frame (and so this guard) still exists.
struct Guard {
    bool* alive;
    explicit Guard(bool* a) : alive(a) { *alive = true; }
    ~Guard() { *alive = false; }
};

Routine waitThenLog(Calls& calls, float seconds) {
    calls.push_back("before");
    co_await Wait(seconds);
    calls.push_back("after");
}

Routine everyFrame(int& count, bool& alive) {
    Guard guard(&alive);
    for (;;) {
        co_await Engine::NextFrame();
        ++count;
    }
}

TEST_F(Routines, StartingRunsAtOnceUpToTheFirstWait) {
    owner().startRoutine(waitThenLog(calls, 1.0f));
    EXPECT_THAT(calls, ElementsAre("before"));
}

struct WaitCase {
    float dt;
    float wait;
    int framesUntilResume;
};

class RoutineWaits : public Fixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheFrameWhereTheGameTimeHasPassed) {
    const WaitCase c = GetParam();
    app.step(c.dt);  // waits count from the time the routine started, not from zero
    app.createNode("Owner").addComponent<Idle>().startRoutine(waitThenLog(calls, c.wait));
    int frame = 0;
    while (calls.size() < 2 && frame < 1000) {
        app.step(c.dt);
        ++frame;
    }
    EXPECT_EQ(frame, c.framesUntilResume);
}

INSTANTIATE_TEST_SUITE_P(GameTime, RoutineWaits,
                         ::testing::Values(WaitCase{0.1f, 0.0f, 1},   // Wait(0): the next frame
                                           WaitCase{0.1f, 0.3f, 3},   // float sums of 0.1 still land on frame 3
                                           WaitCase{0.25f, 0.3f, 2},  // game time, not frame count
                                           WaitCase{0.5f, 0.3f, 1},   //
                                           WaitCase{1.0f / 60.0f, 0.2f, 12}));

TEST_F(Routines, WaitStartedInsideAFrameNeverEndsInThatFrame) {
    Recorder& r = recorded("R");
    app.step(0.1f);
    r.onUpdate = [&] {
        r.onUpdate = nullptr;
        r.startRoutine(waitThenLog(calls, 0.0f));
    };
    app.step(0.1f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "after"), 0);
    app.step(0.1f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "after"), 1);
}

Routine child(Calls& calls, float seconds) {
    calls.push_back("child.begin");
    if (seconds >= 0.0f) co_await Wait(seconds);
    calls.push_back("child.end");
}

Routine parent(Calls& calls, float childWait) {
    calls.push_back("parent.begin");
    co_await child(calls, childWait);
    calls.push_back("parent.end");
}

TEST_F(Routines, AwaitingARoutineContinuesInTheFrameItEnds) {
    owner().startRoutine(parent(calls, 0.25f));
    EXPECT_THAT(take(), ElementsAre("parent.begin", "child.begin"));
    app.step(0.125f);
    EXPECT_TRUE(take().empty());
    app.step(0.125f);
    EXPECT_THAT(take(), ElementsAre("child.end", "parent.end"));
}

TEST_F(Routines, AwaitingARoutineThatNeverWaitsGoesStraightOn) {
    owner().startRoutine(parent(calls, -1.0f));
    EXPECT_THAT(take(), ElementsAre("parent.begin", "child.begin", "child.end", "parent.end"));
    EXPECT_EQ(app.routines().count(), 0);
}

Routine awaitHandle(Calls& calls, RoutineHandle other) {
    co_await other;
    calls.push_back("waiter.end");
}

TEST_F(Routines, AwaitingAHandleWaitsForThatRoutineOrItsStop) {
    RoutineHandle slow = owner().startRoutine(waitThenLog(calls, 0.25f));
    owner().startRoutine(awaitHandle(calls, slow));
    take();
    frames(2);
    EXPECT_THAT(take(), ElementsAre("after", "waiter.end"));

    RoutineHandle stopped = owner().startRoutine(waitThenLog(calls, 5.0f));
    owner().startRoutine(awaitHandle(calls, stopped));
    take();
    stopped.stop();
    app.step(0.125f);
    EXPECT_THAT(take(), ElementsAre("waiter.end"));
}

TEST_F(Routines, StopByHandleOrAllDestroysTheFrameWithoutResuming) {
    int count = 0, countB = 0;
    bool alive = false, aliveB = false;
    RoutineHandle h = owner().startRoutine(everyFrame(count, alive));
    owner().startRoutine(everyFrame(countB, aliveB));
    frames(2);
    EXPECT_EQ(count, 2);
    owner().stopRoutine(h);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(static_cast<bool>(h));
    owner().stopAllRoutines();
    EXPECT_FALSE(aliveB);
    frames(2);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(countB, 2);
}

TEST_F(Routines, StopWhenTheNodeIsDeactivatedOrDestroyedAndNeverComeBack) {
    int count = 0;
    bool alive = false;
    Idle& r = owner();
    r.startRoutine(everyFrame(count, alive));
    app.step(0.1f);
    r.node().setActive(false);
    EXPECT_FALSE(alive);
    r.node().setActive(true);
    frames(2);
    EXPECT_EQ(count, 1);

    Idle& child = app.createNode("Child", r.nodeRef()).addComponent<Idle>();
    int childCount = 0;
    bool childAlive = false;
    child.startRoutine(everyFrame(childCount, childAlive));
    r.node().destroy();  // the parent's destruction takes the child's routines along
    EXPECT_FALSE(childAlive);
    frames(2);
    EXPECT_EQ(childCount, 0);
}

TEST_F(Routines, ComponentDisabledKeepsItsRoutines) {
    int count = 0;
    bool alive = false;
    owner().startRoutine(everyFrame(count, alive));
    owner().setEnabled(false);
    frames(2);
    EXPECT_EQ(count, 2);
    owner().stopAllRoutines();  // before `count` and `alive` go out of scope
}

Routine deactivateOwnNode(Node& node, Calls& calls) {
    calls.push_back("a");
    co_await Engine::NextFrame();
    node.setActive(false);
    calls.push_back("b");  // runs on to its next suspension
    co_await Engine::NextFrame();
    calls.push_back("c");
}

Routine destroyOwnNode(Engine::Application& app, NodeRef node, Calls& calls) {
    co_await Engine::NextFrame();
    app.destroy(node);
    calls.push_back("destroyed");
    co_await Engine::NextFrame();
    calls.push_back("never");
}

TEST_F(Routines, RoutineThatEndsItsOwnNodeStopsAtItsNextWait) {
    owner().startRoutine(deactivateOwnNode(owner().node(), calls));
    frames(3);
    EXPECT_THAT(take(), ElementsAre("a", "b"));
    EXPECT_EQ(app.routines().count(), 0);

    Idle& other = app.createNode("Other").addComponent<Idle>();
    other.startRoutine(destroyOwnNode(app, other.nodeRef(), calls));
    frames(3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroyed"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "never"), 0);
    EXPECT_EQ(app.routines().count(), 0);
}

Routine deactivateAndEnd(Node& node, Calls& calls, bool waitFirst) {
    calls.push_back("child");
    if (waitFirst) co_await Engine::NextFrame();
    node.setActive(false);
}

Routine awaitDeactivatingChild(Node& node, Calls& calls, bool waitFirst) {
    co_await deactivateAndEnd(node, calls, waitFirst);
    calls.push_back("went on");
}

Routine deactivateThenAwait(Node& node, Calls& calls, RoutineHandle ended) {
    calls.push_back("child");
    node.setActive(false);
    co_await ended;  // ended long ago: ready at once
    calls.push_back("went on");
}

Routine deactivateThenRunChild(Node& node, Calls& calls) {
    calls.push_back("child");
    node.setActive(false);
    co_await child(calls, -1.0f);  // would run to its end at once
    calls.push_back("went on");
}

// A routine stopped while it runs (here by the deactivation of its node) goes no further than its next
// co_await, also when what it awaits is over already: a child that ended at once or in a later frame, or
// a handle of a routine that has ended; and a child it would start then never runs.
TEST_F(Routines, StoppedRoutineGoesNoFurtherThanItsNextAwait) {
    for (int variant = 0; variant < 4; ++variant) {
        Idle& r = app.createNode("Owner").addComponent<Idle>();
        if (variant < 2) {
            r.startRoutine(awaitDeactivatingChild(r.node(), calls, variant == 1));
        } else if (variant == 3) {
            r.startRoutine(deactivateThenRunChild(r.node(), calls));
        } else {
            RoutineHandle ended = r.startRoutine(child(calls, -1.0f));  // runs to its end at once
            take();
            r.startRoutine(deactivateThenAwait(r.node(), calls, ended));
        }
        frames(2);
        EXPECT_THAT(take(), ElementsAre("child")) << "variant " << variant;
        EXPECT_EQ(app.routines().count(), 0);
    }
}

TEST_F(Routines, StoppingAParentStopsTheChildItAwaits) {
    bool childAlive = false;
    int count = 0;
    auto outer = [](int& c, bool& a) -> Routine { co_await everyFrame(c, a); };
    RoutineHandle h = owner().startRoutine(outer(count, childAlive));
    app.step(0.1f);
    EXPECT_TRUE(childAlive);
    h.stop();
    EXPECT_FALSE(childAlive);
    EXPECT_EQ(app.routines().count(), 0);
}

TEST_F(Routines, StartOnAnInactiveNodeIsRefusedWithAWarning) {
    Engine::LogCapture log;
    Idle& r = owner();
    r.node().setActive(false);
    RoutineHandle h = r.startRoutine(waitThenLog(calls, 0.0f));
    EXPECT_FALSE(h);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.contains("not active", Engine::LogLevel::WARNING));
}

}  // namespace
}  // namespace EngineTest
