// Node pools: spawning, reuse, despawning, and old tweens that must not reach a reused node.
#include "EngineFixture.h"

#include "Engine/NodeTemplate.h"
#include "Engine/Tween.h"

namespace EngineTest {
namespace {

using Engine::Node;
using Engine::NodePool;
using Engine::NodeRef;
using Engine::NodeTemplate;
using Engine::Vector3;

// Checks that a named pool builds a node from a template once and hands the same node out again
// after it has been despawned. The build function counts its runs in `built`, so a test can tell
// reuse from a fresh build, and its Recorder writes lifecycle calls to the shared log. Despawning
// deactivates the node instead of destroying it: refs to it stay valid, but its tweens and
// routines must end there.
class Pools : public Fixture {
protected:
    void SetUp() override {
        die.name = "Die";
        die.tag = "Dice";
        die.localScale = {0.9f, 0.9f, 0.9f};
        die.rotation = {0.0f, 0.0f, 10.0f};
        die.build = [this](Node& n) {
            ++built;
            n.addComponent<Recorder>(calls, "Die");
            app.createNode("Pips", n.ref());
        };
        other.name = "Other";
    }

    NodePool& pool() { return app.pools().pool("DicePool"); }

    NodeTemplate die, other;
    int built = 0;
};

TEST_F(Pools, SpawnReusesADespawnedNodeOfTheSameTemplate) {
    Node& parent = app.createNode("Board");
    parent.setPosition({1.0f, 0.0f, 0.0f});
    // Position and rotation are in world space: under a parent at x = 1 the node must still report
    // x = 2, and the given 90 degrees replace the template's 10.
    NodeRef a = pool().spawn(die, {2.0f, 3.0f, -1.5f}, {0.0f, 0.0f, 90.0f}, parent.ref());
    ASSERT_TRUE(a);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(pool().isSpawned(a));
    EXPECT_EQ(a->parent(), &parent);
    EXPECT_TRUE(Engine::approximately(a->position(), {2.0f, 3.0f, -1.5f}));
    EXPECT_EQ(a->rotation().z, 90.0f);
    EXPECT_EQ(a->localScale(), die.localScale);
    EXPECT_EQ(a->tag(), "Dice");
    EXPECT_EQ(a->childCount(), 1);

    EXPECT_TRUE(pool().despawn(a));
    EXPECT_FALSE(pool().isSpawned(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(a) << "a despawned node still exists";

    // The idle node was built from `die`, so it must not serve another template, although it is
    // free.
    NodeRef b = pool().spawn(other, {});
    EXPECT_NE(b, a);
    // Handing the node out again must also undo its old state: the empty parent ref takes it off
    // the board, and it becomes active.
    NodeRef again = pool().spawn(die, {5.0f, 0.0f, 0.0f}, {}, {});
    EXPECT_EQ(again, a);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->parent(), nullptr);
    EXPECT_EQ(again->position(), (Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(pool().spawnedCount(), 2);
}

TEST_F(Pools, ANewNodeIsAwokenOnlyOnceItIsComplete) {
    die.build = [this](Node& n) {
        Recorder& r = n.addComponent<Recorder>(calls, "Die");
        // The component is added before the child, so an awake fired from addComponent would see
        // childCount() 0 and log "children missing".
        r.onAwake = [this, &n] { calls.push_back(n.childCount() == 1 ? "children there" : "children missing"); };
        app.createNode("Pips", n.ref());
    };
    pool().spawn(die, {});
    EXPECT_EQ(take(), (Calls{"Die.awake", "children there", "Die.onEnable"}));
}

TEST_F(Pools, DespawnedNodeIsNeverMovedByAnOldTween) {
    NodeRef a = pool().spawn(die, {});
    int completed = 0;
    Engine::Tween::move(a, {10.0f, 0.0f, 0.0f}, 0.5f).onComplete([&] { ++completed; });
    Engine::Tween::scale(app.createNode("Unrelated").ref(), 2.0f, 0.5f);
    Engine::Tween::scale(NodeRef(a->child(0)), 2.0f, 0.5f);
    // Sequences of their own: one holds another sequence that moves the die; one loops, and its member has
    // already played its part in this loop when the die goes back (the next loop must not bring it back).
    Engine::Tween::sequence().append(Engine::Tween::sequence().append(Engine::Tween::moveY(a, 4.0f, 0.5f)));
    Engine::Tween::sequence().append(Engine::Tween::moveZ(a, -3.0f, 0.125f)).appendInterval(0.25f).loops(-1);
    app.step(0.125f);
    pool().despawn(a);
    EXPECT_EQ(app.tweens().activeCount(), 3) << "only the unrelated tween and the target-less sequences survive";
    NodeRef b = pool().spawn(die, {0.0f, 0.0f, 0.0f}, {}, {});
    ASSERT_EQ(b, a);
    // Five frames of 0.125 s bring the looping sequence from 0.125 s to 0.75 s, past its restart
    // at 0.375 s, so a revived member would show in z.
    frames(5);
    EXPECT_EQ(b->position(), (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(completed, 0);
}

TEST_F(Pools, DespawnStopsRoutinesAndIgnoresNodesItDoesNotHold) {
    NodeRef a = pool().spawn(die, {});
    auto* r = a->getComponent<Recorder>();
    int count = 0;
    // A coroutine frame keeps parameters but not the closure, so the counter comes in as a
    // parameter instead of a capture.
    auto loop = [](int& c) -> Engine::Routine {
        for (;;) {
            co_await Engine::NextFrame();
            ++c;
        }
    };
    r->startRoutine(loop(count));
    app.step(0.1f);
    take();
    EXPECT_TRUE(pool().despawn(a));
    EXPECT_EQ(take(), (Calls{"Die.onDisable"}));
    frames(2);
    EXPECT_EQ(count, 1);

    EXPECT_FALSE(pool().despawn(a)) << "already back in the pool";
    Node& stranger = app.createNode("Stranger");
    EXPECT_FALSE(pool().despawn(stranger.ref()));
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_FALSE(app.pools().pool("ScoreTextPool").isSpawned(pool().spawn(die, {})));
}

TEST_F(Pools, DespawnAllAndDestroyedNodes) {
    NodeRef a = pool().spawn(die, {});
    NodeRef b = pool().spawn(die, {});
    NodeRef c = pool().spawn(die, {});
    // A node destroyed while spawned leaves the pool's count at once and does not join the
    // despawned ones, hence 2 and 2 for three spawns.
    app.destroy(b);
    EXPECT_EQ(pool().spawnedCount(), 2);
    pool().despawnAll();
    EXPECT_EQ(pool().spawnedCount(), 0);
    EXPECT_EQ(pool().despawnedCount(), 2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    pool().despawnAll();  // empty: nothing
}

}  // namespace
}  // namespace EngineTest
