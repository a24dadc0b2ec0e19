// The platform's opener of links (a store page, a web page), with the check every link passes first.
#include "Platform/LinkOpener.h"

#include <array>

#include "Engine/Log.h"

namespace Platform {

bool isSafeLink(std::string_view url) {
    static constexpr std::array<std::string_view, 4> schemes = {"https://", "http://", "market://", "itms-apps://"};
    bool known = false;
    for (std::string_view scheme : schemes) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) known = true;
    }
    if (!known) return false;
    for (char c : url) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) return false;
        if (c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    }
    return true;
}

bool RecordingLinkOpener::openLink(std::string_view url) {
    if (!isSafeLink(url)) {
        ++_refused;
        Engine::Log::warning("Link refused: not a web or store link");
        return false;
    }
    _opened.emplace_back(url);
    return true;
}

}  // namespace Platform
