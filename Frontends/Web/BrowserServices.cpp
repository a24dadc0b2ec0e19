// The browser's links, share sheet and clipboard, reached through small JavaScript functions.
#include "Frontends/Web/BrowserServices.h"

#include <emscripten.h>

#include <optional>
#include <string>

#include "Engine/Log.h"
#include "Platform/WebLinks.h"

// A new tab with noopener: the opened page gets no handle on this one. window.open then returns null
// whether or not a tab opened, so a blocked pop-up cannot be told apart and counts as opened.
// The JavaScript bodies below are kept as written: the C++ formatter would break them.
// clang-format off
EM_JS(void, pipfold_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

// 1 when the browser has a share sheet and was handed the text (the sheet answers later, and a player
// who closes it has still been offered it), else 0.
EM_JS(int, pipfold_share_sheet, (const char* text, const char* subject), {
    if (typeof navigator.share !== "function") return 0;
    var data = {text : UTF8ToString(text)};
    var title = UTF8ToString(subject);
    if (title) data.title = title;
    if (typeof navigator.canShare === "function" && !navigator.canShare(data)) return 0;
    navigator.share(data).catch(function(e) {
        if (!e || e.name !== "AbortError") console.warn("Pipfold: the share sheet failed: " + (e && e.name));
    });
    return 1;
});

// 1 when a copy was made or handed to the asynchronous clipboard, 0 when the page has no clipboard.
EM_JS(int, pipfold_copy_text, (const char* textPointer), {
    var text = UTF8ToString(textPointer);
    function copyWithSelection() {
        var area = document.createElement("textarea");
        area.value = text;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.opacity = "0";
        document.body.appendChild(area);
        area.select();
        var copied = false;
        try {
            copied = document.execCommand("copy");
        } catch (e) {
        }
        document.body.removeChild(area);
        return copied;
    }
    if (navigator.clipboard && typeof navigator.clipboard.writeText === "function") {
        navigator.clipboard.writeText(text).catch(function() { copyWithSelection(); });
        return 1;
    }
    return copyWithSelection() ? 1 : 0;
});
// clang-format on

namespace Frontends::Web {

bool BrowserLinkOpener::openLink(std::string_view url) {
    // The link itself stays out of the log: a refused one may hold anything.
    const std::optional<std::string> page = Platform::webPageOfLink(url);
    if (!page) {
        Engine::Log::warning("Link refused: the browser opens only https pages");
        return false;
    }
    pipfold_open_tab(page->c_str());
    return true;
}

void BrowserShareService::shareText(std::string_view text, std::string_view subject) {
    if (pipfold_share_sheet(std::string(text).c_str(), std::string(subject).c_str())) return;
    if (_fallback) _fallback->shareText(text, subject);
    else Engine::Log::warning("Nothing shared: this browser has no share sheet and no clipboard");
}

bool CopyToClipboard(std::string_view text) { return pipfold_copy_text(std::string(text).c_str()) != 0; }

}  // namespace Frontends::Web
