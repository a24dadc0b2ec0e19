// The value grid of the board and its neighbour, group, fit, maximum and ordering queries.
#include "Dice/DiceMatrixInt.h"

#include <string>
#include <utility>

#include "Engine/Log.h"
#include "Vocabulary/CellSettings.h"
#include "Vocabulary/DieValues.h"

namespace Dice {

namespace {

// Stores one integer per board cell and answers the placement, grouping and ordering questions
// asked of it. A grid arrives through creation or loading; until then each index counts as off the
// board. Reads and writes by index pass through one bounds test, which also lets the neighbour
// walks step past an edge and discard what they find there. The queries change no cell; they
// return answers or work on the caller's list.
void reportOffBoard(const char* operation, Index index) {
    Engine::Log::error(std::string("DiceMatrixInt.") + operation + ": cell (" + std::to_string(index.row) + ", " +
                       std::to_string(index.col) + ") is off the board; nothing changed");
}

}  // namespace

// Without settings both counts are 0, so no index passes the bounds test and the fit scans find no
// room.
int DiceMatrixInt::rowCount() const { return _cellSettings ? _cellSettings->RowCount() : 0; }
int DiceMatrixInt::colCount() const { return _cellSettings ? _cellSettings->ColCount() : 0; }

// Only the upper limits are compared here. `GetNeighBorList` yields row or column -1 at the top
// and left edges, so `contains` has to reject negatives. The null test comes first because the
// last term dereferences the grid.
bool DiceMatrixInt::IsOnBoard(Index index) const {
    return _matrix && index.row < rowCount() && index.col < colCount() && _matrix->contains(index.row, index.col);
}

// Allocates a new object instead of zeroing the old one, so a holder of the earlier pointer keeps
// the earlier values.
void DiceMatrixInt::CreateDiceMatrix() { _matrix = std::make_shared<IntGrid>(rowCount(), colCount()); }

void DiceMatrixInt::LoadDiceMatrix(IntGridPtr matrix) {
    // Adopted as it is: the saved record and the board are then one grid. A size that differs from
    // the settings is only reported; the cells outside either size count as off the board.
    if (matrix && (matrix->rows() != rowCount() || matrix->cols() != colCount())) {
        Engine::Log::warning("DiceMatrixInt.LoadDiceMatrix: the loaded grid is " + std::to_string(matrix->rows()) +
                             " x " + std::to_string(matrix->cols()) + " but the board is " +
                             std::to_string(rowCount()) + " x " + std::to_string(colCount()) +
                             "; cells outside either size are treated as off the board");
    }
    // A null `matrix` leaves the board without a grid: later writes are logged and dropped, and
    // reads give 0.
    _matrix = std::move(matrix);
}

void DiceMatrixInt::SetValue(Index index, int diceNumber) {
    if (!IsOnBoard(index)) {
        reportOffBoard("SetValue", index);
        return;
    }
    _matrix->at(index.row, index.col) = diceNumber;
}

int DiceMatrixInt::GetValue(Index index) const {
    if (!IsOnBoard(index)) {
        reportOffBoard("GetValue", index);
        return 0;
    }
    return _matrix->at(index.row, index.col);
}

bool DiceMatrixInt::IsEmptyCells(const std::vector<Index>& indexList) const {
    for (const Index& index : indexList)
        if (!isEmptyOnBoard(index)) return false;
    return true;
}

bool DiceMatrixInt::IsEmptySingleMode() const {
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < colCount(); ++col)
            if (isEmptyOnBoard(Index(row, col))) return true;
    return false;
}

// A free last-column cell still gets a right-hand neighbour from the list, but that one is off the
// board and so does not count as empty.
bool DiceMatrixInt::IsEmptyDoubleMode() const {
    for (int row = 0; row < rowCount(); ++row) {
        for (int col = 0; col < colCount(); ++col) {
            const Index cell(row, col);
            if (!isEmptyOnBoard(cell)) continue;
            // Right and below only: every edge is looked at once from its upper-left cell.
            for (const Index& neighbour : GetNeighBorList(cell, 2))
                if (isEmptyOnBoard(neighbour)) return true;
        }
    }
    return false;
}

