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
#include "Vocabulary/Tags.h"

namespace Demo {

// Limits the tutorial's drops to the cells a step marks: each mask shown resets every tagged
// cell's collider, and until the next mask the load, insert and merge events adjust single cells
// through the base class.
DemoCellController::DemoCellController(Design design)
    : BaseCellController(design), _tags(design._tags), _diceData(design._diceData) {}

void DemoCellController::onEnable() {
    // The base overloads this handler; the channel's argument types pick the index, list or merge
    // form.
    subscribe(Dice::AbstractBaseDiceSpawnController::DiceLoaded, this, &DemoCellController::DeActiveColliderHandle);
    subscribe(Dice::DiceDropController::DiceInserted, this, &DemoCellController::DeActiveColliderHandle);
    subscribe(Dice::DiceCollectController::DiceCollectCompleted, this, &DemoCellController::ActiveColliderHandle);
    subscribe(Dice::DiceCollectController::NewDiceCreated, this, &DemoCellController::DeActiveColliderHandle);
    subscribe(Dice::DiceMovementController::DiceCollisionEnter, this, &DemoCellController::ActiveHintHandle);
    subscribe(Dice::DiceMovementController::DiceCollisionExit, this, &DemoCellController::DeActiveHintHandle);
    subscribe(MaskPanelController::MaskActivated, this, &DemoCellController::DeActiveColliderHandler);
}

// Base start calls this, so colliders stay as the scene set them until a die loads or a mask
// arrives.
void DemoCellController::SetActiveAllCollider() {}

// Dice on the board are not consulted here: a marked cell opens even if occupied.
void DemoCellController::DeActiveColliderHandler(const std::vector<Engine::NodeRef>& maskList) {
    // The point query finds only enabled colliders, so every cell is opened before the cells under
    // the mask are looked up.
    const std::vector<Engine::Node*> cells = app().findAllWithTag(_tags->Cell());
    for (Engine::Node* cell : cells) SetNodeCollider(cell->ref(), true);
    const std::vector<Engine::NodeRef> open = _diceData->GetMatchTransformList(maskList);
    // The matches are already held, so closing every cell cannot lose them; a mask matching two
    // cells leaves just those two enabled.
    for (Engine::Node* cell : cells) SetNodeCollider(cell->ref(), false);
    for (const Engine::NodeRef& cell : open) SetNodeCollider(cell, true);
}

}  // namespace Demo
