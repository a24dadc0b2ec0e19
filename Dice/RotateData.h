// The shared orientation of the current dice group, set by the spawner and advanced by the rotation.
#pragma once

#include "Dice/DiceRotation.h"

namespace Dice {

/// Shared asset: SINGLE exactly when the current group has one die.
class RotateData {
public:
    /// The current group's orientation.
    Dice::DiceRotation DiceRotation() const { return _diceRotation; }
    void SetDiceRotation(Dice::DiceRotation rotation) { _diceRotation = rotation; }

private:
    Dice::DiceRotation _diceRotation = Dice::DiceRotation::SINGLE;
};

}  // namespace Dice
