// An in-world button that reports pointer events on its collider.
#include "UI/ClickableButton.h"

namespace UI {

void ClickableButton::onPointerDown() { ButtonSelected.raise(nodeRef(), _type); }

void ClickableButton::onPointerExit() { ButtonExit.raise(nodeRef(), _type); }

void ClickableButton::onPointerClick() { ButtonClicked.raise(nodeRef(), _type); }

}  // namespace UI
