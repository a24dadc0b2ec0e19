// Ending a drag: inserting the dropped dice group into the board, or sending it back to the spawn point.
#pragma once

#include <vector>

#include "Dice/Depths.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Events/EventChannel.h"
#include "Vocabulary/Index.h"

namespace Inp {
class InputController;
}
namespace UI {
class Tags;
}

namespace Dice {

class DiceData;
class DiceMatrixInt;
class DiceMatrixTr;
class DiceSpawnSettings;

/// When the dragging touch ends, tests once more whether every die lies over its own free cell. If so
/// the dice join the board (both grids written, each die glides onto its cell, the group node is
/// destroyed) and `DiceInserted` announces the cells; otherwise the group flies back to the spawn point
/// and can be taken again when it has landed. A finger brought back over the tray (it left the tray's
/// area during the drag), or back where it pressed, sends the group back too: the group hangs above the
/// finger, so it may then be over free cells the player never aimed at. A finger that never left the
/// tray's area aims at the bottom row, whose cells hang just above it, and places there.
class DiceDropController : public Engine::Component {
public:
    struct Design {
        DiceData* _diceData = nullptr;
        /// Resting place and resting scale of the current group.
        const DiceSpawnSettings* _diceSpawnSetting = nullptr;
        DiceMatrixTr* _diceMatrixTr = nullptr;
        DiceMatrixInt* _diceMatrixInt = nullptr;
        /// Parent of every die on the board.
        Engine::NodeRef _diceParent;
        /// Where the finger pressed and was lifted; none: no drop is taken for a cancel.
        const Inp::InputController* _input = nullptr;
        /// The spawn area's tag, for a finger brought back over the tray; none: only the press point cancels.
        const UI::Tags* _tags = nullptr;
    };

    explicit DiceDropController(Design design);

    /// A dropped group was inserted: the filled cells, in the order of the group's children.
    static inline Events::EventChannel<const std::vector<Index>&> DiceInserted{"DiceDropController.DiceInserted"};

    /// Seconds an inserted die takes to glide onto its cell.
    static constexpr float InsertTime = 0.15f;
    /// Seconds a group that did not fit takes to fly back to the spawn point.
    static constexpr float ReturnTime = 0.3f;
    /// Depth of the dice that lie on the board.
    static constexpr float BoardDiceZ = BoardDepth;
    /// A finger lifted this close to where it pressed (world units) takes the group back to the tray.
    static constexpr float CancelRadius = 0.1f;

    void onEnable() override;

protected:
    /// Sends the current group back to its resting place (with the return sound).
    void ReturnFirstPosition();
    /// The group has landed: its resting scale comes back and it can be taken again.
    void CompleteReturnFirstPosition();

private:
    void Drop();
    void PressHandle(Engine::Vector3 touchPos);
    void MoveHandle(Engine::Vector3 touchPos);
    /// Whether the finger is over the spawn area's collider.
    bool IsOverTray(Engine::Vector3 touchPos) const;
    /// Whether the finger was brought back over the tray, or back where it pressed.
    bool IsCancelledOverTray() const;
    void InsertDice(const std::vector<Engine::NodeRef>& cellList, const std::vector<Engine::NodeRef>& childList);

    DiceData* _diceData;
    const DiceSpawnSettings* _diceSpawnSetting;
    DiceMatrixTr* _diceMatrixTr;
    DiceMatrixInt* _diceMatrixInt;
    Engine::NodeRef _diceParent;
    const Inp::InputController* _input;
    const UI::Tags* _tags;
    bool _leftTray = false;  // the finger has been outside the tray's area during this drag
};

}  // namespace Dice
