// Click sounds for the interface's buttons.
#include "Sound/UISoundController.h"

#include "Sound/SoundController.h"

namespace Sound {

void UISoundController::PlayClickOpenSound() { SoundController::PlaySound(SoundName::CLICKOPEN); }

void UISoundController::PlayClickCloseSound() { SoundController::PlaySound(SoundName::CLICKCLOSE); }

}  // namespace Sound
