// The exchange panel's announcement that the player swapped the current dice group for a chosen die.
#pragma once

#include "Engine/Math.h"
#include "Events/EventChannel.h"

namespace UI {

/// Owner of the exchange panel's channel below the dice that hear it; the panel's component re-exports
/// it as `BonusCanvasController::DiceChanged`, so hearers keep one channel.
struct BonusCanvasChannels {
    /// The player confirmed a die in the exchange panel: its world position and its template index
    /// (value − 1). The spawner replaces the current dice group with that die.
    static inline Events::EventChannel<Engine::Vector3, int> DiceChanged{"BonusCanvasController.DiceChanged"};
};

}  // namespace UI
