// The renderer as one object: the scene walked into a draw list, drawn by the GLES2 backend when it changed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Render/AdvertArt.h"
#include "Render/DrawList.h"
#include "Render/Font.h"
#include "Render/FrameDamage.h"
#include "Render/GlRenderer.h"
#include "Render/SceneDrawer.h"

namespace Engine {
class Application;
}

namespace Render {

/// Where the font is found, relative to the folder of the program (the build puts it there).
inline constexpr const char* kFontRelativePath = "fonts/pipfold.ttf";

/// Draws the active scene of an application. `prepare` lists the frame and says whether the picture
/// differs from the one drawn last, so a frontend can skip drawing (and presenting) unchanged frames.
///
/// A frame drawn costs in proportion to what changed: the picture is kept between frames, and only the
/// damage between the frame last drawn and this one is drawn again (FrameDamage), every shape that
/// reaches it clipped to it. The picture is the same, pixel for pixel, as the whole list drawn afresh.
/// The kept picture is copied to the window whole, or only where it changed once read-backs have shown
/// that the window's framebuffer keeps its picture from one frame to the next on this platform.
class Renderer {
public:
    Renderer();

    /// Loads the font (a missing font leaves text out, with one log line) and sets up GL in the current
    /// context; false with a one-line reason when GL cannot be used.
    bool init(GlLoader loader, const std::string& fontPath, std::string& error);

    /// The two halves of `init`, for a frontend that overlaps them: `loadFont` touches no GL, so it and
    /// `prepare` may run on another thread while this one makes the window and calls `initGl` (which
    /// touches only the GL side). Call `invalidate` after joining, before the first `draw`.
    void loadFont(const std::string& fontPath);
    bool initGl(GlLoader loader, std::string& error);
    /// Deletes the GL objects while the context is still current (see GlRenderer::release); call it
    /// before closing the window or context the renderer draws into.
    void releaseGl() {
        _gl.release();
        _drawnValid = _keptCurrent = _keptStarted = false;
    }

    /// The background gradient (top of the frame to its bottom).
    void setBackground(Engine::Color top, Engine::Color bottom) { _drawer.setBackground(top, bottom); }

    /// Lists the frame of `app` for a `width` × `height` framebuffer with the scene in `scene`; true when
    /// it differs from the frame last drawn (always true before the first draw or after `invalidate`).
    bool prepare(Engine::Application& app, int width, int height, PixelRect scene);
    /// Draws the prepared frame into the current framebuffer.
    void draw();
    /// Pixels drawn again by the last `draw` (the whole frame's when it was drawn afresh).
    long long lastDamagedArea() const { return _damagedArea; }
    /// Forgets the frame last drawn, so the next `prepare` reports a change (after an expose or a resize).
    void invalidate() { _drawnValid = false; }
    /// The window is known to keep its picture between frames (a WebGL canvas made to preserve its
    /// drawing buffer): only what changed is copied to it, and it is never read back to find out (a
    /// read-back stalls the frame until the GPU has caught up, which a browser's GL pays dearly for).
    void setScreenKeepsPicture() {
        _screenTrusted = true;
        _screenKnown = true;
    }
    /// The adverts drawn over every frame prepared from now on (the default shows none).
    void setAdverts(AdvertPicture picture) { _adverts = std::move(picture); }

    /// The frame last prepared.
    const DrawList& frame() const { return _frame; }
    Font& font() { return _font; }
    GlRenderer& backend() { return _gl; }

private:
    Font _font;
    SceneDrawer _drawer;
    GlRenderer _gl;
    DrawList _frame;
    AdvertPicture _adverts;
    std::uint64_t _preparedHash = 0;
    std::uint64_t _drawnHash = 0;
    bool _drawnValid = false;

    void checkScreen();

    DrawList _drawn;            // the frame on screen
    bool _keptStarted = false;  // a first frame was drawn (straight into the window)
    bool _keptCurrent = false;  // the kept frame's texture holds `_drawn`
    FrameDamage _damage;
    long long _damagedArea = 0;
    // Whether the window's framebuffer still holds the last presented picture when the next frame is
    // drawn (not promised by GL; checked by reading it back now and then).
    bool _screenTrusted = false;
    bool _screenKnown = false;
    int _screenChecks = 0, _screenFailures = 0;
    long long _drawnFrames = 0, _nextScreenCheck = 0;
    bool _lastChanged = false, _previousChanged = false;
};

}  // namespace Render
