// The composition root: the store, the services, the shared assets, the scenes and the application, built and torn down
// in one place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "Platform/ClipboardShareService.h"
#include "Scenes/GameDesign.h"

namespace Engine {
class Application;
}
namespace Platform {
class AdvertService;
class AudioManager;
class KeyValueStore;
class LinkOpener;
class LocalGameServices;
class ShareService;
class StoredLocalNotifications;
}  // namespace Platform
namespace Scenes {
struct GameAssets;
class SceneSetup;
}  // namespace Scenes

namespace Session {

/// What differs from one frontend to the next; everything else the session builds itself. The
/// pointed-to services must outlive the session.
struct FrontendParts {
    /// The save store (SQLite in a folder on desktop, localStorage in a browser); the session keeps it.
    std::unique_ptr<Platform::KeyValueStore> store;
    /// Where the game's sounds go.
    Platform::AudioManager* audio = nullptr;
    /// The banner, interstitial and rewarded adverts.
    Platform::AdvertService* adverts = nullptr;
    /// Opens the store and web pages the menu links to.
    Platform::LinkOpener* links = nullptr;
    /// Takes a shared text and says whether it kept it (empty: there is no clipboard).
    std::function<bool(std::string_view)> clipboard;
    /// The platform's share sheet, where it has one; none: the session's clipboard share with its toast.
    Platform::ShareService* share = nullptr;
    /// Wall-clock seconds since the epoch, for the reminders' schedule.
    std::function<long long()> clock;
    /// Whether the game may end the application itself (a desktop window may; a browser tab may not).
    bool canQuit = false;
};

/// One game on one device: the same pieces in the same order for every frontend.
///
/// Lifecycle (each step undone in reverse by the one that mirrors it):
///   1. construction: the store, then the save system's and the sound controller's static setters,
///      then the game services (leaderboard), the clipboard share and the stored notifications;
///   2. `start`: the player's settings loaded from the store, the shared assets, the scene builder, the application
///   (its camera given the screen
///      size), the scenes registered, the loading scene loaded; no frame has run yet;
///   3. `step`, once per frame, as often as the frontend likes: the caller pushes time in and nothing
///      loops here;
///   4. `quit`: the application hears the quit (the game saves), then the application, the scene
///      builder and the assets go, in that order; a later `start` begins a new run on the same store;
///   5. destruction: a running application ends without hearing a quit, then the notifications, the
///      share, the game services, the setters (only where they still point here) and the store go.
class GameSession {
public:
    GameSession(Scenes::GameDesign design, FrontendParts parts);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Builds and opens the application on its loading scene, for a screen of this many pixels;
    /// nothing when one runs already.
    void start(std::uint64_t seed, int screenWidth, int screenHeight);
    /// The application hears the quit and ends; nothing when none runs.
    void quit();
    /// Whether an application is running (between `start` and `quit`).
    bool isRunning() const { return _app != nullptr; }

    /// Runs one frame of `seconds` of game time; nothing when no application runs.
    void step(float seconds);
    /// Seconds of game time from the last step until the game would act on time passing with no input
    /// meanwhile (Engine::Application::secondsUntilDue); Engine::kNeverDue when no application runs.
    double secondsUntilDue() const;
    /// The platform pauses (true) or resumes (false) the application; nothing when none runs.
    void pause(bool paused);

    /// The running application (only while `isRunning`).
    Engine::Application& app() { return *_app; }
    /// The shared assets of the running application (only while `isRunning`).
    Scenes::GameAssets& assets() { return *_assets; }
    /// The scene builder of the running application (only while `isRunning`).
    const Scenes::SceneSetup& scenes() const { return *_scenes; }
    const Scenes::GameDesign& design() const { return _design; }
    Platform::KeyValueStore& store() { return *_store; }
    Platform::LocalGameServices& gameServices() { return *_gameServices; }
    Platform::ClipboardShareService& share() { return _share; }
    Platform::StoredLocalNotifications& notifications() { return *_notifications; }

private:
    void end();

    Scenes::GameDesign _design;
    std::unique_ptr<Platform::KeyValueStore> _store;
    Platform::AudioManager* _audio;
    Platform::AdvertService* _adverts;
    Platform::LinkOpener* _links;
    Platform::ShareService* _shareSheet;
    std::unique_ptr<Platform::LocalGameServices> _gameServices;
    Platform::ClipboardShareService _share;
    std::unique_ptr<Platform::StoredLocalNotifications> _notifications;
    std::function<long long()> _clock;
    bool _canQuit = false;
    std::unique_ptr<Scenes::GameAssets> _assets;
    std::unique_ptr<Scenes::SceneSetup> _scenes;
    std::unique_ptr<Engine::Application> _app;
};

}  // namespace Session
