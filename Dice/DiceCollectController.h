// The merge engine: resolves merges, explosions of 7s and chains after every insert of a dice group.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"
#include "Engine/Tween.h"
#include "Events/EventChannel.h"
#include "Vocabulary/Index.h"

namespace Dice {

class DiceMatrixInt;
class DiceMatrixTr;

/// Looks at each inserted die in turn; a connected group of three or more equal dice is merged into one
/// die of the next value at the cell that was looked at (a group of 7s explodes with the dice around it),
/// scored with a combo multiplier, flown to the progress bar, and the new die is looked at again later in
/// the same chain. The chain ends with `DiceCheckCompleted`, once per insert.
///
/// All of a chain's state lives in its two routines and their shared list. A new game cancels a running
/// chain (`Manager.GameClearStarted`): its routines stop, so it never writes the new game's board, and the
/// dice it had taken off the board are left to the spawner's clear, which returns them to the pool.
class DiceCollectController : public Engine::Component {
public:
    /// Design-time references.
    struct Design {
        DiceMatrixInt* _diceMatrixInt = nullptr;
        DiceMatrixTr* _dicematrixTr = nullptr;
        /// Dice that leave the board fly to this node's position.
        Engine::NodeRef _scroolBarTr;
    };

    explicit DiceCollectController(Design design);

    /// Once per insert, when nothing more merges.
    static inline Events::EventChannel<> DiceCheckCompleted{"DiceCollectController.DiceCheckCompleted"};
    /// All dice of a merged or exploded group have been sent to the progress bar (the group's cells).
    static inline Events::EventChannel<const std::vector<Index>&> DiceCollectCompleted{
        "DiceCollectController.DiceCollectCompleted"};
    /// One die node has arrived at the progress bar; the hearers return it to the pool and fill the bar.
    static inline Events::EventChannel<Engine::NodeRef> DiceMoveCompleted{"DiceCollectController.DiceMoveCompleted"};
    /// A group of 7s took in the dice around it: the extended group (pivot first) and the position of
    /// the first cell taken in.
    static inline Events::EventChannel<const std::vector<Index>&, int> LightningLineCreated{
        "DiceCollectController.LightningLineCreated"};
    /// A group of 7s starts to be cleared (also after an explosion that took nothing in).
    static inline Events::EventChannel<> LightningLineDestroy{"DiceCollectController.LightningLineDestroy"};
    /// A merge is complete: the value of the merged dice, the cell and the world position of the new die
    /// (whose value is one more; the value grid already holds it).
    static inline Events::EventChannel<int, Index, Engine::Vector3> NewDiceCreated{
        "DiceCollectController.NewDiceCreated"};
    /// Once per merge or explosion: the sum of the values taken and the combo multiplier.
    static inline Events::EventChannel<int, int> ScoreIncreased{"DiceCollectController.ScoreIncreased"};

    void onEnable() override;

    /// Starts the chain of one insert over the inserted cells (the chain keeps its own copy of the list).
    void Check(const std::vector<Index>& list);
    /// Cancels a running chain before a new game: no further look, merge, event or grid write.
    void ClearGameHandler();

    /// The sum of the `Id`s of the die nodes that the node grid holds for the listed cells.
    int SumScore(const std::vector<Index>& list) const;
    /// The node's world position at the depth of dice being collected (−2.5).
    static Engine::Vector3 GetNewPosition(Engine::NodeRef node);
    /// The node's world position at the depth of dice on the board (−1.5).
    static Engine::Vector3 GetOriginalPosition(Engine::NodeRef node);

private:
    using IndexList = std::shared_ptr<std::vector<Index>>;

    Engine::Routine CheckDices(IndexList list, int counter, float time, int scoreMultiplier);
    Engine::Routine CollectDices(std::vector<Index> neighborList, IndexList list, int counter, int scoreMultiplier);
    void CollectToPivot(const std::vector<Index>& neighborList, int startIndex);
    void MoveDiceToScroolBar(Engine::NodeRef diceTr);

    /// The value of the die node, or 0 when the node or its die is missing.
    static int DiceId(Engine::NodeRef node);
    /// Keeps `tween` so that a cancelled chain can stop it.
    void Track(Engine::Tween tween);

    DiceMatrixInt* _diceMatrixInt;
    DiceMatrixTr* _dicematrixTr;
    Engine::NodeRef _scroolBarTr;

    // Tweens the running chain started on the dice it took; killed when the chain is cancelled, so that
    // no old die reports an arrival (and fills the bar) after a new game has begun.
    std::vector<Engine::Tween> _chainTweens;
    bool _lightningShown = false;
};

}  // namespace Dice
