// The game's board cells.
#include "Cell/CellController.h"

#include <vector>

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceCollectController.h"
#include "Dice/DiceData.h"
#include "Dice/DiceDropController.h"
#include "Dice/DiceMovementController.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Vocabulary/ManagerChannels.h"
#include "Vocabulary/Tags.h"

namespace Cell {

CellController::CellController(Design design)
    : BaseCellController(design), _diceParentTr(design._diceParentTr), _tags(design._tags),
      _diceData(design._diceData) {}

void CellController::onEnable() {
    subscribe(Game::ManagerChannels::GameClearStarted, this, &CellController::SetActiveAllColliderHandler);
    subscribe(Dice::AbstractBaseDiceSpawnController::DiceLoaded, this, &CellController::DeActiveColliderHandle);
    subscribe(Dice::DiceDropController::DiceInserted, this, &CellController::DeActiveColliderHandle);
    subscribe(Dice::DiceCollectController::DiceCollectCompleted, this, &CellController::ActiveColliderHandle);
    subscribe(Dice::DiceCollectController::NewDiceCreated, this, &CellController::DeActiveColliderHandle);
    subscribe(Dice::DiceMovementController::DiceCollisionEnter, this, &CellController::ActiveHintHandle);
    subscribe(Dice::DiceMovementController::DiceCollisionExit, this, &CellController::DeActiveHintHandle);
}

void CellController::SetActiveAllCollider() {
    for (Engine::Node* cell : app().findAllWithTag(_tags->Cell())) SetNodeCollider(cell->ref(), true);

    // Only the dice that are out on the board count: a die parked in the node pool keeps its parent
    // but is inactive, and must not close the cell it was last seen over.
    std::vector<Engine::NodeRef> dice;
    if (const Engine::Node* parent = _diceParentTr.get())
        for (const Engine::Node* die : parent->children())
            if (die->isActiveInHierarchy()) dice.push_back(die->ref());

    for (const Engine::NodeRef& cell : _diceData->GetMatchTransformList(dice)) SetNodeCollider(cell, false);
}

}  // namespace Cell
