// An SDL window with a GLES2 context: made hidden, shown once it holds a frame.
#pragma once

#include <string>

#include "Render/Gl.h"

struct SDL_Window;

namespace Frontends::Sdl {

/// A window (or, under the offscreen video driver, an invisible surface) with a current GLES2 context.
/// SDL's video subsystem must be initialised before `open` and stays so after the window closes.
class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Makes the hidden window of `width` × `height` (window units) and its context, current on this
    /// thread; false with a one-line reason.
    bool open(const char* title, int width, int height, bool resizable, std::string& error);
    /// Destroys the context and the window.
    void close();

    /// Shows the window (after its first frame is drawn).
    void show();
    /// Presents the drawn frame.
    void swap();
    /// The framebuffer's size in pixels (larger than the window's on a high-DPI screen).
    void drawableSize(int& width, int& height) const;
    /// The window's size in window units (the units of mouse positions).
    void windowSize(int& width, int& height) const;

    SDL_Window* window() const { return _window; }
    /// The loader the renderer takes its GL entry points from.
    static Render::GlLoader loader();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace Frontends::Sdl
