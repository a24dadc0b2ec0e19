// The outward services in a browser: links in a new tab, the share sheet, the clipboard.
#pragma once

#include <string_view>

#include "Platform/LinkOpener.h"
#include "Platform/ShareService.h"

namespace Frontends::Web {

/// Opens a link's https page (see `Platform::webPageOfLink`) in a new tab with `noopener`, so the page
/// opened cannot reach back into the game's page; anything else is refused with one log line.
class BrowserLinkOpener : public Platform::LinkOpener {
public:
    bool openLink(std::string_view url) override;
};

/// The browser's share sheet (`navigator.share`) where the browser has one; elsewhere the text goes to
/// the fallback (the clipboard share, with its toast), and without one it is dropped with a log line.
class BrowserShareService : public Platform::ShareService {
public:
    /// Where texts go in a browser without a share sheet (it outlives this service, or is reset first).
    void setFallback(Platform::ShareService* fallback) { _fallback = fallback; }
    void shareText(std::string_view text, std::string_view subject) override;

private:
    Platform::ShareService* _fallback = nullptr;
};

/// Puts `text` on the system clipboard; false when the page has no way to reach it.
bool CopyToClipboard(std::string_view text);

}  // namespace Frontends::Web
