// The spawner's behaviour shared by the game and the tutorial: dice groups, board dice, turn end, clear.
#pragma once

#include <string_view>
#include <vector>

#include "Dice/Index.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"
#include "Engine/Tween.h"
#include "Events/EventChannel.h"
#include "Save/Data.h"

namespace BaseSO {
class IntValue;
}
namespace Cell {
class CellMatrixTr;
class CellSettings;
}  // namespace Cell
namespace Engine {
class NodePool;
struct NodeTemplate;
}  // namespace Engine

namespace Dice {

class DiceData;
class DiceItems;
class DiceMatrixInt;
class DiceMatrixTr;
class DiceSpawnSettings;
class RotateData;

/// Owns the life of dice groups and die nodes outside the merge rules: builds the current and next
/// groups, rebuilds a saved game, promotes the next group after every turn and decides there whether the
/// game is over, crops a double next group when only single cells are left, carries out an exchange,
/// creates the die of each merge result, returns used dice to the pool and clears the board for a new game.
///
/// A subclass supplies `CreateRandomDice` and connects the handlers to the channels it hears.
///
/// Two guards the turn needs: an exchange is refused while the current group is gone (from the insert of
/// a dropped group until the next group is promoted, and while the board is cleared), and a clear stops
/// every routine and tween of the old game before the new one is loaded.
class AbstractBaseDiceSpawnController : public Engine::Component {
public:
    /// The node pool that holds every die node.
    static constexpr std::string_view POOLNAME = "DicePool";

    /// Design-time references.
    struct Design {
        /// Parent of the die nodes that have returned to the pool.
        Engine::NodeRef _dicePoolParentTr;
        /// Parent of the dice on the board.
        Engine::NodeRef _diceParentTr;
        /// The progress bar; dice fly to its position when the board is cleared.
        Engine::NodeRef _scroolBarTr;
        DiceSpawnSettings* _diceSpawnSettings = nullptr;
        DiceData* _diceData = nullptr;
        DiceItems* _diceItems = nullptr;
        /// Exclusive upper bound of the template indices the random rule may draw.
        BaseSO::IntValue* _maxRange = nullptr;
        DiceMatrixInt* _diceMatrixInt = nullptr;
        DiceMatrixTr* _diceMatrixTr = nullptr;
        RotateData* _rotateData = nullptr;
        Cell::CellMatrixTr* _cellMatrixTr = nullptr;
        Cell::CellSettings* _cellSettings = nullptr;
    };

    explicit AbstractBaseDiceSpawnController(Design design);

    /// The next dice group fits nowhere on the board (raised at the turn end).
    static inline Events::EventChannel<> GameOvered{"AbstractBaseDiceSpawnController.GameOvered"};
    /// A new current group stands at the spawn point (raised as it starts to grow), or an exchanged die
    /// has arrived there.
    static inline Events::EventChannel<> CurrentDiceInitalized{"AbstractBaseDiceSpawnController.CurrentDiceInitalized"};
    /// A die of a saved board has been rebuilt on this cell.
    static inline Events::EventChannel<Index> DiceLoaded{"AbstractBaseDiceSpawnController.DiceLoaded"};
    /// The clear walk over the board has ended.
    static inline Events::EventChannel<> AllDicesDeSpawned{"AbstractBaseDiceSpawnController.AllDicesDeSpawned"};

    /// Sets the current group's state to EMPTY: nothing can be taken before a game is loaded.
    void start() override;

    // Handlers (the subclass connects them).

