// The game's spawner: random dice groups, connected to the game's channels.
#pragma once

#include "Dice/AbstractBaseDiceSpawnController.h"

namespace Dice {

/// The spawner of the game (the tutorial has its own): draws each next group at random and hears the
/// loading, clearing, turn end, merge and exchange channels while it is active.
class DiceSpawnController : public AbstractBaseDiceSpawnController {
public:
    explicit DiceSpawnController(Design design) : AbstractBaseDiceSpawnController(design) {}

    void onEnable() override;

protected:
    /// Three times in ten a single die, otherwise two different dice, each of template index below
    /// `_maxRange`, drawn from the engine's random source in that order.
    Engine::NodeRef CreateRandomDice() override;
};

}  // namespace Dice
