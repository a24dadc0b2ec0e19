// The tutorial's spawner.
#include "Demo/Dice/DemoDiceSpawnController.h"

#include "Dice/DiceCollectController.h"
#include "Game/BaseManager.h"

namespace Demo {

void DemoDiceSpawnController::onEnable() {
    Game::BaseManager::DataLoaded.add(this, &DemoDiceSpawnController::LoadDices);
    Dice::DiceCollectController::DiceCheckCompleted.add(this, &DemoDiceSpawnController::MoveNextDiceHandler);
    Dice::DiceCollectController::DiceMoveCompleted.add(this, &DemoDiceSpawnController::DeSpawnDice);
    Dice::DiceCollectController::NewDiceCreated.add(this, &DemoDiceSpawnController::CreateDice);
}

void DemoDiceSpawnController::onDisable() {
    Game::BaseManager::DataLoaded.remove(this, &DemoDiceSpawnController::LoadDices);
    Dice::DiceCollectController::DiceCheckCompleted.remove(this, &DemoDiceSpawnController::MoveNextDiceHandler);
    Dice::DiceCollectController::DiceMoveCompleted.remove(this, &DemoDiceSpawnController::DeSpawnDice);
    Dice::DiceCollectController::NewDiceCreated.remove(this, &DemoDiceSpawnController::CreateDice);
}

Engine::NodeRef DemoDiceSpawnController::CreateRandomDice() { return CreateDice(1, 0); }

}  // namespace Demo
