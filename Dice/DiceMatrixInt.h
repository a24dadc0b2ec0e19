// The value grid of the board (0 = empty cell, else the die's value) and the rule queries on it.
#pragma once

#include <vector>

#include "Vocabulary/Grid.h"
#include "Vocabulary/Index.h"

namespace Cell {
class CellSettings;
}

namespace Dice {

/// Shared asset holding the board's value grid. The value grid is the authority for every game rule.
///
/// "On the board" means inside both the stored grid and the `CellSettings` size (they agree unless a
/// grid of another size was loaded). An off-board index given to `SetValue`, `GetValue`, the pivot of
/// `GetNeighBorList(pivot)` or an entry of `SortList` is a caller's fault: it is logged as an
/// out-of-range error and nothing changes. The neighbour and fit queries skip off-board cells.
class DiceMatrixInt {
public:
    /// A value grid sized by `cellSettings`, which must outlive it; no grid is stored until created.
    explicit DiceMatrixInt(const Cell::CellSettings* cellSettings) : _cellSettings(cellSettings) {}

    /// The stored grid; none before the first `CreateDiceMatrix` or `LoadDiceMatrix`.
    const IntGridPtr& Matrix() const { return _matrix; }

    /// Replaces the grid with a new [RowCount, ColCount] grid of zeros.
    void CreateDiceMatrix();
    /// Stores `matrix` itself (no copy), so that the caller and the board share one grid object.
    void LoadDiceMatrix(IntGridPtr matrix);

    /// Sets the cell to `diceNumber` (0 empties it).
    void SetValue(Index index, int diceNumber);
    /// The value of the cell (0 for an empty cell, and for an off-board index after logging it).
    int GetValue(Index index) const;
    /// True when `index` lies on the board.
    bool IsOnBoard(Index index) const;

    /// True when every listed cell is on the board and empty; true for an empty list.
    bool IsEmptyCells(const std::vector<Index>& indexList) const;
    /// True when at least one cell is empty (a single die fits).
    bool IsEmptySingleMode() const;
    /// True when two empty cells share an edge (a double group fits in some orientation).
    bool IsEmptyDoubleMode() const;

    /// The unchecked neighbours of `pivot`: right, below, then (unless the count is 2) left, above.
    std::vector<Index> GetNeighBorList(Index pivot, int neigborCount) const;
    /// The edge-connected group of cells holding the pivot's value, breadth first, pivot first.
    std::vector<Index> GetNeighBorList(Index pivot) const;
    /// Appends the occupied, unlisted board cells of the 3 × 3 block whose top-left cell is `piv`.
    std::vector<Index>& GetNeighBorList(Index piv, std::vector<Index>& neighborList) const;

    /// True when an entry of `list` is the same cell as `index`.
    static bool Contains(const std::vector<Index>& list, Index index);
    /// The highest value on the board, at least 2; stops scanning at the first value above 6.
    int FindMaxValue() const;
    /// Sorts `list` in place by cell value, lowest first, keeping the order of equal values.
    std::vector<Index>& SortList(std::vector<Index>& list) const;

private:
    int rowCount() const;
    int colCount() const;
    bool isEmptyOnBoard(Index index) const { return IsOnBoard(index) && _matrix->at(index.row, index.col) == 0; }

    const Cell::CellSettings* _cellSettings;
    IntGridPtr _matrix;
};

}  // namespace Dice
