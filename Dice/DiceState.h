// State of the current dice group: the one interlock between input, drop, rotation and spawner.
#pragma once

#include <cstdint>
#include <string_view>

namespace Dice {

/// Only an IDLE group can be taken; every animation of the current group leaves IDLE and returns to it.
enum class DiceState : std::int32_t {
    EMPTY = 0,     // no group can be taken: none is ready, or it is busy
    IDLE = 1,      // the group rests at the spawn point
    SELECTED = 2,  // the pointer went down over the group and has not moved yet
    MOVE = 3,      // the group follows the pointer
};

/// The enumerator's name ("EMPTY", ...), or "?" for a number outside the enumeration.
constexpr std::string_view DiceStateName(DiceState state) {
    switch (state) {
        case DiceState::EMPTY: return "EMPTY";
        case DiceState::IDLE: return "IDLE";
        case DiceState::SELECTED: return "SELECTED";
        case DiceState::MOVE: return "MOVE";
    }
    return "?";
}

}  // namespace Dice
