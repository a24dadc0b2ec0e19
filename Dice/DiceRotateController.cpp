// The game's rotation of the current dice group.
#include "Dice/DiceRotateController.h"

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceData.h"
#include "Dice/RotateData.h"
#include "Inp/InputController.h"
#include "Sound/SoundController.h"

namespace Dice {

DiceRotateController::DiceRotateController(Design design) : BaseDiceRotateController(design) {}

void DiceRotateController::onEnable() {
    subscribe(Inp::InputController::OnDrop, this, &DiceRotateController::RotateDice);
    subscribe(AbstractBaseDiceSpawnController::CurrentDiceInitalized, this,
              &DiceRotateController::SetActiveArrowHandle);
}

void DiceRotateController::RotateDice() {
    // Only a tap on the spawn area leaves the group selected; a drag has moved it on.
    if (_diceData->DiceStat() != DiceState::SELECTED) return;

    // Sound, then the new orientation, then the turn.
    const auto turn = [this](Dice::DiceRotation next, int angle) {
        Sound::SoundController::PlaySound(Sound::SoundName::ROTATE);
        _rotateData->SetDiceRotation(next);
        Rotate(angle);
    };
    switch (_rotateData->DiceRotation()) {
        case DiceRotation::SINGLE: _diceData->SetDiceStat(DiceState::IDLE); break;
        case DiceRotation::DOUBLE0: turn(DiceRotation::DOUBLE90, -90); break;
        case DiceRotation::DOUBLE90: turn(DiceRotation::DOUBLE180, -180); break;
        case DiceRotation::DOUBLE180: turn(DiceRotation::DOUBLE270, -270); break;
        // The last step ends at -360 so that the shortest way is still a quarter turn clockwise.
        case DiceRotation::DOUBLE270: turn(DiceRotation::DOUBLE0, -360); break;
    }
}

void DiceRotateController::SetActiveArrowHandle() {
    SetActiveArrow(_rotateData->DiceRotation() != DiceRotation::SINGLE);
    RotateArrow(0.0f);
}

}  // namespace Dice
