// The tutorial's spawner: every new group is the same double, and there is no clearing or exchange.
#pragma once

#include "Dice/AbstractBaseDiceSpawnController.h"

namespace Demo {

/// The spawner of the tutorial: hears the loading, turn end and merge channels while it is active, but
/// neither the clear for a new game nor the exchange, which the tutorial does not offer.
class DemoDiceSpawnController : public Dice::AbstractBaseDiceSpawnController {
public:
    explicit DemoDiceSpawnController(Design design) : AbstractBaseDiceSpawnController(design) {}

    void onEnable() override;

protected:
    /// A new double group: first die of value 2, second of value 1, so the script's moves always fit.
    Engine::NodeRef CreateRandomDice() override;
};

}  // namespace Demo
