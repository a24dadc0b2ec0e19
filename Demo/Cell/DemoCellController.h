// The tutorial's board cells: only the cells the current step marks accept dice.
#pragma once

#include <vector>

#include "Cell/BaseCellController.h"
#include "Engine/NodeRef.h"

namespace Dice {
class DiceData;
}
namespace UI {
class Tags;
}

namespace Demo {

/// Hears the drag (hint), the insert, the merges and loaded dice like the game's cells, and opens
/// exactly the cells under the children of each step's mask when the step is shown. There is no
/// clear for a new game in the tutorial.
class DemoCellController : public Cell::BaseCellController {
public:
    struct Design : Cell::BaseCellController::Design {
        const UI::Tags* _tags = nullptr;
        /// Its cell-matching query finds the cells under a mask's children.
        const Dice::DiceData* _diceData = nullptr;
    };

    explicit DemoCellController(Design design);

    void onEnable() override;

protected:
    /// Nothing: the steps set the colliders.
    void SetActiveAllCollider() override;

private:
    /// Closes every cell but those under the children of the mask just shown.
    void DeActiveColliderHandler(const std::vector<Engine::NodeRef>& maskList);

    const UI::Tags* _tags;
    const Dice::DiceData* _diceData;
};

}  // namespace Demo
