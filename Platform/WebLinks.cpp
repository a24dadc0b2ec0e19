// Links as a browser opens them.
#include "Platform/WebLinks.h"

#include "Platform/LinkOpener.h"

namespace Platform {

namespace {

// Turns a link into the https page a browser can open by swapping its prefix and keeping the rest,
// once `isSafeLink` has let it through.
constexpr std::string_view kHttps = "https://";
constexpr std::string_view kAndroidDetails = "market://details?";
constexpr std::string_view kAndroidStorePage = "https://play.google.com/store/apps/details?";
constexpr std::string_view kIosStore = "itms-apps://";

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

std::optional<std::string> webPageOfLink(std::string_view url) {
    if (!isSafeLink(url)) return std::nullopt;
    if (startsWith(url, kHttps)) return std::string(url);
    // The part after the question mark, such as `id=a`, is carried over unchanged; a link with
    // nothing there gives none.
    if (startsWith(url, kAndroidDetails) && url.size() > kAndroidDetails.size())
        return std::string(kAndroidStorePage) + std::string(url.substr(kAndroidDetails.size()));
    if (startsWith(url, kIosStore)) return std::string(kHttps) + std::string(url.substr(kIosStore.size()));
    return std::nullopt;
}

}  // namespace Platform
