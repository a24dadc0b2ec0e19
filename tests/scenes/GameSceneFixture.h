// A fixture for tests of the game scene as the scene builder wires it: an open game whose first group rests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Dice/DiceState.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/SceneManager.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/ScriptedAdvertService.h"
#include "Save/PlayerOptions.h"
#include "Save/SaveSystem.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/GameAssets.h"
#include "Scenes/SceneIndex.h"
#include "Scenes/SceneSetup.h"
#include "Vocabulary/GameState.h"

namespace ScenesTest {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), nlohmann::json::object(), design, error));
        Save::SaveSystem::SetStore(&store);
        Save::PlayerOptions::Load();  // every test starts from its fresh store's settings
        Save::SaveSystem::SaveFirstMode(false);
    }
    void TearDown() override {
        app.reset();
        Save::SaveSystem::SetStore(nullptr);
    }

    /// Builds the game scene afresh (the application first goes: its components point into the assets)
    /// and steps until its first dice group rests in PLAY.
    void OpenGame() {
        app.reset();
        setup.reset();
        assets = std::make_unique<Scenes::GameAssets>(design);
        setup = std::make_unique<Scenes::SceneSetup>(*assets, design, Scenes::Services{&adverts});
        app = std::make_unique<Engine::Application>(1);
        app->camera().setScreenSize(1080, 1920);
        setup->registerScenes(*app);
        ASSERT_TRUE(app->scenes().loadScene(Scenes::GameSceneIndex));
        for (int i = 0; i < 120 && assets->diceData.DiceStat() != Dice::DiceState::IDLE; ++i) app->step(kFrame);
        ASSERT_EQ(assets->diceData.DiceStat(), Dice::DiceState::IDLE);
        ASSERT_EQ(assets->gameState.Stat, Game::State::PLAY);
    }

    /// The scene's node of that name (a failure when there is none).
    Engine::Node& node(const char* name) {
        Engine::Node* found = app->find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    /// Steps whole frames for about `seconds`.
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

}  // namespace ScenesTest
