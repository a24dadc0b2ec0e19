// Single-instance registration of the sound controller and its instance getter.
#include <gtest/gtest.h>

#include "Engine/Component.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "SoundFixture.h"

namespace {

using Sound::SoundController;

class SingletonTest : public SoundTest::SoundFixture {};

TEST_F(SingletonTest, TheGetterMakesANodeNamedAfterTheTypeWhenNoneExists) {
    EXPECT_FALSE(SoundController::isInstanceAlive());
    EXPECT_FALSE(SoundController::isInstanceAlive());  // asking never creates one
    EXPECT_EQ(app.scene().nodeCount(), 0);

    SoundController* made = SoundController::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->node().name(), "Sound::SoundController");
    EXPECT_FALSE(made->keepAlive);
    EXPECT_TRUE(made->IsSoundOn());
    EXPECT_TRUE(made->IsMusicOn());
    EXPECT_TRUE(SoundController::isInstanceAlive());
    EXPECT_EQ(SoundController::instance(), made);
    EXPECT_EQ(app.scene().nodeCount(), 1);
}

TEST_F(SingletonTest, ASecondCopyDestroysItsOwnNodeAndTheFirstStays) {
    Engine::Node& first = app.createNode("First");
    first.addComponent<SoundController>().keepAlive = true;
    Engine::Node& second = app.createNode("Second");
    const Engine::NodeRef secondRef = second.ref();
    second.addComponent<SoundController>();  // awoken at once: the first is already registered

    EXPECT_FALSE(secondRef);
    ASSERT_TRUE(SoundController::isInstanceAlive());
    EXPECT_EQ(&SoundController::instance()->node(), &first);
}

TEST_F(SingletonTest, ADestroyedInstanceIsNoLongerAliveAndTheGetterFindsTheNextActiveOne) {
    Engine::Node& first = app.createNode("First");
    first.addComponent<SoundController>();
    first.destroy();
    EXPECT_FALSE(SoundController::isInstanceAlive());

    Engine::Node& second = app.createNode("Second");
    second.addComponent<SoundController>();
    EXPECT_EQ(&SoundController::instance()->node(), &second);
    frame();  // memory of the destroyed one is freed: the check must not touch it
    EXPECT_TRUE(SoundController::isInstanceAlive());
}

TEST_F(SingletonTest, AControllerOnAnInactiveNodeIsNotFoundAndDestroysItselfWhenActivated) {
    Engine::Node& hidden = app.createNode("Hidden");
    hidden.setActive(false);
    hidden.addComponent<SoundController>();
    const Engine::NodeRef hiddenRef = hidden.ref();

    SoundController* made = SoundController::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(&made->node(), &hidden);
    EXPECT_EQ(made->node().name(), "Sound::SoundController");

    hidden.setActive(true);
    EXPECT_FALSE(hiddenRef);
    EXPECT_EQ(SoundController::instance(), made);
}

// Asks for the instance in its own awake, as a component of the scene might.
class AsksForTheSoundInAwake : public Engine::Component {
public:
    void awake() override { found = SoundController::instance(); }
    SoundController* found = nullptr;
};

TEST_F(SingletonTest, AControllerFoundByTheGetterBeforeItsAwakeKeepsItsNode) {
    // The asking node comes first, so its awake runs before the controller's: the getter finds the
    // controller in the scene and registers it, and the controller's own registration must then see
    // itself, not a rival.
    app.scenes().registerScene(0, "Scene", [](Engine::Scene& scene) {
        scene.createNode("Asker").addComponent<AsksForTheSoundInAwake>();
        scene.createNode("Sound").addComponent<SoundController>();
    });
    ASSERT_TRUE(app.scenes().loadScene(0));

    Engine::Node* sound = app.find("Sound");
    ASSERT_NE(sound, nullptr);
    SoundController* controller = sound->getComponent<SoundController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(app.find("Asker")->getComponent<AsksForTheSoundInAwake>()->found, controller);
    EXPECT_EQ(SoundController::instance(), controller);
    EXPECT_EQ(app.find("Sound::SoundController"), nullptr);
}

TEST_F(SingletonTest, EachSceneLoadBringsItsOwnControllerThatReadsTheSettingsAgain) {
    // Nodes do not outlive their scene here, so the next scene's controller takes over; the music
    // player's state lives in the audio manager and the switches in the store.
    app.scenes().registerScene(1, "Menu", [](Engine::Scene& scene) {
        scene.createNode("Sound").addComponent<SoundController>().keepAlive = true;
    });
    app.scenes().registerScene(2, "Game", [](Engine::Scene& scene) {
        scene.createNode("Sound").addComponent<SoundController>().keepAlive = true;
    });
    ASSERT_TRUE(app.scenes().loadScene(1));
    frame();
    SoundController* menuController = SoundController::instance();
    Save::PlayerSettings musicOff = Save::PlayerOptions::Current();
    musicOff.music = false;
    Save::PlayerOptions::Write(musicOff);
    EXPECT_FALSE(menuController->IsMusicOn()) << "the controller follows the settings";

    ASSERT_TRUE(app.scenes().loadScene(2));
    frame();
    ASSERT_TRUE(SoundController::isInstanceAlive());
    SoundController* gameController = SoundController::instance();
    EXPECT_EQ(&gameController->node(), app.find("Sound"));
    EXPECT_FALSE(gameController->IsMusicOn());
    EXPECT_EQ(audio.playlistState(), Platform::PlaylistState::PAUSED);
    EXPECT_EQ(audio.restartCount(), 1);
}

}  // namespace
