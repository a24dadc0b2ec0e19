// The saved-game record: the board, both dice groups, the progress bar and the counters of a game.
#pragma once

#include <vector>

#include "Vocabulary/GameState.h"
#include "Vocabulary/Grid.h"

namespace Save {

/// One saved game. Copied by value; the grid is a shared object (the board may hold the same one).
/// The default-constructed record is the all-zero record: PLAY, no grid, no groups, counters 0.
struct Data {
    /// The game state when the record was made.
    Game::State gameState = Game::State::PLAY;
    /// Die value on each board cell (0 = empty), [rows, cols]; null in a record that has no board.
    Dice::IntGridPtr diceMatrix;
    /// The current dice group: each die's template index (value minus one) in child order.
    std::vector<int> currentDiceList;
    /// The next dice group, encoded like `currentDiceList`.
    std::vector<int> nextDiceList;
    /// Progress amount: 360 = empty bar, counting down towards full.
    int scroolBarAmount = 0;
    int score = 0;
    /// Exchanges the player holds.
    int changeCount = 0;
    /// Rewarded adverts still available in this game.
    int adsCount = 0;
};

}  // namespace Save
