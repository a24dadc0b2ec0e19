// The tutorial's board cells.
#include "Demo/Cell/DemoCellController.h"

#include "Demo/UI/MaskPanelController.h"
#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceCollectController.h"
#include "Dice/DiceData.h"
#include "Dice/DiceDropController.h"
#include "Dice/DiceMovementController.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "UI/Tags.h"

namespace Demo {

DemoCellController::DemoCellController(Design design)
    : BaseCellController(design), _tags(design._tags), _diceData(design._diceData) {}

void DemoCellController::onEnable() {
    Dice::AbstractBaseDiceSpawnController::DiceLoaded.add(this, &DemoCellController::DeActiveColliderHandle);
    Dice::DiceDropController::DiceInserted.add(this, &DemoCellController::DeActiveColliderHandle);
    Dice::DiceCollectController::DiceCollectCompleted.add(this, &DemoCellController::ActiveColliderHandle);
    Dice::DiceCollectController::NewDiceCreated.add(this, &DemoCellController::DeActiveColliderHandle);
    Dice::DiceMovementController::DiceCollisionEnter.add(this, &DemoCellController::ActiveHintHandle);
    Dice::DiceMovementController::DiceCollisionExit.add(this, &DemoCellController::DeActiveHintHandle);
    MaskPanelController::MaskActivated.add(this, &DemoCellController::DeActiveColliderHandler);
}

void DemoCellController::onDisable() {
    Dice::AbstractBaseDiceSpawnController::DiceLoaded.remove(this, &DemoCellController::DeActiveColliderHandle);
    Dice::DiceDropController::DiceInserted.remove(this, &DemoCellController::DeActiveColliderHandle);
    Dice::DiceCollectController::DiceCollectCompleted.remove(this, &DemoCellController::ActiveColliderHandle);
    Dice::DiceCollectController::NewDiceCreated.remove(this, &DemoCellController::DeActiveColliderHandle);
    Dice::DiceMovementController::DiceCollisionEnter.remove(this, &DemoCellController::ActiveHintHandle);
    Dice::DiceMovementController::DiceCollisionExit.remove(this, &DemoCellController::DeActiveHintHandle);
    MaskPanelController::MaskActivated.remove(this, &DemoCellController::DeActiveColliderHandler);
}

void DemoCellController::SetActiveAllCollider() {}

void DemoCellController::DeActiveColliderHandler(const std::vector<Engine::NodeRef>& maskList) {
    // The point query finds only enabled colliders, so every cell is opened before the cells under
    // the mask are looked up.
    const std::vector<Engine::Node*> cells = app().findAllWithTag(_tags->Cell());
    for (Engine::Node* cell : cells) SetNodeCollider(cell->ref(), true);
    const std::vector<Engine::NodeRef> open = _diceData->GetMatchTransformList(maskList);
    for (Engine::Node* cell : cells) SetNodeCollider(cell->ref(), false);
    for (const Engine::NodeRef& cell : open) SetNodeCollider(cell, true);
}

}  // namespace Demo
