// A short message at the bottom of the screen, shown for a moment after a share.
#include "UI/ToastController.h"

#include <string>

#include "Engine/Node.h"
#include "Engine/TextLabel.h"
#include "Platform/ClipboardShareService.h"

namespace UI {

void ToastController::onEnable() {
    subscribe(Platform::ClipboardShareService::ToastShown, this, &ToastController::ShowToastHandler);
}

void ToastController::ShowToastHandler(std::string_view text) {
    Engine::Node* toast = _toastTr.get();
    if (toast == nullptr) return;
    if (auto* label = toast->getComponentInChildren<Engine::TextLabel>()) label->setText(std::string(text));
    toast->setActive(true);
    if (_hide) _hide.stop();
    _hide = startRoutine(Hide());
}

Engine::Routine ToastController::Hide() {
    co_await Engine::Wait(_showTime);
    if (Engine::Node* toast = _toastTr.get()) toast->setActive(false);
}

}  // namespace UI
