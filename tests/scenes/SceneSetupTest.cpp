// The scenes built from the design data: indices, the board's node layout, the colliders the queries
// look for, the die templates, the camera fit on narrow screens, and the look of the quit question.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Dice/DiceComponent.h"
#include "Engine/Animations.h"
#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Loading/LoadingProgressBar.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/ScriptedAdvertService.h"
#include "Save/PlayerOptions.h"
#include "Save/SaveSystem.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/GameAssets.h"
#include "Scenes/MenuScenes.h"
#include "Scenes/SceneSetup.h"

namespace {

class SceneSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), nlohmann::json::object(), design, error));
        Save::SaveSystem::SetStore(&store);
        Save::PlayerOptions::Load();  // every test starts from its fresh store's settings
    }
    void TearDown() override {
        app.reset();
        Save::SaveSystem::SetStore(nullptr);
    }

    void Build(int width, int height, int scene, bool canQuit = false) {
        // The application goes first: its components point into the assets.
        app.reset();
        setup.reset();
        assets = std::make_unique<Scenes::GameAssets>(design);
        Scenes::Services services;
        services.adverts = &adverts;
        services.canQuit = canQuit;
        setup = std::make_unique<Scenes::SceneSetup>(*assets, design, services);
        app = std::make_unique<Engine::Application>(1);
        app->camera().setScreenSize(width, height);
        setup->registerScenes(*app);
        ASSERT_TRUE(app->scenes().loadScene(scene));
    }

    // Members are destroyed in reverse order, so the application, the setup and the assets at the
    // end go before the design, store and adverts declared here.
    Engine::LogCapture log;
    Scenes::GameDesign design;
    Platform::MemoryKeyValueStore store;
    Platform::ScriptedAdvertService adverts;
    std::unique_ptr<Scenes::GameAssets> assets;
    std::unique_ptr<Scenes::SceneSetup> setup;
    std::unique_ptr<Engine::Application> app;
};

// These numbers are also what SaveActiveScene is given, as in the next test, so renumbering the
// scenes would make an existing save reopen a different one. The game scene is loaded by name to
// show that name and index lead to the same scene.
TEST_F(SceneSetupTest, ScenesHaveTheirFixedIndices) {
    Build(1080, 1920, Scenes::LoadingSceneIndex);
    EXPECT_EQ(app->scenes().activeSceneIndex(), 0);
    ASSERT_TRUE(app->scenes().loadScene(Scenes::MenuSceneIndex));
    EXPECT_EQ(app->scenes().activeSceneIndex(), 1);
    ASSERT_TRUE(app->scenes().loadScene("GameScene"));
    EXPECT_EQ(app->scenes().activeSceneIndex(), 2);
}

TEST_F(SceneSetupTest, TheLoadingBarShowsTheProgressOfTheSceneItReopens) {
    // Saved before Build, so the loading scene finds it when it starts.
    Save::SaveSystem::SaveActiveScene(Scenes::MenuSceneIndex);
    Build(1080, 1920, Scenes::LoadingSceneIndex);
    std::vector<float> shown;  // the fill's width, frame by frame, while the loading scene shows
    for (int frame = 0; frame < 10 && app->scenes().activeSceneIndex() == Scenes::LoadingSceneIndex; ++frame) {
        app->step(1.0f / 60.0f);
        // The step itself may have switched scenes, and the bar's nodes are then no longer in the
        // current scene, so the loop leaves before searching for them.
        if (app->scenes().activeSceneIndex() != Scenes::LoadingSceneIndex) break;
        Engine::Node* fill = app->scene().find("LoadingBarFill");
        ASSERT_NE(fill, nullptr);
        shown.push_back(fill->localScale().x);
    }
    EXPECT_EQ(app->scenes().activeSceneIndex(), Scenes::MenuSceneIndex);
    // Empty before the load begins and while it is requested, then the loaded-and-held 0.9.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_FLOAT_EQ(shown.front(), 0.0f);
    EXPECT_FLOAT_EQ(shown.back(), 0.9f);
}

TEST_F(SceneSetupTest, BoardIsRowsOfCellsThenOneChildThatIsNoRow) {
    Build(1080, 1920, Scenes::GameSceneIndex);
    Engine::Node* board = setup->gameNodes().board.get();
    ASSERT_NE(board, nullptr);
    // The extra child comes last, so child(r) is row r for every r below rows. Code that walks the
    // rows has to stop at design.board.rows, not at childCount().
    ASSERT_EQ(board->childCount(), design.board.rows + 1);
    for (int r = 0; r < design.board.rows; ++r) {
        Engine::Node* row = board->child(r);
        ASSERT_EQ(row->childCount(), design.board.cols);
        for (int c = 0; c < design.board.cols; ++c) {
            Engine::Node* cell = row->child(c);
            EXPECT_EQ(cell->tag(), "Cell");
            const Engine::Vector3 centre = design.board.cellPosition(r, c);
            EXPECT_TRUE(Engine::approximately(cell->position().xy(), centre.xy(), 1e-4f));
            // A point query at the cell's centre finds this cell and no other.
            auto* found = app->physics().overlapPoint(centre.x, centre.y, "Cell");
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(&found->node(), cell);
        }
    }
    EXPECT_EQ(board->child(design.board.rows)->childCount(), 0);
    EXPECT_NE(board->child(design.board.rows)->tag(), "Cell");
    // Between two cells there is no cell.
    const Engine::Vector3 a = design.board.cellPosition(0, 0), b = design.board.cellPosition(0, 1);
    // The midpoint lies outside both colliders, so cells have to be narrower than their spacing.
    EXPECT_EQ(app->physics().overlapPoint((a.x + b.x) / 2, a.y, "Cell"), nullptr);
}

