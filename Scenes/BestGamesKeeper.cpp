// Keeps each finished game for the dated leaderboard: its score, its day and its highest die.
#include "Scenes/BestGamesKeeper.h"

#include <algorithm>

#include "BaseSO/BoolValue.h"
#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceMatrixInt.h"
#include "Save/BestGames.h"
#include "Score/ScoreData.h"

namespace Scenes {

// Subscribes to the game-over event and, when it fires outside demo mode, records the score, the
// highest die on the board and the date as one finished game.
void BestGamesKeeper::onEnable() {
    subscribe(Dice::AbstractBaseDiceSpawnController::GameOvered, this, &BestGamesKeeper::GameEndedHandler);
}

void BestGamesKeeper::GameEndedHandler() {
    if (_design.demoMode != nullptr && _design.demoMode->Value) return;
    Save::FinishedGame game;
    game.score = _design.scoreData->Score;
    // With no matrix the highest die keeps its default and the game is still recorded.
    if (const Dice::IntGridPtr grid = _design.board->Matrix())
        for (int r = 0; r < grid->rows(); ++r)
            for (int c = 0; c < grid->cols(); ++c) game.highestDie = std::max(game.highestDie, grid->at(r, c));
    // Calling an empty std::function would throw, so an unset clock gives an empty date instead.
    game.date = _design.clock ? Save::BestGames::DateOf(_design.clock()) : "";
    Save::BestGames::Record(game);
}

}  // namespace Scenes
