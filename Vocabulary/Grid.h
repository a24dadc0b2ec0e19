// A two-dimensional grid indexed [row, col], stored row by row: the board's value and node grids.
#pragma once

#include <memory>
#include <vector>

#include "Engine/NodeRef.h"

namespace Dice {

template <class T>
class Grid {
public:
    /// An empty grid of `rows` × `cols` default values (negative sizes count as 0).
    Grid(int rows, int cols)
        : _rows(rows > 0 ? rows : 0), _cols(cols > 0 ? cols : 0),
          _cells(static_cast<size_t>(_rows) * static_cast<size_t>(_cols)) {}

    int rows() const { return _rows; }
    int cols() const { return _cols; }

    /// True when (row, col) lies inside the grid.
    bool contains(int row, int col) const { return row >= 0 && row < _rows && col >= 0 && col < _cols; }

    /// The cell at (row, col); the caller checks `contains` first.
    T& at(int row, int col) { return _cells[static_cast<size_t>(row) * _cols + col]; }
    const T& at(int row, int col) const { return _cells[static_cast<size_t>(row) * _cols + col]; }

    bool operator==(const Grid& other) const = default;

private:
    int _rows;
    int _cols;
    std::vector<T> _cells;
};

using IntGrid = Grid<int>;
/// The value grid is shared: the saved-game record and the board may hold the same grid object.
using IntGridPtr = std::shared_ptr<IntGrid>;
/// A grid of weak node handles (the die grid and the cell grid).
using NodeGrid = Grid<Engine::NodeRef>;

}  // namespace Dice
