// "How to play": the tutorial played again from the menu, and the game in progress given back after it.
#include "Scenes/TutorialReplay.h"

#include "BaseSO/BoolValue.h"
#include "Demo/UI/MaskPanelController.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Save/AbandonedGame.h"
#include "Save/SaveSystem.h"
#include "Scenes/SceneIndex.h"

namespace Scenes {

void StartTutorialReplay(Engine::Application& app) {
    // The tutorial saves its own board as the game: the game in progress waits under its own key.
    Save::AbandonedGame::KeepStoredGame(Save::AbandonedGame::BeforeTutorialKey);
    Save::SaveSystem::SaveFirstMode(true);
    app.scenes().loadScene(GameSceneIndex);
}

void TutorialReplayEnd::onEnable() {
    subscribe(Demo::MaskPanelController::DemoGameCompleted, this, &TutorialReplayEnd::CompletedHandler);
}

void TutorialReplayEnd::start() {
    if (_demoMode == nullptr || !_demoMode->Value) GiveBack();
}

// The completion is heard by the mode chooser too, which records the tutorial as done; the scene opens
// again only on the next frame, once every hearer has had its turn.
void TutorialReplayEnd::CompletedHandler() { _giveBackNextFrame = true; }

void TutorialReplayEnd::update() {
    if (!_giveBackNextFrame) return;
    _giveBackNextFrame = false;
    GiveBack();
}

void TutorialReplayEnd::GiveBack() {
    if (!Save::AbandonedGame::RestoreAsStoredGame(Save::AbandonedGame::BeforeTutorialKey)) return;
    app().scenes().loadScene(GameSceneIndex);
}

void BuildTutorialReplayEnd(Engine::Scene& scene, const BaseSO::BoolValue* demoMode) {
    scene.createNode("TutorialReplayEnd").addComponent<TutorialReplayEnd>(demoMode);
}

}  // namespace Scenes
