// The game's spawner: the random rule for new dice groups and the channels it hears.
#include "Dice/DiceSpawnController.h"

#include <algorithm>

#include "BaseSO/IntValue.h"
#include "Dice/DiceCollectController.h"
#include "Engine/Application.h"
#include "Vocabulary/BonusCanvasChannels.h"
#include "Vocabulary/DieValues.h"
#include "Vocabulary/ManagerChannels.h"

namespace Dice {

void DiceSpawnController::onEnable() {
    subscribe(Game::BaseManagerChannels::DataLoaded, this, &DiceSpawnController::LoadDices);
    subscribe(Game::ManagerChannels::GameClearStarted, this, &DiceSpawnController::ClearGameHandler);
    subscribe(DiceCollectController::DiceCheckCompleted, this, &DiceSpawnController::MoveNextDiceHandler);
    subscribe(DiceCollectController::DiceMoveCompleted, this, &DiceSpawnController::DeSpawnDice);
    subscribe(DiceCollectController::NewDiceCreated, this, &DiceSpawnController::CreateDice);
    subscribe(UI::BonusCanvasChannels::DiceChanged, this, &DiceSpawnController::ChangeDiceHandler);
}

Engine::NodeRef DiceSpawnController::CreateRandomDice() {
    // The board's highest value bounds the draw; kept in its range so the loop below ends.
    const int maxRange = std::clamp(_maxRange->Value(), LeastDrawnValue, HighestValue);
    Engine::Random& random = app().random();
    const int r = random.range(0, 10);
    const int first = random.range(0, maxRange);
    if (r < 3) return CreateDice(first);
    int second = random.range(0, maxRange);
    while (second == first) second = random.range(0, maxRange);
    return CreateDice(first, second);
}

}  // namespace Dice
