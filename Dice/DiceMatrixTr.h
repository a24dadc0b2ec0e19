// The die node of each board cell, used to animate, score and remove dice.
#pragma once

#include <optional>

#include "Engine/NodeRef.h"
#include "Vocabulary/Grid.h"
#include "Vocabulary/Index.h"

namespace BaseSO {
class FloatValue;
}
namespace Cell {
class CellSettings;
}

namespace Dice {

/// Shared asset holding the die node of each cell.
///
/// An entry is written when a die is placed in its cell and is never cleared when the die leaves: it
/// is reliable only where the value grid is not 0. An off-board index given to `SetDice` or `GetDice`
/// is logged as an out-of-range error and changes nothing.
class DiceMatrixTr {
public:
    /// A die grid sized by `cellSettings`; `diceMoveTime` (may be null: 0 s) is read by GetRefreshTime.
    DiceMatrixTr(const Cell::CellSettings* cellSettings, const BaseSO::FloatValue* diceMoveTime)
        : _cellSettings(cellSettings), _diceMoveTime(diceMoveTime) {}

    /// The stored grid, or null before the first `CreateDiceMatrix`.
    const NodeGrid* Matrix() const { return _matrix ? &*_matrix : nullptr; }

    /// Replaces the grid with a new [RowCount, ColCount] grid of empty handles.
    void CreateDiceMatrix();
    /// Stores `diceTr` for the cell.
    void SetDice(Index index, Engine::NodeRef diceTr);
    /// The handle stored for the cell: possibly none, or stale where the cell's value is 0.
    Engine::NodeRef GetDice(Index index) const;

    /// The move time times the number of entries whose node still exists (is not destroyed). Pooled
    /// dice are parked, not destroyed, so a die sent back to the pool still counts.
    float GetRefreshTime() const;

private:
    bool isOnBoard(Index index) const { return _matrix && _matrix->contains(index.row, index.col); }

    const Cell::CellSettings* _cellSettings;
    const BaseSO::FloatValue* _diceMoveTime;
    std::optional<NodeGrid> _matrix;
};

}  // namespace Dice
