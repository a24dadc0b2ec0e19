// Picking up the current dice group from the spawn area, dragging it, and reporting the cells under it.
#pragma once

#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Events/EventChannel.h"

namespace BaseSO {
class FloatValue;
}
namespace Game {
class GameState;
}
namespace UI {
class Tags;
}

namespace Dice {

class DiceData;

/// Selects the current group on a touch over the spawn area and drags it on every drag step.
///
/// After each drag step it reports the cells under the group's dice: `DiceCollisionEnter` when every
/// die lies over its own free cell, `DiceCollisionExit` otherwise. It keeps no state of its own.
class DiceMovementController : public Engine::Component {
public:
    struct Design {
        const UI::Tags* _tags = nullptr;
        /// A group can be picked up only while the game is in PLAY.
        const Game::GameState* _gameStat = nullptr;
        DiceData* _diceData = nullptr;
        /// Fraction of the remaining way the group covers per drag step (clamped to 0 … 1).
        const BaseSO::FloatValue* _moveSpeed = nullptr;
    };

    explicit DiceMovementController(Design design);

    /// A drag step ended with every die over a free cell: the cells, in the order of the group's children.
    static inline Events::EventChannel<const std::vector<Engine::NodeRef>&> DiceCollisionEnter{
        "DiceMovementController.DiceCollisionEnter"};
    /// A drag step ended with at least one die not over a free cell.
    static inline Events::EventChannel<> DiceCollisionExit{"DiceMovementController.DiceCollisionExit"};

    /// Selects an idle current group when the touch (world position) is over the spawn area in PLAY.
    void Select(Engine::Vector3 touchPos);
    /// One drag step: lifts a selected group, moves a dragged one towards the finger, reports the hover.
    void Move(Engine::Vector3 touchPos);

    void onEnable() override;

private:
    const UI::Tags* _tags;
    const Game::GameState* _gameStat;
    DiceData* _diceData;
    const BaseSO::FloatValue* _moveSpeed;
};

/// True when `cells` (from DiceData::GetMatchTransformList) puts a cell of its own under every one of
/// the `dice`: as many entries as dice (at least one) and no cell twice, so no two dice share a cell.
bool IsEveryDiceOverOwnCell(const std::vector<Engine::NodeRef>& cells, const std::vector<Engine::NodeRef>& dice);

}  // namespace Dice
