// The tutorial's rotation of the current dice group.
#include "Demo/Dice/DemoDiceRotateController.h"

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceData.h"
#include "Dice/RotateData.h"
#include "Inp/InputController.h"
#include "Sound/SoundController.h"

namespace Demo {

void DemoDiceRotateController::onEnable() {
    subscribe(Inp::InputController::OnDrop, this, &DemoDiceRotateController::RotateDice);
    subscribe(Dice::AbstractBaseDiceSpawnController::CurrentDiceInitalized, this,
              &DemoDiceRotateController::SetActiveArrowHandle);
}

void DemoDiceRotateController::RotateDice() {
    // Only a tap on the spawn area leaves the group selected; a drag has moved it on.
    if (_diceData->DiceStat() != Dice::DiceState::SELECTED) return;

    switch (_rotateData->DiceRotation()) {
        case Dice::DiceRotation::DOUBLE90:
            Sound::SoundController::PlaySound(Sound::SoundName::ROTATE);
            _rotateData->SetDiceRotation(Dice::DiceRotation::DOUBLE0);
            Rotate(0);  // back upright: a quarter turn counter-clockwise
            break;
        case Dice::DiceRotation::DOUBLE0:
            Sound::SoundController::PlaySound(Sound::SoundName::ROTATE);
            _rotateData->SetDiceRotation(Dice::DiceRotation::DOUBLE90);
            Rotate(-90);
            break;
        case Dice::DiceRotation::SINGLE: _diceData->SetDiceStat(Dice::DiceState::IDLE); break;
        default: break;  // the tutorial never turns a group further
    }
}

void DemoDiceRotateController::SetActiveArrowHandle() {
    SetActiveArrow(_rotateData->DiceRotation() != Dice::DiceRotation::SINGLE);
    RotateArrow(0.0f);
}

}  // namespace Demo
