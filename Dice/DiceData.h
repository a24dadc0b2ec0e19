// The current and next dice groups, the state of the current one, and the queries on group nodes.
#pragma once

#include <vector>

#include "Dice/DiceState.h"
#include "Engine/NodeRef.h"

namespace UI {
class Tags;
}

namespace Dice {

/// Shared asset: the two dice groups and the state that gates taking the current one.
///
/// A group node's children are its dice, child 0 first; every operation walks them in that order.
class DiceData {
public:
    /// Dice data that recognises board cells by `tags->Cell()`; `tags` must outlive it.
    explicit DiceData(const UI::Tags* tags) : _tags(tags) {}

    /// Group node of the current dice group (may be none, or gone after its dice were inserted).
    Engine::NodeRef CurrentDiceGroup() const { return _currentDiceGroup; }
    void SetCurrentDiceGroup(Engine::NodeRef group) { _currentDiceGroup = group; }
    /// Group node of the next dice group.
    Engine::NodeRef NextDiceGroup() const { return _nextDiceGroup; }
    void SetNextDiceGroup(Engine::NodeRef group) { _nextDiceGroup = group; }
    /// State of the current group; only an IDLE group can be taken.
    DiceState DiceStat() const { return _diceStat; }
    void SetDiceStat(DiceState state) { _diceStat = state; }

    /// The children of `tr` in order; a node that no longer exists is logged as an error and gives [].
    std::vector<Engine::NodeRef> GetChildList(Engine::NodeRef tr) const;
    /// For each node in order, the cell whose enabled collider lies under the node's world (x, y);
    /// nodes over anything else (or that no longer exist) add nothing. The group fits when every die
    /// found a cell, and then entry i is the cell under die i.
    std::vector<Engine::NodeRef> GetMatchTransformList(const std::vector<Engine::NodeRef>& childTrList) const;
    /// Sets the local scale of `tr` to (scale, scale, scale); a node that no longer exists is logged.
    void SetScale(Engine::NodeRef tr, float scale) const;
    /// The template index (value − 1) of each child die of `tr` in order; [] for an absent node.
    std::vector<int> GetChildIds(Engine::NodeRef tr) const;
    /// The same written into `ids`, reusing its storage (nothing is allocated while it has room).
    void GetChildIds(Engine::NodeRef tr, std::vector<int>& ids) const;

private:
    const UI::Tags* _tags;
    Engine::NodeRef _currentDiceGroup;
    Engine::NodeRef _nextDiceGroup;
    DiceState _diceStat = DiceState::EMPTY;
};

}  // namespace Dice
