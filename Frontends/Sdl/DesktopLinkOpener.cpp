// The desktop's opener of links: a checked link goes to the desktop's default browser or store handler.
#include "Frontends/Sdl/DesktopLinkOpener.h"

#include <SDL.h>

#include "Engine/Log.h"

namespace Frontends::Sdl {

namespace {

bool OpenWithSdl(const std::string& url, std::string& error) {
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
    if (!_open || !_open(std::string(url), error)) {
        Engine::Log::warning("Link not opened: " + (error.empty() ? std::string("the desktop has no handler") : error));
        return false;
    }
    return true;
}

}  // namespace Frontends::Sdl
