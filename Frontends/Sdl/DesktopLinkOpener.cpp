// The desktop's opener of links: a checked link goes to the desktop's default browser or store handler.
#include "Frontends/Sdl/DesktopLinkOpener.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>
#if defined(__linux__) || defined(__FreeBSD__)
#include <unistd.h>
#endif

#include "Engine/Log.h"

namespace Frontends::Sdl {

namespace {

// A desktop has no store app: a store link opens the store's web page, which shows the same details.
constexpr std::string_view kStoreScheme = "market://details?";
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?";

std::string WebFormOf(std::string_view url) {
    if (url.substr(0, kStoreScheme.size()) == kStoreScheme)
        return std::string(kStoreWebPage) + std::string(url.substr(kStoreScheme.size()));
    return std::string(url);
}

// SDL starts the desktop's opener without waiting for it and reports success whether or not one
// exists, so its absence is found first: a program of that name on the PATH.
bool HasDesktopOpener() {
#if defined(__linux__) || defined(__FreeBSD__)
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view dirs(path);
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        const std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        if (!dir.empty() && access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

bool OpenWithSdl(const std::string& url, std::string& error) {
    if (!HasDesktopOpener()) {
        error = "no program to open links (xdg-open) was found";
        return false;
    }
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace

DesktopLinkOpener::DesktopLinkOpener() : _open(&OpenWithSdl) {}

bool DesktopLinkOpener::openLink(std::string_view url) {
    // The link itself stays out of the log: a refused one may hold anything.
    if (!Platform::isSafeLink(url)) {
        Engine::Log::warning("Link refused: not a web or store link");
        return false;
    }
    std::string error;
    if (!_open || !_open(WebFormOf(url), error)) {
        Engine::Log::warning("Link not opened: " + (error.empty() ? std::string("the desktop has no handler") : error));
        return false;
    }
    return true;
}

}  // namespace Frontends::Sdl
