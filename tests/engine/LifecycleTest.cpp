// Component lifecycle: order of the hooks, cascades through the hierarchy, and changes made during a frame.
#include "EngineFixture.h"

#include "Engine/Log.h"

namespace EngineTest {
namespace {

using Engine::Node;
using Engine::NodeRef;
using ::testing::ElementsAre;

// These tests change nodes and components through the fixture's application and compare the hook
// log with an exact sequence. take() empties the log, so each expectation covers only what
// happened since the previous one. Most cases show two kinds of hook: awake, onEnable, onDisable
// and onDestroy follow at once from the call that causes them, while start and update need
// app.step(). Changes in the middle of a walk are made by actions placed in a Recorder, which run
// inside its hooks.
class Lifecycle : public Fixture {};

TEST_F(Lifecycle, ComponentOnActiveNodeAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    recorded("A");
    // No frame has run yet, so both hooks must come from addComponent itself.
    EXPECT_THAT(take(), ElementsAre("A.awake", "A.onEnable"));
    app.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("A.start", "A.update"));
    app.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("A.update"));
}

TEST_F(Lifecycle, ComponentOnInactiveNodeWaitsUntilTheNodeIsActive) {
    Node& n = app.createNode("N");
    // The node is switched off before the component is added; on an active node addComponent would
    // awake it at once.
    n.setActive(false);
    n.addComponent<Recorder>(calls, "A");
    frames(2);
    EXPECT_TRUE(take().empty());
    n.setActive(true);
    EXPECT_THAT(take(), ElementsAre("A.awake", "A.onEnable"));
    app.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("A.start", "A.update"));
}

TEST_F(Lifecycle, ActivationCascadesParentFirstThenChildrenInChildOrder) {
    Node& root = app.createNode("P");
    root.setActive(false);
    root.addComponent<Recorder>(calls, "P1");
    root.addComponent<Recorder>(calls, "P2");
    Node& c1 = app.createNode("C1", root.ref());
    c1.addComponent<Recorder>(calls, "C1");
    app.createNode("G", c1.ref()).addComponent<Recorder>(calls, "G");
    Node& off = app.createNode("Off", root.ref());
    off.setActive(false);
    off.addComponent<Recorder>(calls, "Off");
    app.createNode("C2", root.ref()).addComponent<Recorder>(calls, "C2");
    // C1, G and C2 are active themselves, yet an inactive root keeps the whole tree from awaking.
    EXPECT_TRUE(take().empty());

    root.setActive(true);
    // The walk goes depth first: both components of P, then C1 with its child G, then C2. Each
    // component gets awake and onEnable as a pair before the next one is touched, and Off is
    // passed over because its own switch is off.
    EXPECT_THAT(take(), ElementsAre("P1.awake", "P1.onEnable", "P2.awake", "P2.onEnable", "C1.awake", "C1.onEnable",
                                    "G.awake", "G.onEnable", "C2.awake", "C2.onEnable"));
    root.setActive(false);
    EXPECT_THAT(take(), ElementsAre("P1.onDisable", "P2.onDisable", "C1.onDisable", "G.onDisable", "C2.onDisable"));
    // The node's own switch and its state in the hierarchy are separate: switching the root off
    // changes the second for C1 and leaves the first, which is why C1 comes back with the root
    // below.
    EXPECT_FALSE(c1.isActiveInHierarchy());
    EXPECT_TRUE(c1.activeSelf());

    root.setActive(true);  // awake and start never again
    EXPECT_THAT(take(), ElementsAre("P1.onEnable", "P2.onEnable", "C1.onEnable", "G.onEnable", "C2.onEnable"));
    app.step(0.1f);
    Calls frame = take();
    // P1 was enabled, disabled and enabled again before its first frame, so a start noted at each
    // enabling would run twice here.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "P1.start"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Off.awake"), 0);
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    Node& n = app.createNode("N");
    n.setActive(false);
    Recorder& r = n.addComponent<Recorder>(calls, "A");
    // Awake depends on the node being active, onEnable also on the component's own switch, so the
    // activation below gives only the first.
    r.setEnabled(false);
    n.setActive(true);
    EXPECT_THAT(take(), ElementsAre("A.awake"));
    frames(2);
    EXPECT_TRUE(take().empty());
    r.setEnabled(true);
    EXPECT_THAT(take(), ElementsAre("A.onEnable"));
    app.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("A.start", "A.update"));
    r.setEnabled(false);
    EXPECT_THAT(take(), ElementsAre("A.onDisable"));
    r.setEnabled(true);
    app.step(0.1f);
    // Start has already run, so enabling again leads straight to update.
    EXPECT_THAT(take(), ElementsAre("A.onEnable", "A.update"));
}

