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
#include "Game/Manager.h"
#include "UI/Tags.h"

namespace Cell {

CellController::CellController(Design design)
    : BaseCellController(design), _diceParentTr(design._diceParentTr), _tags(design._tags),
      _diceData(design._diceData) {}

void CellController::onEnable() {
    Game::Manager::GameClearStarted.add(this, &CellController::SetActiveAllColliderHandler);
    Dice::AbstractBaseDiceSpawnController::DiceLoaded.add(this, &CellController::DeActiveColliderHandle);
    Dice::DiceDropController::DiceInserted.add(this, &CellController::DeActiveColliderHandle);
    Dice::DiceCollectController::DiceCollectCompleted.add(this, &CellController::ActiveColliderHandle);
    Dice::DiceCollectController::NewDiceCreated.add(this, &CellController::DeActiveColliderHandle);
    Dice::DiceMovementController::DiceCollisionEnter.add(this, &CellController::ActiveHintHandle);
    Dice::DiceMovementController::DiceCollisionExit.add(this, &CellController::DeActiveHintHandle);
}

void CellController::onDisable() {
    Game::Manager::GameClearStarted.remove(this, &CellController::SetActiveAllColliderHandler);
    Dice::AbstractBaseDiceSpawnController::DiceLoaded.remove(this, &CellController::DeActiveColliderHandle);
    Dice::DiceDropController::DiceInserted.remove(this, &CellController::DeActiveColliderHandle);
    Dice::DiceCollectController::DiceCollectCompleted.remove(this, &CellController::ActiveColliderHandle);
    Dice::DiceCollectController::NewDiceCreated.remove(this, &CellController::DeActiveColliderHandle);
    Dice::DiceMovementController::DiceCollisionEnter.remove(this, &CellController::ActiveHintHandle);
    Dice::DiceMovementController::DiceCollisionExit.remove(this, &CellController::DeActiveHintHandle);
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
