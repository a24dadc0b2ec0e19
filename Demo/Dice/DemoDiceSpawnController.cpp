// The tutorial's spawner.
#include "Demo/Dice/DemoDiceSpawnController.h"

#include "Dice/DiceCollectController.h"
#include "Game/BaseManager.h"

namespace Demo {

// Binds the loading, turn-end and merge channels to inherited spawn handlers and replaces the
// random choice of a new group with a constant one.
void DemoDiceSpawnController::onEnable() {
    subscribe(Game::BaseManager::DataLoaded, this, &DemoDiceSpawnController::LoadDices);
    subscribe(Dice::DiceCollectController::DiceCheckCompleted, this, &DemoDiceSpawnController::MoveNextDiceHandler);
    subscribe(Dice::DiceCollectController::DiceMoveCompleted, this, &DemoDiceSpawnController::DeSpawnDice);
    subscribe(Dice::DiceCollectController::NewDiceCreated, this, &DemoDiceSpawnController::CreateDice);
}

// Arguments are zero-based, as in the start record: 1 gives value 2, 0 gives value 1.
Engine::NodeRef DemoDiceSpawnController::CreateRandomDice() { return CreateDice(1, 0); }

}  // namespace Demo
