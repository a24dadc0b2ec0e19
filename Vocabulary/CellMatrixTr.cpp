// The cell node of each board cell, stored once per run of the board scene.
#include "Vocabulary/CellMatrixTr.h"

#include <utility>

namespace Cell {

bool CellMatrixTr::isReleased() const {
    if (!_matrix) return true;
    for (int row = 0; row < _matrix->rows(); ++row)
        for (int col = 0; col < _matrix->cols(); ++col)
            if (_matrix->at(row, col)) return false;
    return true;
}

void CellMatrixTr::Process(Dice::NodeGrid matrix) {
    if (!isReleased()) return;
    _matrix = std::move(matrix);
}

}  // namespace Cell
