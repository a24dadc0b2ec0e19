// The headless frontend: the game on a fixed clock, with touches given at world positions and scripted services.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Math.h"
#include "Platform/LinkOpener.h"
#include "Platform/RecordingAudioManager.h"
#include "Platform/ScriptedAdvertService.h"
#include "Session/GameSession.h"

namespace Frontends::Headless {

/// How a headless run is set up.
struct HeadlessOptions {
    /// The folder of the SQLite store; empty: a new temporary folder, removed when the frontend ends.
    std::string dataDir;
    /// The seed of the engine's random source.
    std::uint64_t seed = 1;
    /// Design values laid over the embedded design data ({"board": {"cols": 7}}).
    nlohmann::json designOverrides = nlohmann::json::object();
};

/// Runs the game as a phone would, without a screen: every frame lasts exactly `FrameTime`, the
/// first finger is given at world positions and reaches the engine as screen pixels through the
/// camera (so the game converts it back as it would a real touch), sounds go to a recording audio
/// manager, adverts to a scripted service, and the save store is SQLite in a folder.
///
/// The game itself is a `Session::GameSession` made by `prepare`. Between `start` and `quit` one
/// application runs (one process of the real game); `quit` ends it as the platform would
/// (application quit, then everything goes), and a later `start` begins a new run on the same store
/// with fresh shared assets. The store stays open in between, so that a script can change it while
/// no game runs.
class HeadlessFrontend {
public:
    /// Seconds of game time per frame.
    static constexpr float FrameTime = 1.0f / 60.0f;

    explicit HeadlessFrontend(HeadlessOptions options);
    ~HeadlessFrontend();
    HeadlessFrontend(const HeadlessFrontend&) = delete;
    HeadlessFrontend& operator=(const HeadlessFrontend&) = delete;

    /// Reads the design data and opens the store; false with a one-line reason.
    bool prepare(std::string& error);

    /// Starts the application on its loading scene (the first frame is not run yet).
    void start();
    /// Quits the running application (components hear the quit) and ends it; nothing when none runs.
    void quit();
    /// Whether an application is running.
    bool isRunning() const { return _session && _session->isRunning(); }

    /// Runs one frame.
    void step();
    /// Runs `frames` frames.
    void steps(int frames);

    /// The first finger goes down at a world position (reported in the next frame).
    void fingerDown(Engine::Vector2 world);
    /// The first finger moves to a world position.
    void fingerMove(Engine::Vector2 world);
    /// The first finger is lifted where it is.
    void fingerUp();
    /// The system takes the first finger away.
    void fingerCancel();
    /// The first finger's world position (as last given).
    Engine::Vector2 fingerPosition() const { return _finger; }
    /// The back key goes down (seen by the next frame).
    void pressBackKey();
    /// The application is paused (true) or resumed (false) by the platform.
    void pause(bool paused);

    Engine::Application& app() { return _session->app(); }
    Scenes::GameAssets& assets() { return _session->assets(); }
    const Scenes::SceneSetup& scenes() const { return _session->scenes(); }
    const Scenes::GameDesign& design() const { return _session->design(); }
    Platform::ScriptedAdvertService& adverts() { return _adverts; }
    Platform::RecordingAudioManager& audio() { return _audio; }
    Platform::KeyValueStore& store() { return _session->store(); }
    /// The menu's outward services (made by `prepare`): leaderboard, clipboard share, links, reminders.
    Platform::LocalGameServices& gameServices() { return _session->gameServices(); }
    Platform::ClipboardShareService& share() { return _session->share(); }
    Platform::RecordingLinkOpener& links() { return _links; }
    Platform::StoredLocalNotifications& notifications() { return _session->notifications(); }
    /// The reminders' clock: a fixed day plus the game seconds run, so every run is repeatable.
    long long clockSeconds() const;
    /// Moves the wall clock on by `seconds` (the game's own time does not move).
    void advanceClock(long long seconds);
    /// Game seconds since the first start.
    double gameSeconds() const { return _frames * static_cast<double>(FrameTime); }
    /// Frames run since the first start.
    std::int64_t frames() const { return _frames; }

private:
    Engine::Vector2 toScreen(Engine::Vector2 world);

    HeadlessOptions _options;
    std::string _storeFolder;
    bool _ownsStoreFolder = false;
    Platform::RecordingAudioManager _audio;
    Platform::ScriptedAdvertService _adverts;
    Platform::RecordingLinkOpener _links;
    // Last, so that it goes first: the game reaches the services above until it ends.
    std::unique_ptr<Session::GameSession> _session;
    bool _fingerDown = false;
    Engine::Vector2 _finger;
    std::int64_t _frames = 0;
    long long _clockAhead = 0;
};

}  // namespace Frontends::Headless
