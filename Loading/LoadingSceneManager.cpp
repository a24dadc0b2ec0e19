// The loading scene: reopens, in the background, the scene the player was last in.
#include "Loading/LoadingSceneManager.h"

#include "Engine/Application.h"
#include "Engine/SceneManager.h"
#include "Save/SaveSystem.h"

namespace Loading {

void LoadingSceneManager::start() { startRoutine(Load()); }

Engine::Routine LoadingSceneManager::Load() {
    co_await Engine::NextFrame();
    int last = Save::SaveSystem::LoadLastScene();
    // Only the menu and the game are ever stored; anything else (a store from another build, or this
    // very scene, which would reload itself for ever) opens the game scene.
    if (last != MenuSceneIndex && last != GameSceneIndex) last = GameSceneIndex;
    asyncOperation = app().scenes().loadSceneAsync(last);
    if (!asyncOperation) co_return;
    asyncOperation->setAllowSceneActivation(false);
    while (!asyncOperation->isDone()) {
        if (asyncOperation->progress() >= 0.9f) asyncOperation->setAllowSceneActivation(true);
        co_await Engine::NextFrame();
    }
}

}  // namespace Loading
