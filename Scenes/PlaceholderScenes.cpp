// Stand-ins for the loading and menu scenes' components until their own screens are built.
#include "Scenes/PlaceholderScenes.h"

#include <string>

#include "Engine/Application.h"
#include "Engine/TextLabel.h"
#include "Save/SaveSystem.h"
#include "Scenes/SceneIndex.h"

namespace Scenes {

void PlaceholderLoading::start() { startRoutine(Load()); }

Engine::Routine PlaceholderLoading::Load() {
    co_await Engine::NextFrame();
    int last = Save::SaveSystem::LoadLastScene();
    // Only the menu and the game are ever stored; anything else (a store from another build, or this
    // very scene, which would reload itself for ever) opens the game scene.
    if (last != MenuSceneIndex && last != GameSceneIndex) last = GameSceneIndex;
    _asyncOperation = app().scenes().loadSceneAsync(last);
    if (!_asyncOperation) co_return;
    _asyncOperation->setAllowSceneActivation(false);
    while (!_asyncOperation->isDone()) {
        if (_asyncOperation->progress() >= 0.9f) _asyncOperation->setAllowSceneActivation(true);
        co_await Engine::NextFrame();
    }
}

void PlaceholderMenu::start() {
    if (_bestScoreText != nullptr) _bestScoreText->setText(std::to_string(Save::SaveSystem::LoadBestScore()));
    Save::SaveSystem::SaveActiveScene(app().scenes().activeSceneIndex());
}

void PlaceholderMenu::onPointerClick() { app().scenes().loadScene(GameSceneName); }

}  // namespace Scenes
