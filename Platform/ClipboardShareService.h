// Sharing on this device: the text goes to a clipboard the frontend provides, and a short toast says so.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Events/EventChannel.h"
#include "Platform/ShareService.h"

namespace Platform {

/// Puts a shared text on the clipboard sink and raises `ToastShown` with `ToastText`.
///
/// Without a clipboard sink the text is still kept (`lastText`) and the toast says that it could not
/// be copied, so the player is never told of a copy that did not happen.
class ClipboardShareService : public ShareService {
public:
    /// The toast after a copy.
    static constexpr std::string_view ToastText = "Copied to the clipboard";
    /// The toast when no clipboard took the text.
    static constexpr std::string_view FailedToastText = "Could not copy the text";

    /// Sets the clipboard: it receives the text and returns whether it kept it (empty: no clipboard).
    void setClipboard(std::function<bool(std::string_view)> clipboard) { _clipboard = std::move(clipboard); }

    void shareText(std::string_view text, std::string_view subject) override;

    /// The text shared last ("" before any share).
    const std::string& lastText() const { return _lastText; }
    /// The subject of the last share.
    const std::string& lastSubject() const { return _lastSubject; }
    /// How many texts were shared.
    int sharedCount() const { return _sharedCount; }

    /// A toast to show the player for a moment (its text).
    static inline Events::EventChannel<std::string_view> ToastShown{"ClipboardShareService.ToastShown"};

private:
    std::function<bool(std::string_view)> _clipboard;
    std::string _lastText;
    std::string _lastSubject;
    int _sharedCount = 0;
};

}  // namespace Platform
