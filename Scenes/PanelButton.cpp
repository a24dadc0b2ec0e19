// A button of an interface panel: presses in on the pointer and runs its bound action on a click; the
// press-in look alone for buttons bound elsewhere.
#include "Scenes/PanelButton.h"

#include "Engine/Node.h"
#include "Engine/Tween.h"
#include "Sound/SoundController.h"

namespace Scenes {

void PanelButton::onPointerDown() { Engine::Tween::scale(nodeRef(), PressedScale, PressTime); }

void PanelButton::onPointerExit() { Engine::Tween::scale(nodeRef(), 1.0f, PressTime); }

void PanelButton::onPointerClick() {
    Engine::Tween::scale(nodeRef(), 1.0f, PressTime);
    // The action may hide this button's panel (or end the scene); nothing of this component is used after.
    if (_onClick) _onClick();
}

void PressFeedback::onPointerDown() {
    Engine::Tween::scale(nodeRef(), PanelButton::PressedScale, PanelButton::PressTime);
}

void PressFeedback::onPointerExit() { Engine::Tween::scale(nodeRef(), 1.0f, PanelButton::PressTime); }

void PressFeedback::onPointerClick() {
    Engine::Tween::scale(nodeRef(), 1.0f, PanelButton::PressTime);
    Sound::SoundController::PlaySound(Sound::SoundName::CLICKOPEN);
}

}  // namespace Scenes
