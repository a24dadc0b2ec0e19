// The die node of each board cell.
#include "Dice/DiceMatrixTr.h"

#include <string>

#include "BaseSO/FloatValue.h"
#include "Engine/Log.h"
#include "Vocabulary/CellSettings.h"

namespace Dice {

namespace {

// Keeps a node reference per cell, addressed by the same `Index` as the value grid but written
// separately, so callers must update both. It also derives a duration from how many dice it holds.
void reportOffBoard(const char* operation, Index index) {
    Engine::Log::error(std::string("DiceMatrixTr.") + operation + ": cell (" + std::to_string(index.row) + ", " +
                       std::to_string(index.col) + ") is off the board; nothing changed");
}

}  // namespace

// Drops the old references without destroying or moving their nodes.
void DiceMatrixTr::CreateDiceMatrix() {
    const int rows = _cellSettings ? _cellSettings->RowCount() : 0;
    const int cols = _cellSettings ? _cellSettings->ColCount() : 0;
    _matrix.emplace(rows, cols);
}

void DiceMatrixTr::SetDice(Index index, Engine::NodeRef diceTr) {
    if (!isOnBoard(index)) {
        reportOffBoard("SetDice", index);
        return;
    }
    _matrix->at(index.row, index.col) = diceTr;
}

Engine::NodeRef DiceMatrixTr::GetDice(Index index) const {
    if (!isOnBoard(index)) {
        reportOffBoard("GetDice", index);
        // Callers get an empty reference here and must test it before use.
        return {};
    }
    return _matrix->at(index.row, index.col);
}

// Scales with occupancy: 12 dice at a move time of 0.1 give 1.2, while an empty board, no grid or
// no time asset gives 0.
float DiceMatrixTr::GetRefreshTime() const {
    int existing = 0;
    if (_matrix) {
        for (int row = 0; row < _matrix->rows(); ++row)
            for (int col = 0; col < _matrix->cols(); ++col)
                if (_matrix->at(row, col)) ++existing;
    }
    const float moveTime = _diceMoveTime ? _diceMoveTime->Value() : 0.0f;
    return moveTime * static_cast<float>(existing);
}

}  // namespace Dice
