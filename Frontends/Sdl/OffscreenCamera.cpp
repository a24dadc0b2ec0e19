// Drawing an application's frame without a display (SDL's offscreen video driver) and reading it back.
#include "Frontends/Sdl/OffscreenCamera.h"

#include <SDL.h>

#include "Engine/Application.h"
#include "Frontends/Sdl/FontLocation.h"
#include "Frontends/Sdl/GlWindow.h"
#include "Frontends/Sdl/OffscreenVideo.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"

namespace Frontends::Sdl {

// Members go in reverse: the renderer and the window before the video driver.
struct OffscreenCamera::State {
    OffscreenVideo video;
    GlWindow window;
    Render::Renderer renderer;
    // The framebuffer's real size in pixels, as reported after opening, not the size asked for.
    int width = 0, height = 0;
    Render::PixelRect scene;
};

// A point outside the picture gives 0, the same as black. Inside, each pixel takes four bytes: in
// a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The alpha byte is left out.
std::uint32_t Picture::rgbAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{rgba[i]} << 16) | (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
}

OffscreenCamera::OffscreenCamera() : _state(std::make_unique<State>()) {}
// Defined here because the `unique_ptr` needs the complete `State` to delete it, and the header
// only declares that type.
OffscreenCamera::~OffscreenCamera() = default;

bool OffscreenCamera::open(int width, int height, std::string& error) {
    State& s = *_state;
    if (!s.video.open(error)) return false;
    if (!s.window.open("Pipfold screenshot", width, height, false, error)) return false;
    s.window.drawableSize(s.width, s.height);
    if (s.width <= 0 || s.height <= 0) {
        error = "the offscreen surface has no pixels";
        return false;
    }
    // `aim` and `capture` both use this rectangle, so `open` has to succeed before either is
    // called.
    s.scene = Render::sceneRect(s.width, s.height);
    return s.renderer.init(GlWindow::loader(), FindFont(), error);
}

void OffscreenCamera::aim(Engine::Application& app) {
    app.camera().setScreenSize(_state->scene.width, _state->scene.height);
}

void OffscreenCamera::setBackground(Engine::Color top, Engine::Color bottom) {
    _state->renderer.setBackground(top, bottom);
}

// The frame is read right after drawing and without a swap, since a swap may leave the back buffer
// undefined. The picture's size is set before the read, so after a false return its size and
// pixels need not agree.
bool OffscreenCamera::capture(Engine::Application& app, Picture& picture, std::string& error) {
    State& s = *_state;
    s.renderer.prepare(app, s.width, s.height, s.scene);
    s.renderer.draw();
    picture.width = s.width;
    picture.height = s.height;
    if (!s.renderer.backend().readPixels(s.width, s.height, picture.rgba)) {
        error = "the frame could not be read back from GL";
        return false;
    }
    return true;
}

}  // namespace Frontends::Sdl