TEST_F(Lifecycle, ComponentDisabledBeforeItsFirstFrameStartsOnlyOnceItRuns) {
    Recorder& r = recorded("A");
    // The component has been enabled but not started, so its start is still due when it is
    // switched off.
    r.setEnabled(false);
    app.step(0.1f);
    take();
    r.setEnabled(true);
    app.step(0.1f);
    // Had the frame spent while disabled used up the start, A.start would be missing here.
    EXPECT_THAT(take(), ElementsAre("A.onEnable", "A.start", "A.update"));
}

TEST_F(Lifecycle, DestroyCallsDisableThenDestroyParentFirstAndHandlesReadNoneAtOnce) {
    Recorder& p = recorded("P");
    Recorder& c = recorded("C", p.nodeRef());
    // The handles are taken before the destruction, so the checks below need not touch the
    // recorders again.
    NodeRef parent = p.nodeRef(), child = c.nodeRef();
    take();
    app.destroy(parent);
    // The subtree is walked twice: every onDisable comes before the first onDestroy, parent first
    // in both walks.
    EXPECT_THAT(take(), ElementsAre("P.onDisable", "C.onDisable", "P.onDestroy", "C.onDestroy"));
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    // The root list is already empty although no frame has run since the destruction.
    EXPECT_EQ(app.scene().roots().size(), 0u);
    // The handle reads none by now, and destroying through it must log nothing.
    app.destroy(parent);  // twice: nothing
    app.step(0.1f);
    EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, InactiveNodeIsDestroyedWithoutDisableAndUnawokenComponentsGetNoDestroy) {
    Node& n = app.createNode("N");
    n.addComponent<Recorder>(calls, "A");
    Node& off = app.createNode("Off", n.ref());
    off.setActive(false);
    off.addComponent<Recorder>(calls, "B");
    n.setActive(false);
    // This drops A's awake, onEnable and onDisable. A is therefore awoken but already disabled
    // when the node is destroyed, while B has never awoken.
    take();
    n.destroy();
    EXPECT_THAT(take(), ElementsAre("A.onDestroy"));
}

TEST_F(Lifecycle, DestroyingNodesDuringUpdatesNeverCorruptsTheWalk) {
    Recorder& a = recorded("A");
    Recorder& b = recorded("B");
    Recorder& c = recorded("C");
    app.step(0.1f);
    take();
    NodeRef bNode = b.nodeRef(), aNode = a.nodeRef();
    bool freed = false;
    // onFreed runs in the Recorder's destructor, so the flag tells when the memory is given back,
    // which is later than onDestroy.
    b.onFreed = [&] { freed = true; };
    // A destroys B (later in the walk) and itself; C must still update, B must not.
    a.onUpdate = [&, bNode, aNode] {
        app.destroy(bNode);
        app.destroy(aNode);
    };
    c.onUpdate = [&] {
        // The check holds only in this frame. In the next one the flag is true, so an action left
        // in place would fail.
        c.onUpdate = nullptr;
        EXPECT_FALSE(freed) << "memory of a destroyed node must live until the end of the frame";
    };
    app.step(0.1f);
    // The hooks of B and A stand between A.update and C.update because destroy calls them on the
    // spot, inside A's update. B.update is absent although B was still to come.
    EXPECT_THAT(take(),
                ElementsAre("A.update", "B.onDisable", "B.onDestroy", "A.onDisable", "A.onDestroy", "C.update"));
    EXPECT_TRUE(freed);
    app.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("C.update"));
}

TEST_F(Lifecycle, ComponentAddedOrNodeActivatedDuringUpdateStartsInTheNextFrame) {
    Recorder& a = recorded("A");
    Node& later = app.createNode("Later");
    later.setActive(false);
    later.addComponent<Recorder>(calls, "L");
    app.step(0.1f);
    take();
    a.onUpdate = [&] {
        // The action clears itself, otherwise the next frame would add a second New.
        a.onUpdate = nullptr;
        a.node().addComponent<Recorder>(calls, "New");
        later.setActive(true);
    };
    app.step(0.1f);
    // Starts come before updates in a frame, so components that become active during an update
    // have missed them and log only awake and onEnable.
    EXPECT_THAT(take(), ElementsAre("A.update", "New.awake", "New.onEnable", "L.awake", "L.onEnable"));
    app.step(0.1f);
    // Both starts run before any update, even that of the older A, and both follow the order of
    // activation: New, then L.
    EXPECT_THAT(take(), ElementsAre("New.start", "L.start", "A.update", "New.update", "L.update"));
}

// Components without an update of their own leave the frame's list; the others keep their activation
// order through the list's compaction, and one taken off and put back goes to the end as before.
TEST_F(Lifecycle, ComponentsThatNeverUpdateLeaveTheListWithoutDisturbingTheOrder) {
    struct Quiet : Engine::Component {};
    Recorder& a = recorded("A");
    Quiet& quiet = a.node().addComponent<Quiet>();
    app.createNode("Q").addComponent<Quiet>();
    recorded("B");
    take();
    app.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("A.start", "B.start", "A.update", "B.update"));
    // Four components are active, but only the recorders of A and B have an update, so the two
    // Quiet ones are not counted after the first frame.
    EXPECT_EQ(app.updatingCount(), 2);
    quiet.setEnabled(false);
    // Enabling may bring the quiet component back for a while; the count after the next step must
    // be 2 again.
    quiet.setEnabled(true);
    a.setEnabled(false);
    a.setEnabled(true);
    app.step(0.1f);
    // A was taken off and put back, so it now updates after B. It does not start a second time.
    EXPECT_THAT(take(), ElementsAre("A.onDisable", "A.onEnable", "B.update", "A.update"));
    EXPECT_EQ(app.updatingCount(), 2);
}

