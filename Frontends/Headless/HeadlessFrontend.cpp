// The headless frontend: the game on a fixed clock, with touches given at world positions and scripted services.
#include "Frontends/Headless/HeadlessFrontend.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Engine/Application.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "Session/DesignData.h"

namespace Frontends::Headless {

namespace {
// One id for down, move, up and cancel, so that they all address the same touch.
constexpr int kFinger = 0;
}

HeadlessFrontend::HeadlessFrontend(HeadlessOptions options) : _options(std::move(options)) {}

// The session goes first: it holds the store opened in the folder and plain pointers to this
// object's services. Only a folder made by prepare() is deleted; one given as dataDir stays.
HeadlessFrontend::~HeadlessFrontend() {
    _session.reset();
    if (_ownsStoreFolder) {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(_storeFolder, ignored);
    }
}

// Must succeed before start(), which uses _session unchecked. On failure it returns false with
// `error` set and creates no session.
bool HeadlessFrontend::prepare(std::string& error) {
    Scenes::GameDesign design;
    Session::DesignSource source;
    source.overrides = _options.designOverrides;
    if (!Session::ReadGameDesign(source, design, error)) return false;
    if (_options.dataDir.empty()) {
        // mkdtemp replaces the X's in place, so the pattern must be a writable string; afterwards
        // it holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "pipfold-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a temporary folder for the save store";
            return false;
        }
        _storeFolder = pattern;
        _ownsStoreFolder = true;
    } else {
        _storeFolder = _options.dataDir;
    }
    Session::FrontendParts parts;
    parts.store = std::make_unique<Platform::SqliteKeyValueStore>(_storeFolder);
    parts.audio = &_audio;
    parts.adverts = &_adverts;
    parts.links = &_links;
    parts.clipboard = [](std::string_view) { return true; };
    parts.clock = [this] { return clockSeconds(); };
    // Plays the desktop game: the menu offers to quit, which a script sees as a quit request.
    parts.canQuit = true;
    _session = std::make_unique<Session::GameSession>(std::move(design), std::move(parts));
    return true;
}

long long HeadlessFrontend::clockSeconds() const {
    // 2026-01-01 00:00 UTC: any fixed day serves, so that the reminders' times repeat run after run.
    constexpr long long day = 1767225600;
    // The cast drops the fraction: after advanceClock(3600) and 2.9 seconds of game time this
    // gives day + 3602.
    return day + _clockAhead + static_cast<long long>(gameSeconds());
}

// Adds up over calls and moves only this clock; no frame is stepped.
void HeadlessFrontend::advanceClock(long long seconds) { _clockAhead += seconds; }

void HeadlessFrontend::start() {
    if (isRunning()) return;
    _fingerDown = false;
    const Scenes::LayoutDesign& layout = _session->design().layout;
    _session->start(_options.seed, layout.screenWidth, layout.screenHeight);
}

void HeadlessFrontend::quit() {
    if (!isRunning()) return;
    _session->quit();
    _adverts.reset();
    _fingerDown = false;
}

void HeadlessFrontend::step() {
    if (!isRunning()) return;
    _session->step(FrameTime);
    ++_frames;
}

void HeadlessFrontend::steps(int frames) {
    // Running is tested before each frame because a step may end the game: if the third of 10
    // does, _frames grows by 3.
    for (int i = 0; i < frames && isRunning(); ++i) step();
}

Engine::Vector2 HeadlessFrontend::toScreen(Engine::Vector2 world) {
    // Touches are taken to lie on the world plane z = 0.
    const Engine::Vector3 screen = app().camera().worldToScreen({world.x, world.y, 0.0f});
    return {screen.x, screen.y};
}

void HeadlessFrontend::fingerDown(Engine::Vector2 world) {
    if (!isRunning()) return;
    _finger = world;
    _fingerDown = true;
    app().input().fingerDown(kFinger, toScreen(world));
}

void HeadlessFrontend::fingerMove(Engine::Vector2 world) {
    if (!isRunning() || !_fingerDown) return;
    _finger = world;
    app().input().fingerMove(kFinger, toScreen(world));
}

void HeadlessFrontend::fingerUp() {
    if (!isRunning() || !_fingerDown) return;
    _fingerDown = false;
    // Releases at the last position given, converted again with the camera as it is now.
    app().input().fingerUp(kFinger, toScreen(_finger));
}

void HeadlessFrontend::fingerCancel() {
    if (!isRunning() || !_fingerDown) return;
    _fingerDown = false;
    app().input().fingerCancel(kFinger);
}

void HeadlessFrontend::pressBackKey() {
    if (isRunning()) app().input().pressBackKey();
}

void HeadlessFrontend::pause(bool paused) {
    // Needs only a prepared session, not a running one.
    if (_session) _session->pause(paused);
}

}  // namespace Frontends::Headless
