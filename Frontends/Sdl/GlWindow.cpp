// The SDL window with its GLES2 context.
#include "Frontends/Sdl/GlWindow.h"

#include <SDL.h>

namespace Frontends::Sdl {

namespace {

// Wraps an SDL window and its GLES2 context as one pair that is opened and closed together. `open`
// first closes what was there and leaves nothing behind when it fails, so the object holds either
// both handles or neither. The window stays hidden until `show`, which lets the caller draw and
// `swap` a first frame before it is seen. Without a window, showing and swapping do nothing and
// both sizes are 0 × 0. The renderer gets its GL functions through `loader`, which hands out this
// look-up.
void* getProc(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace

GlWindow::~GlWindow() { close(); }

bool GlWindow::open(const char* title, int width, int height, bool resizable, std::string& error) {
    close();
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (_window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        // The message is copied before `close`, whose SDL calls could replace it.
        error = std::string("cannot make a GLES2 context: ") + SDL_GetError();
        close();
        return false;
    }
    // Presenting waits for the display where it can; the loop paces itself where it cannot.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    return true;
}

void GlWindow::close() {
    // The context goes before the window it was made for.
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
}

void GlWindow::show() {
    if (_window != nullptr) SDL_ShowWindow(_window);
}

void GlWindow::swap() {
    if (_window != nullptr) SDL_GL_SwapWindow(_window);
}

void GlWindow::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (_window != nullptr) SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GlWindow::windowSize(int& width, int& height) const {
    width = height = 0;
    if (_window != nullptr) SDL_GetWindowSize(_window, &width, &height);
}

Render::GlLoader GlWindow::loader() { return &getProc; }

}  // namespace Frontends::Sdl
