// SDL's video on the offscreen driver, for pictures drawn without a display (screenshots, icons).
#pragma once

#include <SDL.h>

#include <string>

namespace Frontends::Sdl {

/// Starts SDL's video subsystem on the offscreen driver and stops it again when it goes.
class OffscreenVideo {
public:
    OffscreenVideo() = default;
    OffscreenVideo(const OffscreenVideo&) = delete;
    OffscreenVideo& operator=(const OffscreenVideo&) = delete;
    ~OffscreenVideo() {
        if (_open) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// False with a one-line reason when the driver cannot start.
    bool open(std::string& error) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("the offscreen video driver cannot start: ") + SDL_GetError();
            return false;
        }
        _open = true;
        return true;
    }

private:
    bool _open = false;
};

}  // namespace Frontends::Sdl