// Nothing is clipped: for pivot (0,0) and count 4 the result is (0,1), (1,0), (0,-1), (-1,0).
// Callers must test each entry before reading the grid.
std::vector<Index> DiceMatrixInt::GetNeighBorList(Index pivot, int neigborCount) const {
    std::vector<Index> list;
    list.reserve(4);
    list.emplace_back(pivot.row, pivot.col + 1);
    list.emplace_back(pivot.row + 1, pivot.col);
    if (neigborCount != 2) {
        list.emplace_back(pivot.row, pivot.col - 1);
        list.emplace_back(pivot.row - 1, pivot.col);
    }
    return list;
}

std::vector<Index> DiceMatrixInt::GetNeighBorList(Index pivot) const {
    std::vector<Index> list{pivot};
    if (!IsOnBoard(pivot)) {
        reportOffBoard("GetNeighBorList", pivot);
        return list;
    }
    const int value = _matrix->at(pivot.row, pivot.col);
    // Empty cells share the value 0, so without this exit an empty pivot would gather the whole
    // empty region around it.
    if (value == 0) return list;

    // The list grows during the walk; index by position, since appending may move its storage.
    // The merge engine relies on this breadth-first order with the pivot first.
    for (size_t i = 0; i < list.size(); ++i) {
        // With equal values at (1,1), (1,2) and (2,1) and pivot (1,1), the first step appends
        // (1,2), then (2,1). `Contains` stops cells from re-entering, which is what ends the walk.
        for (const Index& neighbour : GetNeighBorList(list[i], 4)) {
            if (!IsOnBoard(neighbour)) continue;
            if (_matrix->at(neighbour.row, neighbour.col) == value && !Contains(list, neighbour))
                list.push_back(neighbour);
        }
    }
    return list;
}

// `piv` is a corner, not the centre: to surround (2,2) pass (1,1), which covers rows and columns 1
// to 3. Entries already listed keep their places, and new ones follow row by row.
std::vector<Index>& DiceMatrixInt::GetNeighBorList(Index piv, std::vector<Index>& neighborList) const {
    for (int row = piv.row; row <= piv.row + 2; ++row) {
        for (int col = piv.col; col <= piv.col + 2; ++col) {
            const Index cell(row, col);
            if (Contains(neighborList, cell)) continue;
            if (!IsOnBoard(cell)) continue;
            if (_matrix->at(row, col) == 0) continue;
            neighborList.push_back(cell);
        }
    }
    return neighborList;
}

bool DiceMatrixInt::Contains(const std::vector<Index>& list, Index index) {
    for (const Index& entry : list)
        if (entry.row == index.row && entry.col == index.col) return true;
    return false;
}

int DiceMatrixInt::FindMaxValue() const {
    // Starting at the floor means a missing or empty grid, or one holding only lower values,
    // returns `LeastDrawnValue`.
    int max = LeastDrawnValue;
    if (!_matrix) return max;
    for (int row = 0; row < _matrix->rows(); ++row) {
        for (int col = 0; col < _matrix->cols(); ++col) {
            if (_matrix->at(row, col) > max) max = _matrix->at(row, col);
            if (max >= HighestValue) return max;
        }
    }
    return max;
}

std::vector<Index>& DiceMatrixInt::SortList(std::vector<Index>& list) const {
    // The whole list is checked before the first swap, so a bad entry leaves the order untouched.
    for (const Index& index : list) {
        if (!IsOnBoard(index)) {
            reportOffBoard("SortList", index);
            return list;
        }
    }
    // Signed on purpose: for an empty list `n - 2` is -2 and the loops are skipped, where an
    // unsigned size would wrap.
    const int n = static_cast<int>(list.size());
    for (int i = 0; i <= n - 2; ++i) {
        // Each pass carries the largest remaining value to the end, hence the shrinking bound:
        // values 5, 3, 4 become 3, 4, 5 in the first pass.
        for (int j = 0; j <= n - 2 - i; ++j) {
            const Index a = list[static_cast<size_t>(j)];
            const Index b = list[static_cast<size_t>(j + 1)];
            // Strictly greater only: equal values keep their order.
            if (_matrix->at(a.row, a.col) > _matrix->at(b.row, b.col))
                std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(j + 1)]);
        }
    }
    return list;
}

}  // namespace Dice