TEST_F(SceneSetupTest, SpawnAreaCoversTheRestingGroup) {
    Build(1080, 1920, Scenes::GameSceneIndex);
    const Engine::Vector3 spawn = assets->diceSpawnSettings.CurrentDicePosition();
    // Asked without a tag, so the spawn area must be what a plain query returns at this point. The
    // queries below name the tag.
    auto* area = app->physics().overlapPoint(spawn.x, spawn.y);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->node().tag(), "SpawnArea");
    // Both dice of a resting double group lie over it.
    const float scale = assets->diceSpawnSettings.CurrentDiceScale();
    for (Engine::Vector3 child : {design.spawn.firstChildPosition, design.spawn.secondChildPosition}) {
        // Child positions are given in the group's own unscaled space. At a scale of 0.5, for
        // example, an offset of 1 lands 0.5 from the spawn point.
        const Engine::Vector3 at = spawn + child * scale;
        EXPECT_NE(app->physics().overlapPoint(at.x, at.y, "SpawnArea"), nullptr);
    }
}

TEST_F(SceneSetupTest, DieTemplatesCarryTheirValuesAndOnlyTheSevenPulses) {
    Build(1080, 1920, Scenes::GameSceneIndex);
    for (int t = 0; t < 7; ++t) {
        const Engine::NodeTemplate* tpl = assets->diceItems.DiceTemplates()[static_cast<size_t>(t)];
        ASSERT_NE(tpl, nullptr);
        Engine::Node* die = tpl->instantiate(*app).get();
        ASSERT_NE(die, nullptr);
        ASSERT_NE(die->getComponent<Dice::DiceComponent>(), nullptr);
        // Templates are indexed from 0 and values start at 1: template 0 carries Id 1, and
        // template 6, the one that pulses, Id 7.
        EXPECT_EQ(die->getComponent<Dice::DiceComponent>()->Id(), t + 1);
        auto* animations = die->getComponent<Engine::Animations>();
        // A die with no Animations component counts as one that does not pulse, so both ways of
        // leaving the animation out pass.
        EXPECT_EQ(animations != nullptr && animations->has("Scale"), t == 6) << "value " << t + 1;
        EXPECT_EQ(die->getComponent<Engine::Collider2D>(), nullptr);  // point queries see through dice
    }
}

TEST_F(SceneSetupTest, NarrowScreensGetATallerView) {
    struct Case {
        int width, height;
        float size;
    };
    // Height over width is 2.0, about 1.78 and about 1.96. The last case shows that the taller
    // view already applies a little short of 2:1.
    for (const Case c : {Case{1080, 2160, 9.4f}, Case{1080, 1920, 8.0f}, Case{1080, 2120, 9.4f}}) {
        Build(c.width, c.height, Scenes::GameSceneIndex);
        app->step(1.0f / 60.0f);  // the camera fit is applied when the scene starts
        EXPECT_FLOAT_EQ(app->camera().orthographicSize(), c.size) << c.width << " x " << c.height;
        // Entering the scene again does not widen it twice.
        ASSERT_TRUE(app->scenes().loadScene(Scenes::MenuSceneIndex));
        app->step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(app->camera().orthographicSize(), c.size);
    }
}

// The question before quitting leads to staying: STAY wears the main button's colour, QUIT the quiet one.
TEST_F(SceneSetupTest, TheQuitQuestionLeadsToStaying) {
    Build(1080, 1920, Scenes::MenuSceneIndex, true);
    const auto tint = [&](const char* name) {
        const Engine::Node* button = app->find(name);
        EXPECT_NE(button, nullptr) << name;
        const auto* sprite = button != nullptr ? button->getComponent<Engine::Sprite>() : nullptr;
        return sprite != nullptr ? sprite->tint() : Engine::Color{};
    };
    EXPECT_EQ(tint(Scenes::MenuQuitNoButtonNodeName), design.interfaceColors.action);
    EXPECT_EQ(tint(Scenes::MenuQuitYesButtonNodeName), design.interfaceColors.quiet);
}

}  // namespace
