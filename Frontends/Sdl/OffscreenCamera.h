// Drawing an application's frame without a display (SDL's offscreen video driver) and reading it back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math.h"

namespace Engine {
class Application;
}

namespace Frontends::Sdl {

/// A drawn frame: top-down RGBA rows.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at (x, y) from the top-left corner as 0xRRGGBB.
    std::uint32_t rgbAt(int x, int y) const;
};

/// A hidden GL surface with the game's renderer: SDL's video runs on its offscreen driver for as long
/// as the camera is open, so no display is needed.
class OffscreenCamera {
public:
    OffscreenCamera();
    ~OffscreenCamera();
    OffscreenCamera(const OffscreenCamera&) = delete;
    OffscreenCamera& operator=(const OffscreenCamera&) = delete;

    /// Opens the video driver and a surface of `width` x `height` pixels with the font loaded; false
    /// with a one-line reason.
    bool open(int width, int height, std::string& error);
    /// Gives `app`'s camera the scene's part of the surface.
    void aim(Engine::Application& app);
    void setBackground(Engine::Color top, Engine::Color bottom);
    /// Draws `app`'s present frame and reads it into `picture`; false with a reason.
    bool capture(Engine::Application& app, Picture& picture, std::string& error);

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Frontends::Sdl
