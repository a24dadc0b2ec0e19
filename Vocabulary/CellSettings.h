// Size of the board and the two drop-hint colours of its cells (design data, fixed at run time).
#pragma once

#include "Engine/Math.h"

namespace Cell {

/// Shared asset with the board size (5 × 5 unless the design data says otherwise) and hint colours.
class CellSettings {
public:
    CellSettings() = default;
    /// Settings for a board of `rowCount` × `colCount` cells with the default hint colours.
    CellSettings(int rowCount, int colCount) : _rowCount(rowCount), _colCount(colCount) {}
    CellSettings(int rowCount, int colCount, Engine::Color activeHintColor, Engine::Color inactiveHintColor)
        : _rowCount(rowCount), _colCount(colCount), _activeHintColor(activeHintColor),
          _inactiveHintColor(inactiveHintColor) {}

    /// Number of rows of every board grid.
    int RowCount() const { return _rowCount; }
    /// Number of columns of every board grid.
    int ColCount() const { return _colCount; }

    /// Tint of a cell that shows a valid drop hint.
    Engine::Color ActiveHintColor() const { return _activeHintColor; }
    /// Tint of a cell without a hint.
    Engine::Color InactiveHintColor() const { return _inactiveHintColor; }

private:
    int _rowCount = 5;
    int _colCount = 5;
    Engine::Color _activeHintColor = Engine::Color::fromHex(0x7FE3B0);    // mint, clear on the cells
    Engine::Color _inactiveHintColor = Engine::Color::fromHex(0x383E78);  // the cells' own colour
};

}  // namespace Cell
