// The mode chooser of the game scene: the tutorial on the very first start, the game otherwise.
#include "Game/LoadingManager.h"

#include "BaseSO/BoolValue.h"
#include "BaseSO/IntValue.h"
#include "Engine/Node.h"
#include "Save/SaveSystem.h"
#include "Vocabulary/MaskPanelChannels.h"

namespace Game {

LoadingManager::LoadingManager(Design design)
    : _demoMode(design._demoMode), _maskIndex(design._maskIndex), _manager(design._manager),
      _demoManager(design._demoManager) {}

void LoadingManager::awake() {
    if (Save::SaveSystem::IsFirstMode()) {
        if (Engine::Node* demo = _demoManager.get()) {
            // The flag is cleared only when the tutorial is finished: one cut short is offered again.
            _demoMode->Value = true;
            _maskIndex->SetValue(0);
            demo->setActive(true);
            return;
        }
        Save::SaveSystem::SaveFirstMode(false);  // this design has no tutorial to offer
    }
    _demoMode->Value = false;
    ActiveGameMode();
}

void LoadingManager::onEnable() {
    subscribe(Demo::MaskPanelChannels::DemoGameCompleted, this, &LoadingManager::DemoGameCompletedHandler);
}

void LoadingManager::DemoGameCompletedHandler() {
    Save::SaveSystem::SaveFirstMode(false);
    ActiveGameMode();
}

void LoadingManager::ActiveGameMode() {
    if (Engine::Node* demo = _demoManager.get()) demo->destroy();
    if (Engine::Node* manager = _manager.get()) manager->setActive(true);
}

}  // namespace Game