    /// Rebuilds the board and both groups from a game record; missing parts are made new.
    void LoadDices(Save::Data data);
    /// Throws both groups away and starts the clear walk over the board.
    void ClearGameHandler();
    /// The merges of the turn are resolved: starts the turn end `MoveNextDice`.
    void MoveNextDiceHandler();
    /// Returns one die node to the pool; nothing for a node the pool does not hold as spawned.
    void DeSpawnDice(Engine::NodeRef diceTr);
    /// Creates the die of the merge result: template index `diceId` (one above the merged value) on
    /// cell `index` at `pos`, with a short punch of its rotation.
    void CreateDice(int diceId, Index index, Engine::Vector3 pos);
    /// Exchanges the current group for one die of template index `diceId` that flies in from `pos`.
    /// Refused while there is no current group (the turn's merges are running, or the board is cleared).
    void ChangeDiceHandler(Engine::Vector3 pos, int diceId);

protected:
    /// Builds a new group for the next position; the caller places it.
    virtual Engine::NodeRef CreateRandomDice() = 0;

    /// Creates a die node for every occupied cell of the value grid, row by row.
    void LoadDices();
    /// A new single group of template index `diceId`.
    Engine::NodeRef CreateDice(int diceId);
    /// A new double group of two template indices, in child order.
    Engine::NodeRef CreateDice(int firstDiceId, int secondDiceId);
    /// A die of value `diceId` on the board cell `index` (rebuilding a saved board); raises `DiceLoaded`.
    void CreateDice(int diceId, Index index);

    /// A random next group (drawn up to the highest value on the board).
    void SpawnNextDice();
    /// The next group from a saved list of template indices (the first two entries are used).
    void SpawnNextDice(const std::vector<int>& childList);
    /// Places and scales the next group at once.
    void InitalizeNextDice();
    /// Promotes the next group, makes a new next group and brings in the current group.
    void SpawnCurrentDice();
    /// The current group from a saved list of template indices.
    void SpawnCurrentDice(const std::vector<int>& childList);
    /// Brings in the current group: it grows at the spawn point and becomes IDLE when grown.
    void InitalizeCurrentDice();

    /// The turn end: fit test, crop or game over, then promotion.
    Engine::Routine MoveNextDice();
    /// Drops the second die of the next group.
    Engine::Routine Crop(Engine::NodeRef tr);
    /// Takes the second die out of a double group at once; its first die takes the middle.
    void CutToSingle(Engine::NodeRef group);
    /// A restored double current group that fits nowhere while a single would is cut to its first die.
    void CropRestoredGroup();
    /// On the next frame, raises `GameOvered` if the restored current group fits nowhere.
    Engine::Routine EndRestoredGameWithNoMove();
    /// Finishes an exchange: the arrived group becomes the IDLE current group.
    void ChangeDiceMoveCompleteHandler(Engine::NodeRef diceGroup);
    /// Returns a group's dice to the pool and destroys the group node; nothing for a group that is gone.
    void DeSpawnDiceGroup(Engine::NodeRef diceParent);
    /// The clear walk: every die of the board flies to the progress bar, one every 0.05 s.
    Engine::Routine DeSpawnAllDices();
    /// Flies one die to the progress bar and returns it to the pool when it lands.
    void MoveDiceToScroolBar(Engine::NodeRef tr);

    /// The pool of die nodes.
    Engine::NodePool& Pool() const;
    /// The die template of a template index (clamped to the seven templates, with an error line).
    const Engine::NodeTemplate& Template(int templateIndex) const;

    Engine::NodeRef _dicePoolParentTr;
    Engine::NodeRef _diceParentTr;
    Engine::NodeRef _scroolBarTr;
    DiceSpawnSettings* _diceSpawnSettings;
    DiceData* _diceData;
    DiceItems* _diceItems;
    BaseSO::IntValue* _maxRange;
    DiceMatrixInt* _diceMatrixInt;
    DiceMatrixTr* _diceMatrixTr;
    RotateData* _rotateData;
    Cell::CellMatrixTr* _cellMatrixTr;
    Cell::CellSettings* _cellSettings;

private:
    /// Sends to the progress bar every pooled die that is neither on the board nor in a group: dice a
    /// cancelled merge had taken off the board.
    void MoveStrayDiceToScroolBar();

    // The group flying in for an exchange; it is not current until it lands, so a clear must
    // throw it away itself.
    Engine::NodeRef _changeDiceGroup;
};

}  // namespace Dice
