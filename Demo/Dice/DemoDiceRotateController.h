// The tutorial's rotation: a double group toggles between upright and a quarter turn clockwise.
#pragma once

#include "Dice/BaseDiceRotateController.h"

namespace Demo {

/// Hears the end of every touch and, after a tap, turns the current double group between 0° and −90°
/// (the step decides through `DiceRotation` whether it may turn); shows the arrow for every new group
/// whose rotation is not SINGLE.
class DemoDiceRotateController : public Dice::BaseDiceRotateController {
public:
    using Design = Dice::BaseDiceRotateController::Design;

    explicit DemoDiceRotateController(Design design) : BaseDiceRotateController(design) {}

    void onEnable() override;

private:
    void RotateDice();
    void SetActiveArrowHandle();
};

}  // namespace Demo
