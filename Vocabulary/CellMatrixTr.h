// The cell node of each board cell, stored once per run of the board scene.
#pragma once

#include <optional>

#include "Vocabulary/Grid.h"

namespace Cell {

/// Shared asset holding the board's cell nodes, sized by the scene's layout of cells.
///
/// The first cell component that starts stores its grid; later ones of the same scene leave it. The
/// cell nodes belong to the board scene, so once every node of the stored grid is destroyed (the scene
/// was unloaded) the grid counts as released and the next `Process` stores the new scene's grid.
class CellMatrixTr {
public:
    /// The stored grid, or null when none is stored.
    const Dice::NodeGrid* Matrix() const { return _matrix ? &*_matrix : nullptr; }

    /// Stores `matrix` unless a grid of a living board scene is stored already.
    void Process(Dice::NodeGrid matrix);
    /// Forgets the stored grid (the board scene is going away).
    void Release() { _matrix.reset(); }

private:
    bool isReleased() const;

    std::optional<Dice::NodeGrid> _matrix;
};

}  // namespace Cell
