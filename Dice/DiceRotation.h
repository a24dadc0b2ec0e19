// Orientation of the current dice group: single, or a double turned in quarter steps.
#pragma once

#include <cstdint>
#include <string_view>

namespace Dice {

/// Each tap on a double group advances DOUBLE0 → DOUBLE90 → DOUBLE180 → DOUBLE270 → DOUBLE0.
enum class DiceRotation : std::int32_t {
    SINGLE = 0,     // one die; it does not turn
    DOUBLE0 = 1,    // z angle 0°
    DOUBLE90 = 2,   // z angle −90°
    DOUBLE180 = 3,  // z angle −180°
    DOUBLE270 = 4,  // z angle −270°
};

/// The enumerator's name ("SINGLE", "DOUBLE90", ...), or "?" for a number outside the enumeration.
constexpr std::string_view DiceRotationName(DiceRotation rotation) {
    switch (rotation) {
        case DiceRotation::SINGLE: return "SINGLE";
        case DiceRotation::DOUBLE0: return "DOUBLE0";
        case DiceRotation::DOUBLE90: return "DOUBLE90";
        case DiceRotation::DOUBLE180: return "DOUBLE180";
        case DiceRotation::DOUBLE270: return "DOUBLE270";
    }
    return "?";
}

}  // namespace Dice