TEST_F(Lifecycle, HooksThatChangeActivationMidCascadeLeaveAConsistentState) {
    Node& root = app.createNode("R");
    root.setActive(false);
    Recorder& first = root.addComponent<Recorder>(calls, "First");
    Node& sibling = app.createNode("S", root.ref());
    sibling.addComponent<Recorder>(calls, "S");
    // The first component's onEnable switches the child off before the cascade reaches it.
    first.onEnableDo = [&] { sibling.setActive(false); };
    root.setActive(true);
    // S was never awoken, so switching it off logs nothing, not even onDisable.
    EXPECT_THAT(take(), ElementsAre("First.awake", "First.onEnable"));
    EXPECT_FALSE(sibling.isActiveInHierarchy());

    // A component that switches its own node off in onEnable is disabled again, once.
    Node& self = app.createNode("Self");
    self.setActive(false);
    Recorder& quitter = self.addComponent<Recorder>(calls, "Q");
    quitter.onEnableDo = [&] { self.setActive(false); };
    self.setActive(true);
    // The nested setActive already disables Q while the outer cascade is still running; the outer
    // one must not add a second onDisable.
    EXPECT_THAT(take(), ElementsAre("Q.awake", "Q.onEnable", "Q.onDisable"));
    EXPECT_FALSE(quitter.isActiveAndEnabled());
    app.step(0.1f);
    Calls frame = take();
    // Q was enabled for a moment, and the start that this made due must not run once it is
    // disabled.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Q.start"), 0);
}

TEST_F(Lifecycle, SiblingDestroyedDuringACascadeDoesNotMakeTheWalkSkipAChild) {
    Node& root = app.createNode("R");
    std::vector<Recorder*> kids;
    for (const char* name : {"C0", "C1", "C2", "C3"}) kids.push_back(&recorded(name, root.ref()));
    NodeRef first = kids[0]->nodeRef();
    // C2 destroys an earlier sibling while the walk stands on C2. With C0 gone the children are
    // C1, C2, C3, so a plain index going from 2 to 3 would run past the end and leave C3 enabled.
    kids[2]->onDisableDo = [this, first] { app.destroy(first); };
    take();
    root.setActive(false);
    // C0 had been disabled at the start of the walk, so its destruction logs onDestroy alone.
    EXPECT_THAT(take(), ElementsAre("C0.onDisable", "C1.onDisable", "C2.onDisable", "C0.onDestroy", "C3.onDisable"));
    EXPECT_FALSE(kids[3]->isActiveAndEnabled());
    root.setActive(true);
    EXPECT_THAT(take(), ElementsAre("C1.onEnable", "C2.onEnable", "C3.onEnable"));
}

TEST_F(Lifecycle, RemovedComponentIsDisabledDestroyedAndNoLongerFound) {
    Recorder& a = recorded("A");
    // The node gets its own reference, so that nothing below reaches it through the removed
    // component.
    Node& n = a.node();
    app.step(0.1f);
    take();
    n.removeComponent(a);
    EXPECT_THAT(take(), ElementsAre("A.onDisable", "A.onDestroy"));
    // The lookup must miss the component at once, before any frame has run.
    EXPECT_EQ(n.getComponent<Recorder>(), nullptr);
    app.step(0.1f);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(n.components().empty());
}

TEST_F(Lifecycle, PauseAndQuitReachAwokenComponentsOnActiveNodes) {
    recorded("A");
    Node& off = app.createNode("Off");
    off.setActive(false);
    off.addComponent<Recorder>(calls, "B");
    take();
    app.pause(true);
    app.pause(false);
    app.quit();
    // B sits on an inactive node and was never awoken, so none of the three calls reaches it.
    EXPECT_THAT(take(), ElementsAre("A.pause", "A.resume", "A.quit"));
}

TEST_F(Lifecycle, ApplicationTeardownDisablesAndDestroysEveryComponent) {
    // The log is declared outside the block because the recorder still writes to it while the
    // application is being destroyed.
    Calls log;
    {
        Engine::Application local;
        local.createNode("N").addComponent<Recorder>(log, "A");
        // Awake and onEnable are dropped, which leaves only what the end of the block causes.
        log.clear();
    }
    EXPECT_THAT(log, ElementsAre("A.onDisable", "A.onDestroy"));
}

}  // namespace
}  // namespace EngineTest
