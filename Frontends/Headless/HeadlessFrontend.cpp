// The headless frontend: the game on a fixed clock, with touches given at world positions and scripted services.
#include "Frontends/Headless/HeadlessFrontend.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Engine/Application.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "Save/SaveSystem.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/GameAssets.h"
#include "Scenes/SceneIndex.h"
#include "Scenes/SceneSetup.h"
#include "Sound/SoundController.h"

namespace Frontends::Headless {

namespace {
constexpr int kFinger = 0;
}

HeadlessFrontend::HeadlessFrontend(HeadlessOptions options) : _options(std::move(options)) {}

HeadlessFrontend::~HeadlessFrontend() {
    _app.reset();
    _scenes.reset();
    _assets.reset();
    if (Save::SaveSystem::Store() == _store.get()) Save::SaveSystem::SetStore(nullptr);
    if (Sound::SoundController::Audio() == &_audio) Sound::SoundController::SetAudioManager(nullptr);
    _store.reset();
    if (_ownsStoreFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(_storeFolder, ignored);
    }
}

bool HeadlessFrontend::prepare(std::string& error) {
    if (!Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), _options.designOverrides, _design, error))
        return false;
    if (_options.dataDir.empty()) {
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
    _store = std::make_unique<Platform::SqliteKeyValueStore>(_storeFolder);
    Save::SaveSystem::SetStore(_store.get());
    Sound::SoundController::SetAudioManager(&_audio);
    _gameServices = std::make_unique<Platform::LocalGameServices>(*_store);
    _share.setClipboard([](std::string_view) { return true; });
    _notifications = std::make_unique<Platform::StoredLocalNotifications>(*_store, [this] { return clockSeconds(); });
    return true;
}

long long HeadlessFrontend::clockSeconds() const {
    // 2026-01-01 00:00 UTC: any fixed day serves, so that the reminders' times repeat run after run.
    constexpr long long day = 1767225600;
    return day + static_cast<long long>(gameSeconds());
}

void HeadlessFrontend::start() {
    if (_app) return;
    _assets = std::make_unique<Scenes::GameAssets>(_design);
    _scenes = std::make_unique<Scenes::SceneSetup>(*_assets, _design, Scenes::Services{&_adverts, _gameServices.get(), &_share, &_links, _notifications.get()});
    _app = std::make_unique<Engine::Application>(_options.seed);
    _app->camera().setScreenSize(_design.layout.screenWidth, _design.layout.screenHeight);
    _scenes->registerScenes(*_app);
    _fingerDown = false;
    _app->scenes().loadScene(Scenes::LoadingSceneIndex);
}

void HeadlessFrontend::quit() {
    if (!_app) return;
    _app->quit();
    _app.reset();
    _scenes.reset();
    _assets.reset();
    _adverts.reset();
    _fingerDown = false;
}

void HeadlessFrontend::step() {
    if (!_app) return;
    _app->step(FrameTime);
    ++_frames;
}

void HeadlessFrontend::steps(int frames) {
    for (int i = 0; i < frames && _app; ++i) step();
}

Engine::Vector2 HeadlessFrontend::toScreen(Engine::Vector2 world) {
    const Engine::Vector3 screen = _app->camera().worldToScreen({world.x, world.y, 0.0f});
    return {screen.x, screen.y};
}

void HeadlessFrontend::fingerDown(Engine::Vector2 world) {
    if (!_app) return;
    _finger = world;
    _fingerDown = true;
    _app->input().fingerDown(kFinger, toScreen(world));
}

void HeadlessFrontend::fingerMove(Engine::Vector2 world) {
    if (!_app || !_fingerDown) return;
    _finger = world;
    _app->input().fingerMove(kFinger, toScreen(world));
}

void HeadlessFrontend::fingerUp() {
    if (!_app || !_fingerDown) return;
    _fingerDown = false;
    _app->input().fingerUp(kFinger, toScreen(_finger));
}

void HeadlessFrontend::fingerCancel() {
    if (!_app || !_fingerDown) return;
    _fingerDown = false;
    _app->input().fingerCancel(kFinger);
}

void HeadlessFrontend::pressBackKey() {
    if (_app) _app->input().pressBackKey();
}

void HeadlessFrontend::pause(bool paused) {
    if (_app) _app->pause(paused);
}

}  // namespace Frontends::Headless
