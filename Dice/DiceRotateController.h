// The game's rotation: a tap on a double group turns it a quarter turn clockwise, four steps a cycle.
#pragma once

#include "Dice/BaseDiceRotateController.h"

namespace Dice {

/// Hears the end of every touch and turns the current group after a tap (a touch that selected it and
/// ended without a drag step); a tap on a single die only makes it idle again. Shows the arrow for
/// every new double group and hides it for a single die.
class DiceRotateController : public BaseDiceRotateController {
public:
    using Design = BaseDiceRotateController::Design;

    explicit DiceRotateController(Design design);

    void onEnable() override;

private:
    void RotateDice();
    void SetActiveArrowHandle();
};

}  // namespace Dice
