// Sharing on this device: the text goes to a clipboard the frontend provides, and a short toast says so.
#include "Platform/ClipboardShareService.h"

namespace Platform {

void ClipboardShareService::shareText(std::string_view text, std::string_view subject) {
    _lastText = std::string(text);
    _lastSubject = std::string(subject);
    ++_sharedCount;
    const bool copied = _clipboard && _clipboard(_lastText);
    ToastShown.raise(copied ? ToastText : FailedToastText);
}

}  // namespace Platform
