// The game's board cells: a cell's collider is open exactly while the cell is free.
#pragma once

#include "Cell/BaseCellController.h"
#include "Engine/NodeRef.h"

namespace Dice {
class DiceData;
}
namespace UI {
class Tags;
}

namespace Cell {

/// Hears the drag (hint), the insert, the merges, loaded dice and the clear for a new game, and keeps
/// every cell's collider enabled exactly when the cell holds no die.
class CellController : public BaseCellController {
public:
    struct Design : BaseCellController::Design {
        /// Parent of every die on the board.
        Engine::NodeRef _diceParentTr;
        const UI::Tags* _tags = nullptr;
        /// Its cell-matching query finds the cells under the dice at start.
        const Dice::DiceData* _diceData = nullptr;
    };

    explicit CellController(Design design);

    void onEnable() override;

protected:
    /// Opens every cell, then closes the cells under the dice already on the board.
    void SetActiveAllCollider() override;

private:
    Engine::NodeRef _diceParentTr;
    const UI::Tags* _tags;
    const Dice::DiceData* _diceData;
};

}  // namespace Cell
