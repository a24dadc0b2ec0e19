// The composition root: the store, the services, the shared assets, the scenes and the application, built and torn down
// in one place.
#include "Session/GameSession.h"

#include "Engine/Application.h"
#include "Engine/SceneManager.h"
#include "Platform/KeyValueStore.h"
#include "Platform/LocalGameServices.h"
#include "Platform/StoredLocalNotifications.h"
#include "Save/SaveSystem.h"
#include "Save/UnusableValues.h"
#include "Scenes/GameAssets.h"
#include "Scenes/SceneIndex.h"
#include "Scenes/SceneSetup.h"
#include "Sound/SoundController.h"

namespace Session {

GameSession::GameSession(Scenes::GameDesign design, FrontendParts parts)
    : _design(std::move(design)), _store(std::move(parts.store)), _audio(parts.audio), _adverts(parts.adverts),
      _links(parts.links), _shareSheet(parts.share) {
    Save::UnusableValues::SetClock(parts.clock);  // dates what the store's opening keeps aside
    Save::SaveSystem::SetStore(_store.get());
    Sound::SoundController::SetAudioManager(_audio);
    _gameServices = std::make_unique<Platform::LocalGameServices>(*_store);
    _share.setClipboard(std::move(parts.clipboard));
    _clock = parts.clock;
    _canQuit = parts.canQuit;
    _notifications = std::make_unique<Platform::StoredLocalNotifications>(*_store, std::move(parts.clock));
}

GameSession::~GameSession() {
    end();
    _notifications.reset();
    _gameServices.reset();
    if (Save::SaveSystem::Store() == _store.get()) {
        Save::SaveSystem::SetStore(nullptr);
        Save::UnusableValues::SetClock(nullptr);
    }
    if (_audio != nullptr && Sound::SoundController::Audio() == _audio)
        Sound::SoundController::SetAudioManager(nullptr);
    _store.reset();
}

void GameSession::start(std::uint64_t seed, int screenWidth, int screenHeight) {
    if (_app) return;
    _assets = std::make_unique<Scenes::GameAssets>(_design);
    // Built from `*_assets` and raw service pointers, so the assets must exist first. The
    // session's `_share` steps in only when the frontend gave no share sheet.
    _scenes = std::make_unique<Scenes::SceneSetup>(
        *_assets, _design,
        Scenes::Services{_adverts, _gameServices.get(), _shareSheet ? _shareSheet : &_share, _links,
                         _notifications.get(), _clock, _canQuit});
    _app = std::make_unique<Engine::Application>(seed);
    // The camera gets its size before the loading scene is loaded, so that nothing in that scene
    // meets a camera without one.
    _app->camera().setScreenSize(screenWidth, screenHeight);
    _scenes->registerScenes(*_app);
    _app->scenes().loadScene(Scenes::LoadingSceneIndex);
}

void GameSession::quit() {
    if (!_app) return;
    // The application hears the quit while its scenes, assets and store are all still there; `end`
    // then takes it down. The destructor calls `end` alone.
    _app->quit();
    end();
}

// The game goes first: its components point into the assets and may still reach the store and the
// audio as they end.
void GameSession::end() {
    _app.reset();
    _scenes.reset();
    _assets.reset();
}

void GameSession::step(float seconds) {
    if (_app) _app->step(seconds);
}

double GameSession::secondsUntilDue() const { return _app ? _app->secondsUntilDue() : Engine::kNeverDue; }

void GameSession::pause(bool paused) {
    if (_app) _app->pause(paused);
}

}  // namespace Session
