// The game scene's back button: it leaves for the menu only with the dice group resting in PLAY.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Dice/DiceState.h"
#include "Engine/Animations.h"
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
#include "Scenes/SceneIndex.h"
#include "Scenes/SceneSetup.h"
#include "UI/ClickableButton.h"

namespace {

using Dice::DiceState;
using Game::State;

constexpr float kFrame = 1.0f / 60.0f;

class BackButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), Scenes::Json::object(), design, error));
        Save::SaveSystem::SetStore(&store);
        Save::SaveSystem::SaveFirstMode(false);
    }
    void TearDown() override {
        app.reset();
        Save::SaveSystem::SetStore(nullptr);
    }

    // A game scene whose first dice group has come to rest.
    void OpenGame() {
        app.reset();
        setup.reset();
        assets = std::make_unique<Scenes::GameAssets>(design);
        setup = std::make_unique<Scenes::SceneSetup>(*assets, design, Scenes::Services{&adverts});
        app = std::make_unique<Engine::Application>(1);
        app->camera().setScreenSize(1080, 1920);
        setup->registerScenes(*app);
        ASSERT_TRUE(app->scenes().loadScene(Scenes::GameSceneIndex));
        for (int i = 0; i < 120 && assets->diceData.DiceStat() != DiceState::IDLE; ++i) app->step(kFrame);
        ASSERT_EQ(assets->diceData.DiceStat(), DiceState::IDLE);
        ASSERT_EQ(assets->gameState.Stat, State::PLAY);
    }

    // A press and release of the back button as its collider reports them, then one frame.
    void ClickBack() {
        const Engine::NodeRef back = setup->gameNodes().backButton;
        UI::ClickableButton::ButtonSelected.raise(back, UI::ClickableBtnType::BACK);
        UI::ClickableButton::ButtonClicked.raise(back, UI::ClickableBtnType::BACK);
        app->step(kFrame);
    }

    Engine::LogCapture log;
    Scenes::GameDesign design;
    Platform::MemoryKeyValueStore store;
    Platform::ScriptedAdvertService adverts;
    std::unique_ptr<Scenes::GameAssets> assets;
    std::unique_ptr<Scenes::SceneSetup> setup;
    std::unique_ptr<Engine::Application> app;
};

// Only a resting group lets the game be left: one held by the finger (selected, or following it) or
// none at all (a turn is resolving) keeps the scene, though the button still springs back.
TEST_F(BackButtonTest, LeavesOnlyWithTheGroupAtRest) {
    struct Case {
        DiceState dice;
        bool leaves;
    };
    for (const Case& c : {Case{DiceState::SELECTED, false}, Case{DiceState::MOVE, false},
                          Case{DiceState::EMPTY, false}, Case{DiceState::IDLE, true}}) {
        SCOPED_TRACE(std::string(Dice::DiceStateName(c.dice)));
        OpenGame();
        log.clear();
        assets->diceData.SetDiceStat(c.dice);
        ClickBack();
        EXPECT_EQ(app->scenes().activeSceneIndex(), c.leaves ? Scenes::MenuSceneIndex : Scenes::GameSceneIndex);
        EXPECT_EQ(log.contains("Game Saved"), c.leaves);
        if (!c.leaves) {
            const auto* animations = setup->gameNodes().backButton->getComponent<Engine::Animations>();
            ASSERT_NE(animations, nullptr);
            EXPECT_TRUE(animations->isPlaying("Up"));
        }
    }
}

}  // namespace
