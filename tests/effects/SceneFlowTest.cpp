// Scene entry: the loading scene reopens the last scene, the menu records itself, the camera fit.
#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "EffectsFixture.h"
#include "Engine/Camera.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/TextLabel.h"
#include "Loading/LoadingSceneManager.h"
#include "Scenes/DesignReader.h"
#include "Scenes/EffectsDesign.h"
#include "UI/CameraScript.h"
#include "UI/MenuController.h"

namespace EffectsTest {
namespace {

// Drives scene entry through a running application: three scenes are registered under fixed
// indices, and a test loads one, steps frames and reads back the active scene, the label text or
// the camera size. Stored values are written through Save::SaveSystem before the load, since the
// scenes read them on entry. The menu's builder leaves pointers to its label and controller in the
// fixture, so both stay null until scene 1 is built. The table at the end needs no application: it
// parses small design documents and checks which are refused and which defaults remain.
class SceneFlowTest : public EffectsFixture {
protected:
    // The indices matter as much as the names: the stored scene numbers 1 and 2 mean these
    // registrations, and 0 is the loading scene itself.
    void SetUp() override {
        EffectsFixture::SetUp();
        auto& scenes = app.scenes();
        scenes.registerScene(0, "LoadingScene", [](Engine::Scene& s) {
            s.createNode("Loading").addComponent<Loading::LoadingSceneManager>();
        });
        scenes.registerScene(1, "MenuScene", [this](Engine::Scene& s) {
            Engine::Node& best = s.createNode("Best");
            bestText = &best.addComponent<Engine::TextLabel>("?");
            menu = &s.createNode("Menu").addComponent<UI::MenuController>(UI::MenuController::Design{bestText});
        });
        scenes.registerScene(2, "GameScene", [](Engine::Scene& s) { s.createNode("Game"); });
    }

    Engine::TextLabel* bestText = nullptr;
    UI::MenuController* menu = nullptr;
};

TEST_F(SceneFlowTest, LoadingReopensTheStoredSceneAndTheGameForAnythingElse) {
    struct Case {
        std::optional<int> stored;
        int opened;
    };
    // Only 1 and 2 are reopened as stored. No value, the loading scene's own 0 and the
    // unregistered 7 and -1 all lead to scene 2.
    for (const Case& c : {Case{std::nullopt, 2}, Case{1, 1}, Case{2, 2}, Case{0, 2}, Case{7, 2}, Case{-1, 2}}) {
        // An empty store for each case keeps the previous case's value from being read back.
        Platform::MemoryKeyValueStore fresh;
        Save::SaveSystem::SetStore(&fresh);
        if (c.stored) Save::SaveSystem::SaveActiveScene(*c.stored);
        app.scenes().loadScene(0);
        frame();  // starts the routine, which waits a frame
        EXPECT_EQ(app.scenes().activeSceneIndex(), 0);
        // The cap of ten frames turns a scene that never changes into a failed expectation instead
        // of an endless loop.
        int frames = 0;
        while (app.scenes().activeSceneIndex() == 0 && frames < 10) {
            frame();
            ++frames;
        }
        EXPECT_EQ(app.scenes().activeSceneIndex(), c.opened) << (c.stored ? *c.stored : -100);
    }
    // SaveSystem was handed the address of a store that died with its loop pass, so the fixture's
    // own store has to be put back.
    Save::SaveSystem::SetStore(&store);
}

TEST_F(SceneFlowTest, MenuShowsTheStoredBestScoreRecordsItselfAndPlayOpensTheGame) {
    Save::SaveSystem::SaveBestScore(4321);
    // With 2 stored beforehand, the 1 read back below can only come from the menu's own start.
    Save::SaveSystem::SaveActiveScene(2);
    app.scenes().loadScene(1);
    frame();
    EXPECT_EQ(bestText->text(), "4321");
    EXPECT_EQ(Save::SaveSystem::LoadLastScene(), 1);
    menu->ClickPlayButton();
    EXPECT_EQ(app.scenes().activeSceneName(), "GameScene");
}

TEST_F(SceneFlowTest, CameraFitWidensOnlyScreensNarrowerThanAboutOneToTwo) {
    struct Case {
        int width, height;
        float size;
    };
    // 1080/2160 = 0.5 and 1000/1961 = 0.5099 widen the view from 8 to 9.4, while 1020/2000 = 0.51
    // and 1080/1920 = 0.5625 leave it at 8. The last two rows thus enclose the border.
    for (const Case& c :
         {Case{1080, 2160, 9.4f}, Case{1080, 1920, 8.0f}, Case{1000, 1961, 9.4f}, Case{1020, 2000, 8.0f}}) {
        app.camera().setScreenSize(c.width, c.height);
        // Set back for each case, or a 9.4 left by the one before would hide whether the script
        // acted.
        app.camera().setOrthographicSize(8.0f);
        Engine::Node& node = app.createNode("Camera");
        node.addComponent<UI::CameraScript>();
        frame();
        frame();
        EXPECT_FLOAT_EQ(app.camera().orthographicSize(), c.size) << c.width << "x" << c.height;
        node.destroy();
    }
}

}  // namespace
}  // namespace EffectsTest

namespace {

// The outward links and ids come from design data: anything that could not be opened safely is
// refused when the design is read, naming the key.
TEST(EffectsDesignRead, UnsafeLinksAndIdsAreRefusedAndAbsentValuesKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* errorKey;  // "" when the design reads
    };
    const Case cases[] = {
        {R"({})", ""},
        {R"({"appInfo": {"appIdAndroid": "com.example.game"}})", ""},
        {R"({"appInfo": {"storeLinkIos": "file:///etc/passwd"}})", "appInfo.storeLinkIos"},
        {R"({"appInfo": {"storeLinkAndroid": "https://x.example/a b"}})", "appInfo.storeLinkAndroid"},
        {R"({"appInfo": {"appIdAndroid": "x&rm -rf"}})", "appInfo.appIdAndroid"},
        {R"({"appInfo": {"descriptions": []}})", "appInfo.descriptions"},
        {R"({"appInfo": {"descriptions": ["a", 2]}})", "appInfo.descriptions"},
        {R"({"lightning": {"width": -1}})", "lightning.width"},
        {R"({"menu": {"switches": {"onColor": "green"}}})", "menu.switches.onColor"},
    };
    for (const Case& c : cases) {
        nlohmann::json document;
        std::string why;
        ASSERT_TRUE(Scenes::DesignReader::parse(c.json, document, why)) << why;
        Scenes::EffectsDesign design;
        std::string error;
        const bool read = Scenes::EffectsDesign::fromJson(document, design, error);
        EXPECT_EQ(read, std::string(c.errorKey).empty()) << c.json;
        if (!read) {
            EXPECT_NE(error.find(c.errorKey), std::string::npos) << error;
        }
    }
    // A section that gives one key keeps the defaults of its other keys: descriptions is absent
    // from appInfo here, and the whole menu section is missing.
    nlohmann::json document;
    std::string why;
    ASSERT_TRUE(Scenes::DesignReader::parse(R"({"appInfo": {"appIdAndroid": "com.example.game"}})", document, why));
    Scenes::EffectsDesign design;
    ASSERT_TRUE(Scenes::EffectsDesign::fromJson(document, design, why));
    EXPECT_EQ(design.appInfo.appIdAndroid, "com.example.game");
    EXPECT_FALSE(design.appInfo.descriptions.empty());
    EXPECT_FLOAT_EQ(design.menu.switchSpeed, 2.0f);
}

}  // namespace
