// Scenes: building with the lifecycle held, synchronous and asynchronous loads, and the unloaded hook.
#include "EngineFixture.h"

#include "Engine/Log.h"
#include "Engine/NodeTemplate.h"
#include "Engine/Scene.h"

namespace EngineTest {
namespace {

using Engine::Node;
using Engine::NodeRef;
using Engine::Scene;
using ::testing::ElementsAre;

// Registers two scenes by build index and name and checks what a load does, mainly through the
// order of lifecycle calls in the shared log. Each builder makes nodes with Recorders; the tests
// load a scene, step frames by hand and take the log after each stage. A load tears the old scene
// down completely, then awakes the new one once it is fully built, and leaves start and update to
// the next frame.
class Scenes : public Fixture {
protected:
    void SetUp() override {
        app.scenes().registerScene(1, "MenuScene", [this](Scene& s) {
            Node& n = s.createNode("Menu");
            Recorder& r = n.addComponent<Recorder>(calls, "Menu");
            // Built later than this component: awake must still find it.
            r.onAwake = [this, &s] { calls.push_back(s.find("Late") ? "sees Late" : "misses Late"); };
            s.createNode("Late");
        });
        app.scenes().registerScene(2, "GameScene",
                                   [this](Scene& s) { s.createNode("Game").addComponent<Recorder>(calls, "Game"); });
    }
};

TEST_F(Scenes, BuildsTheWholeSceneBeforeAnyAwakeAndStartsInTheNextFrame) {
    ASSERT_TRUE(app.scenes().loadScene(1));
    EXPECT_THAT(take(), ElementsAre("Menu.awake", "sees Late", "Menu.onEnable"));
    EXPECT_EQ(app.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(app.scenes().activeSceneName(), "MenuScene");
    app.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("Menu.start", "Menu.update"));
}

TEST_F(Scenes, LoadingReplacesTheOldSceneAndCallsTheUnloadedHook) {
    app.scenes().loadScene("MenuScene");
    NodeRef menu = app.find("Menu");
    Engine::NodeTemplate tpl;
    // The pooled node belongs to the loaded scene too, so it must go with it, and the pool must
    // forget it.
    NodeRef pooled = app.pools().pool("DicePool").spawn(tpl, {});
    std::vector<std::string> unloaded;
    app.scenes().addSceneUnloadedListener([&](const Scene& s) {
        unloaded.push_back(s.name());
        EXPECT_FALSE(menu) << "the old nodes are gone when the hook runs";
    });
    take();
    app.scenes().loadScene(2);
    EXPECT_THAT(take(), ElementsAre("Menu.onDisable", "Menu.onDestroy", "Game.awake", "Game.onEnable"));
    EXPECT_THAT(unloaded, ElementsAre("MenuScene"));
    EXPECT_FALSE(pooled);
    EXPECT_EQ(app.pools().pool("DicePool").spawnedCount(), 0);
    EXPECT_EQ(app.scene().nodeCount(), 1);
}

TEST_F(Scenes, NodesMadeWhileTheSceneGoesGoWithIt) {
    app.scenes().loadScene(2);
    Recorder& game = *app.find("Game")->getComponent<Recorder>();
    // A leaving component that leaves something behind, as a farewell effect would.
    game.onDisableDo = [this] { recorded("Leftover"); };
    // Lets Game start first, so that after take() the log holds only the calls of the load.
    app.step(0.1f);
    take();
    app.scenes().loadScene(1);
    EXPECT_THAT(take(),
                ElementsAre("Game.onDisable", "Leftover.awake", "Leftover.onEnable", "Game.onDestroy",
                            "Leftover.onDisable", "Leftover.onDestroy", "Menu.awake", "sees Late", "Menu.onEnable"));
    EXPECT_EQ(app.find("Leftover"), nullptr);
    app.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("Menu.start", "Menu.update"));
    // Only Menu's Recorder may still be updating; a Leftover still registered would make it 2.
    EXPECT_EQ(app.updatingCount(), 1);
}

TEST_F(Scenes, UnknownSceneIsRefusedAndTheCurrentSceneStays) {
    Engine::LogCapture log;
    app.scenes().loadScene(2);
    EXPECT_FALSE(app.scenes().loadScene(7));
    EXPECT_FALSE(app.scenes().loadScene("Nowhere"));
    // An asynchronous load reports refusal by a null operation, as there is no bool to return.
    EXPECT_EQ(app.scenes().loadSceneAsync(9), nullptr);
    EXPECT_EQ(app.scenes().activeSceneIndex(), 2);
    EXPECT_TRUE(app.find("Game"));
    EXPECT_TRUE(log.contains("build index 7", Engine::LogLevel::ERROR));
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    app.scenes().loadScene(1);
    auto op = app.scenes().loadSceneAsync(2);
    ASSERT_TRUE(op);
    // Set before the first frame, so that the load cannot activate the scene on its own. It then
    // waits at 0.9 with the old scene still active.
    op->setAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    frames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(app.scenes().activeSceneIndex(), 1);
    op->setAllowSceneActivation(true);
    // The switch happens within the frame after permission is given, and progress goes from 0.9 to
    // 1 with it.
    app.step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(app.scenes().activeSceneIndex(), 2);
    EXPECT_FALSE(app.find("Menu"));
}

TEST_F(Scenes, LoadingFromInsideAnUpdateIsSafe) {
    app.scenes().loadScene(1);
    app.step(0.1f);
    Recorder* menu = app.find("Menu")->getComponent<Recorder>();
    // The load destroys the very component whose update asks for it. The lambda captures the
    // fixture, not `menu`, which dangles once the load is done.
    menu->onUpdate = [this] { app.scenes().loadScene(2); };
    take();
    app.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("Menu.update", "Menu.onDisable", "Menu.onDestroy", "Game.awake", "Game.onEnable"));
    // Game got neither start nor update in the frame of its load, so both come here.
    app.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("Game.start", "Game.update"));
}

}  // namespace
}  // namespace EngineTest
