// The saved-game record: the board, both dice groups, the progress bar and the counters of a game.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "Vocabulary/GameState.h"
#include "Vocabulary/Grid.h"

namespace Save {

/// The record's board: a grid held by a shared handle (the board that loads a record takes over the
/// same grid object) but compared by its cells, so that two records are equal when they hold the same
/// game, whichever grid objects hold their boards. No grid equals only no grid.
class SharedGrid {
public:
    SharedGrid() = default;
    SharedGrid(std::nullptr_t) {}
    SharedGrid(Dice::IntGridPtr grid) : _grid(std::move(grid)) {}

    explicit operator bool() const { return _grid != nullptr; }
    Dice::IntGrid& operator*() const { return *_grid; }
    Dice::IntGrid* operator->() const { return _grid.get(); }
    /// The shared handle, for a board that takes the grid over.
    operator const Dice::IntGridPtr&() const { return _grid; }

    friend bool operator==(const SharedGrid& a, const SharedGrid& b) {
        return a._grid && b._grid ? *a._grid == *b._grid : a._grid == b._grid;
    }
    friend bool operator==(const SharedGrid& a, std::nullptr_t) { return a._grid == nullptr; }

private:
    Dice::IntGridPtr _grid;
};

/// One saved game. Copied by value; the grid is a shared object (the board may hold the same one).
/// The default-constructed record is the all-zero record: PLAY, no grid, no groups, counters 0.
struct Data {
    /// The game state when the record was made.
    Game::State gameState = Game::State::PLAY;
    /// Die value on each board cell (0 = empty), [rows, cols]; null in a record that has no board.
    SharedGrid diceMatrix;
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

    /// The same game: every field equal, the boards cell by cell.
    bool operator==(const Data&) const = default;
};

}  // namespace Save
