// The game-over canvas as the game scene wires it: the message, the panel's opening and its play button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceState.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/SceneManager.h"
#include "Game/GameState.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/ScriptedAdvertService.h"
#include "Save/SaveSystem.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/GameAssets.h"
#include "Scenes/PanelButton.h"
#include "Scenes/PanelNodes.h"
#include "Scenes/SceneIndex.h"
#include "Scenes/SceneSetup.h"

namespace {

using Game::State;

constexpr float kFrame = 1.0f / 60.0f;

class GameOverWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), Scenes::Json::object(), design, error));
        Save::SaveSystem::SetStore(&store);
        Save::SaveSystem::SaveFirstMode(false);
        assets = std::make_unique<Scenes::GameAssets>(design);
        setup = std::make_unique<Scenes::SceneSetup>(*assets, design, Scenes::Services{&adverts});
        app = std::make_unique<Engine::Application>(1);
        app->camera().setScreenSize(1080, 1920);
        setup->registerScenes(*app);
        ASSERT_TRUE(app->scenes().loadScene(Scenes::GameSceneIndex));
        for (int i = 0; i < 120 && assets->diceData.DiceStat() != Dice::DiceState::IDLE; ++i) app->step(kFrame);
        ASSERT_EQ(assets->gameState.Stat, State::PLAY);
    }
    void TearDown() override {
        app.reset();
        Save::SaveSystem::SetStore(nullptr);
    }

    Engine::Node& node(const char* name) {
        Engine::Node* found = app->find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void steps(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) app->step(kFrame);
    }

    Engine::LogCapture log;
    Scenes::GameDesign design;
    Platform::MemoryKeyValueStore store;
    Platform::ScriptedAdvertService adverts;
    std::unique_ptr<Scenes::GameAssets> assets;
    std::unique_ptr<Scenes::SceneSetup> setup;
    std::unique_ptr<Engine::Application> app;
};

// However early the play button is clicked once the panel shows, the no-space message leaves the
// screen with the panel and does not stand over the next game.
TEST_F(GameOverWiringTest, PlayTakesTheMessageAwayWhenClickedWhileThePanelOpens) {
    for (float after : {0.05f, 1.0f}) {
        SCOPED_TRACE(after);
        Dice::AbstractBaseDiceSpawnController::GameOvered.raise();
        for (int i = 0; i < 120 && !node(Scenes::GameOverPanelNodeName).activeSelf(); ++i) app->step(kFrame);
        ASSERT_TRUE(node(Scenes::GameOverPanelNodeName).activeSelf());
        steps(after);
        node(Scenes::GameOverPlayButtonNodeName).getComponent<Scenes::PanelButton>()->onPointerClick();
        EXPECT_FALSE(node(Scenes::GameOverPanelNodeName).activeSelf());
        steps(1.0f);
        EXPECT_EQ(assets->gameState.Stat, State::PLAY);
        EXPECT_EQ(node(Scenes::NoSpaceTextNodeName).localPosition(), (Engine::Vector3{-1500.0f, 120.0f, 0.0f}));
    }
}

}  // namespace
