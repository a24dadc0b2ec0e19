// The mode chooser of the game scene: the tutorial on the very first start, the game otherwise.
#include "Game/LoadingManager.h"

#include "BaseSO/BoolValue.h"
#include "BaseSO/IntValue.h"
#include "Demo/UI/MaskPanelController.h"
#include "Engine/Node.h"
#include "Save/AbandonedGame.h"
#include "Save/SaveSystem.h"

namespace Game {

LoadingManager::LoadingManager(Design design)
    : _demoMode(design._demoMode), _maskIndex(design._maskIndex), _manager(design._manager),
      _demoManager(design._demoManager) {}

void LoadingManager::awake() {
    if (Save::SaveSystem::IsFirstMode()) {
        // Stored at once: a tutorial cut short is not offered again, and the board it saved on the
        // way out is the game the next start restores.
        Save::SaveSystem::SaveFirstMode(false);
        if (Engine::Node* demo = _demoManager.get()) {
            _demoMode->Value = true;
            _maskIndex->SetValue(0);
            demo->setActive(true);
            return;
        }
    }
    // A "How to play" replay cut short left the player's own game waiting aside: that game goes on,
    // not the replay's practice board.
    Save::AbandonedGame::RestoreAsStoredGame(Save::AbandonedGame::BeforeTutorialKey);
    _demoMode->Value = false;
    ActiveGameMode();
}

void LoadingManager::onEnable() {
    subscribe(Demo::MaskPanelController::DemoGameCompleted, this, &LoadingManager::DemoGameCompletedHandler);
}

void LoadingManager::DemoGameCompletedHandler() { ActiveGameMode(); }

void LoadingManager::ActiveGameMode() {
    if (Engine::Node* demo = _demoManager.get()) demo->destroy();
    if (Engine::Node* manager = _manager.get()) manager->setActive(true);
}

}  // namespace Game
