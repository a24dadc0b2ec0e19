// The component on each board cell node: the cell's coordinate in the board grids.
#pragma once

#include "Engine/Component.h"
#include "Vocabulary/Index.h"

namespace Cell {

/// A cell's coordinate, given when the board's cells start: row = its row node, col = its place in it.
class CellComponent : public Engine::Component {
public:
    CellComponent() = default;
    explicit CellComponent(Dice::Index index) : _index(index) {}

    /// The cell's coordinate.
    Dice::Index Index() const { return _index; }

private:
    Dice::Index _index;
};

}  // namespace Cell
