// The composition root's lifecycle: the setters, the services' wiring, start, quit, restart and teardown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Application.h"
#include "Engine/Component.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Platform/ClipboardShareService.h"
#include "Platform/LinkOpener.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/RecordingAudioManager.h"
#include "Platform/ScriptedAdvertService.h"
#include "Platform/StoredLocalNotifications.h"
#include "Save/SaveSystem.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/SceneIndex.h"
#include "Scenes/SceneSetup.h"
#include "Session/GameSession.h"
#include "Sound/SoundController.h"

namespace {

// Records the application's hooks, and whether the store and the audio were still reachable at each.
class Witness : public Engine::Component {
public:
    // The list is held by reference, so it must outlive the component; as a fixture member it
    // does, since a session local to a test is destroyed before the fixture. The two pointers are
    // only compared, not followed.
    Witness(std::vector<std::string>& calls, Platform::KeyValueStore* store, Platform::AudioManager* audio)
        : _calls(calls), _store(store), _audio(audio) {}
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        // The statics are compared with the pointers given at construction. A hook that runs after
        // either one was cleared or changed records, say, "quit (services gone)", and the exact
        // list a test expects no longer matches.
        const bool reachable = Save::SaveSystem::Store() == _store && Sound::SoundController::Audio() == _audio;
        _calls.push_back(std::string(what) + (reachable ? "" : " (services gone)"));
    }
    std::vector<std::string>& _calls;
    Platform::KeyValueStore* _store;
    Platform::AudioManager* _audio;
};

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), nlohmann::json::object(), design, error));
    }

    std::unique_ptr<Session::GameSession> makeSession() {
        auto owned = std::make_unique<Platform::MemoryKeyValueStore>();
        // Taken before the ownership moves into the parts, so a test can compare and fill the
        // store that the session holds. Each new session gets a store of its own, and this pointer
        // follows the latest.
        store = owned.get();
        store->setBool("FirstMode", false);
        Session::FrontendParts parts;
        parts.store = std::move(owned);
        parts.audio = &audio;
        parts.adverts = &adverts;
        parts.links = &links;
        parts.clipboard = [this](std::string_view text) {
            clipboard = std::string(text);
            return true;
        };
        parts.clock = [this] { return now; };
        // Read when the session is built: a test that wants its own sheet sets the pointer before
        // calling makeSession, and null leaves the session on its own share service.
        parts.share = sheetForNextSession;
        return std::make_unique<Session::GameSession>(design, std::move(parts));
    }

    void watch(Session::GameSession& session) {
        // Needs a started session, as the node goes into the scene now open. It dies with that
        // application, so a restarted game has to be watched again.
        session.app().scene().createNode("Witness").addComponent<Witness>(calls, store, &audio);
    }

    Engine::LogCapture log;
    Scenes::GameDesign design;
    Platform::MemoryKeyValueStore* store = nullptr;
    Platform::RecordingAudioManager audio;
    Platform::ScriptedAdvertService adverts;
    Platform::RecordingLinkOpener links;
    std::string clipboard;
    long long now = 1000;
    Platform::ShareService* sheetForNextSession = nullptr;
    std::vector<std::string> calls;
};

TEST_F(GameSessionTest, TheSettersPointHereForTheSessionsLifeOnly) {
    auto session = makeSession();
    EXPECT_EQ(Save::SaveSystem::Store(), store);
    EXPECT_EQ(Sound::SoundController::Audio(), &audio);
    session.reset();
    EXPECT_EQ(Save::SaveSystem::Store(), nullptr);
    EXPECT_EQ(Sound::SoundController::Audio(), nullptr);

    // A setter that something else took over in the meantime is left to it.
    Platform::MemoryKeyValueStore other;
    session = makeSession();
    Save::SaveSystem::SetStore(&other);
    session.reset();
    EXPECT_EQ(Save::SaveSystem::Store(), &other);
    // The static pointer would otherwise outlive the local store it points to and reach into the
    // next test.
    Save::SaveSystem::SetStore(nullptr);
}

TEST_F(GameSessionTest, StartOpensTheLoadingSceneAndOnlyStepsMoveIt) {
    auto session = makeSession();
    EXPECT_FALSE(session->isRunning());
    session->step(1.0f / 60.0f);  // nothing runs: nothing happens
    session->start(7, 1080, 1920);
    ASSERT_TRUE(session->isRunning());
    EXPECT_EQ(session->app().scenes().activeSceneIndex(), Scenes::LoadingSceneIndex);
    EXPECT_EQ(session->app().camera().pixelWidth(), 1080);
    EXPECT_EQ(session->app().camera().pixelHeight(), 1920);
    Engine::Application* first = &session->app();
    session->start(8, 1080, 1920);  // a second start while one runs changes nothing
    EXPECT_EQ(&session->app(), first);
    // At most 120 steps of 1/60 s, two seconds of game time, so a loading scene that never ends
    // fails the check below instead of hanging the run.
    for (int i = 0; i < 120 && session->app().scenes().activeSceneIndex() == Scenes::LoadingSceneIndex; ++i)
        session->step(1.0f / 60.0f);
    EXPECT_NE(session->app().scenes().activeSceneIndex(), Scenes::LoadingSceneIndex);
}

TEST_F(GameSessionTest, QuitIsHeardWhileTheServicesStandAndARestartUsesTheSameStore) {
    auto session = makeSession();
    session->start(1, 1080, 1920);
    watch(*session);
    session->pause(true);
    session->pause(false);
    session->quit();
    EXPECT_FALSE(session->isRunning());
    // No entry carries the suffix, so pause, resume, quit and destroy each ran with the store and
    // the audio still set. Quit comes before destroy: the components hear it before their nodes
    // go.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume", "quit", "destroy"}));

    store->setInt("Restarted", 1);
    session->start(1, 1080, 1920);
    ASSERT_TRUE(session->isRunning());
    EXPECT_EQ(&session->store(), store);
    EXPECT_EQ(session->store().getInt("Restarted", 0), 1);

    // Ending the session with a game running ends it without a quit, before the services go.
    calls.clear();
    watch(*session);
    session.reset();
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy"}));
}

TEST_F(GameSessionTest, TheServicesReachTheFrontendsClipboardAndClock) {
    auto session = makeSession();
    // No game is started here: the services belong to the session and work without one. Only the
    // text reaches the clipboard, not the second argument.
    session->share().shareText("my score", "Pipfold");
    EXPECT_EQ(clipboard, "my score");
    // The delay's middle field counts minutes: with the clock at 1000 the notification is due at
    // 1000 + 60 = 1060.
    session->notifications().schedule(Platform::NotificationDelay{0, 1, 0}, Platform::NotificationContent{},
                                      Platform::RepeatInterval::NONE);
    ASSERT_TRUE(session->notifications().pending().has_value());
    EXPECT_EQ(session->notifications().pending()->dueAt, now + 60);
}

TEST_F(GameSessionTest, AFrontendsShareSheetTakesThePlaceOfTheClipboardShare) {
    auto session = makeSession();
    session->start(1, 1080, 1920);
    EXPECT_EQ(session->scenes().services().share, &session->share());
    // Ended explicitly, since assigning the new session straight away would build it while the old
    // one still stood.
    session.reset();

    Platform::ClipboardShareService sheet;
    sheetForNextSession = &sheet;
    session = makeSession();
    session->start(1, 1080, 1920);
    EXPECT_EQ(session->scenes().services().share, &sheet);
}

}  // namespace
