// Loads and warms the GL driver on a side thread while the main thread opens the display and the window.
#pragma once

#include <thread>

namespace Frontends::Sdl {

/// Most of a software GL's start-up is the same in every process: loading the driver, starting its code
/// generator, its first shader compilation and draw. This makes a throw-away context of its own (EGL,
/// without any window) and draws one triangle into a tiny framebuffer, so that by the time the window's
/// own context is made, those costs are paid or being paid on another core. Where no such context can
/// be made (no EGL, a driver without window-less contexts) it does nothing. Its context lives until
/// `finish`, so the driver's shared compiler state is still there when the window's context compiles.
/// It never touches the game.
class GlDriverWarmUp {
public:
    GlDriverWarmUp() = default;
    ~GlDriverWarmUp();
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;

    /// Begins the warm-up on a side thread.
    void start();
    /// Waits for the side thread, releases its display and gives the memory it freed back to the system.
    /// Call once the window's own context exists (releasing it earlier could unload the driver that the
    /// window's context is about to load).
    void finish();

    /// Milliseconds the side thread took, and whether it drew (for the start-up trace); valid after `finish`.
    double milliseconds() const { return _milliseconds; }
    bool warmed() const { return _warmed; }

private:
    void run();
    bool warm();

    std::thread _thread;
    void* _library = nullptr;  // libEGL, loaded at run time so the program does not need it
    void* _display = nullptr;
    void* _context = nullptr;
    double _milliseconds = 0.0;
    bool _warmed = false;
};

}  // namespace Frontends::Sdl
