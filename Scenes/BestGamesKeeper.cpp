// Keeps each ended game for the dated leaderboard: its score, its day and its highest die.
#include "Scenes/BestGamesKeeper.h"

#include <algorithm>

#include "BaseSO/BoolValue.h"
#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceMatrixInt.h"
#include "Game/Manager.h"
#include "Scenes/UndoToast.h"
#include "Score/ScoreData.h"
#include "Vocabulary/GameState.h"

namespace Scenes {

void BestGamesKeeper::onEnable() {
    subscribe(Dice::AbstractBaseDiceSpawnController::GameOvered, this, &BestGamesKeeper::GameEndedHandler);
    subscribe(Game::Manager::GameClearStarted, this, &BestGamesKeeper::GameClearStartedHandler);
    subscribe(UndoOffer::GameBroughtBack, this, &BestGamesKeeper::GameBroughtBackHandler);
}

Save::FinishedGame BestGamesKeeper::EndedGame() const {
    Save::FinishedGame game;
    game.score = _design.scoreData->Score;
    if (const Dice::IntGridPtr grid = _design.board->Matrix())
        for (int r = 0; r < grid->rows(); ++r)
            for (int c = 0; c < grid->cols(); ++c) game.highestDie = std::max(game.highestDie, grid->at(r, c));
    game.date = _design.clock ? Save::BestGames::DateOf(_design.clock()) : "";
    return game;
}

void BestGamesKeeper::GameEndedHandler() {
    if (_design.demoMode != nullptr && _design.demoMode->Value) return;
    Save::BestGames::Record(EndedGame());
}

void BestGamesKeeper::GameClearStartedHandler() {
    // A board cleared after the game-over panel is of a game already kept; one cleared from the pause
    // panel is a game given up, still whole on the board. A game left before it scored is no game.
    if (_design.demoMode != nullptr && _design.demoMode->Value) return;
    if (_design.gameState != nullptr && _design.gameState->Stat == Game::State::GAMEOVER) return;
    Save::FinishedGame game = EndedGame();
    if (game.score <= 0) return;
    game.left = true;
    if (Save::BestGames::Record(game)) _left = game;
}

void BestGamesKeeper::GameBroughtBackHandler() {
    if (!_left) return;
    Save::BestGames::Withdraw(*_left);
    _left.reset();
}

}  // namespace Scenes
