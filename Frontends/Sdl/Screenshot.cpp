// The offscreen screenshot: the headless game on its fixed clock, drawn by the renderer into a hidden surface.
#include "Frontends/Sdl/Screenshot.h"

#include <SDL.h>

#include <ostream>

#include "Engine/Application.h"
#include "Engine/SceneManager.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Frontends/Headless/ScenarioRunner.h"
#include "Frontends/Sdl/DesignFolder.h"
#include "Frontends/Sdl/FontLocation.h"
#include "Frontends/Sdl/GlWindow.h"
#include "Render/PngFile.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "Scenes/SceneIndex.h"

namespace Frontends::Sdl {

namespace {

// `RunScreenshot` copies the command line into a request, has `RenderScreenshot` make the picture
// in memory, and writes the PNG only when that returns 0. The drawing surface is opened first,
// then a headless game is brought to the wanted moment, either by a scenario, whose game is
// reached through two hooks, or by stepping a frontend directly. Both ways set the background and
// the camera's size before the single capture. A failure travels up as a nonzero status with its
// reason in `error`.
constexpr int kDrawFailed = 3;

// SDL's video subsystem on the offscreen driver for as long as the picture is being made.
class OffscreenVideo {
public:
    bool open(std::string& error) {
        // The hint must come before the start below, because SDL picks its video driver while the
        // subsystem starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("the offscreen video driver cannot start: ") + SDL_GetError();
            return false;
        }
        // Set only after a successful start, so the destructor undoes exactly one start and a
        // failed one leaves nothing to undo.
        _open = true;
        return true;
    }
    ~OffscreenVideo() {
        if (_open) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    bool _open = false;
};

// The GL surface and the renderer, and the capture of one frame of an application.
class Camera {
public:
    bool open(const ScreenshotRequest& request, std::string& error) {
        if (!_window.open("Pipfold screenshot", request.width, request.height, false, error)) return false;
        // The drawable's real size, not the requested one, sets the picture's size from here on.
        _window.drawableSize(_width, _height);
        if (_width <= 0 || _height <= 0) {
            error = "the offscreen surface has no pixels";
            return false;
        }
        _scene = Render::sceneRect(_width, _height);
        return _renderer.init(GlWindow::loader(), FindFont(), error);
    }
    // Needs a successful `open`, which computes `_scene`. The game's camera gets only the scene's
    // rectangle, while `capture` reads back the whole drawable around it.
    void aim(Engine::Application& app) { app.camera().setScreenSize(_scene.width, _scene.height); }
    void setBackground(Engine::Color top, Engine::Color bottom) { _renderer.setBackground(top, bottom); }
    bool capture(Engine::Application& app, Picture& picture, std::string& error) {
        _renderer.prepare(app, _width, _height, _scene);
        _renderer.draw();
        picture.width = _width;
        picture.height = _height;
        // The picture's size is already set when this fails, so a picture is valid only after a
        // true return.
        if (!_renderer.backend().readPixels(_width, _height, picture.rgba)) {
            error = "the frame could not be read back from GL";
            return false;
        }
        return true;
    }

private:
    GlWindow _window;
    Render::Renderer _renderer;
    int _width = 0, _height = 0;
    Render::PixelRect _scene;
};

}  // namespace

// Gives 0xRRGGBB without the alpha. A point outside the picture gives 0, the same as a black
// pixel.
std::uint32_t Picture::rgbAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Four bytes a pixel, row after row: at width 10, the point (3, 2) starts at byte (2 * 10 + 3)
    // * 4 = 92. Widening before multiplying keeps a large picture from overflowing int.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{rgba[i]} << 16) | (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
}

int RenderScreenshot(const ScreenshotRequest& request, Picture& picture, std::ostream& out,
                     std::ostream& err, std::string& error) {
    Headless::HeadlessOptions options;
    options.dataDir = request.dataDir;
    options.seed = request.seed;
    if (!request.designDir.empty() && !ReadDesignFolder(request.designDir, options.designOverrides, error))
        return Headless::SCENARIO_MALFORMED;

    OffscreenVideo video;
    if (!video.open(error)) return kDrawFailed;
    // Declared after `video` so that it is destroyed first: the GL surface must go while SDL's
    // video still runs.
    Camera camera;
    if (!camera.open(request, error)) return kDrawFailed;

    if (!request.scenario.empty()) {
        bool captured = false;
        Headless::ScenarioHooks hooks;
        hooks.started = [&](Headless::HeadlessFrontend& frontend) {
            camera.setBackground(frontend.design().layout.backgroundTop, frontend.design().layout.backgroundBottom);
            camera.aim(frontend.app());
        };
        // The frame is taken inside the hook, while the scenario's game is at hand. Both hooks
        // refer to locals of this function, so they must not outlive it.
        hooks.finished = [&](Headless::HeadlessFrontend& frontend) {
            captured = camera.capture(frontend.app(), picture, error);
        };
        const int status = Headless::RunScenario(request.scenario, request.dataDir, out, err, hooks);
        if (status != Headless::SCENARIO_PASSED) {
            error = "the scenario did not pass";
            return status;
        }
        if (!captured) {
            // An empty `error` means that no capture ran; a capture that failed has left its own
            // message, which is kept. This relies on the caller passing `error` in empty.
            if (error.empty()) error = "the scenario ended with no game running, so there is no frame to draw";
            return kDrawFailed;
        }
        return 0;
    }

    Headless::HeadlessFrontend frontend(options);
    if (!frontend.prepare(error)) return Headless::SCENARIO_MALFORMED;
    camera.setBackground(frontend.design().layout.backgroundTop, frontend.design().layout.backgroundBottom);
    frontend.start();
    camera.aim(frontend.app());
    // The loading scene hands over to the last scene within a few frames; then the game settles.
    for (int i = 0; i < 600 && frontend.app().scenes().activeSceneIndex() == Scenes::LoadingSceneIndex; ++i)
        frontend.step();
    // Adding a half rounds to the nearest whole frame: a quotient of 119.9999 gives 120 steps,
    // where plain truncation would give 119.
    frontend.steps(static_cast<int>(request.settleSeconds / Headless::HeadlessFrontend::FrameTime + 0.5f));
    // Captured before `quit`, while the game still runs; the result is held so that the game quits
    // even when the capture failed.
    const bool ok = camera.capture(frontend.app(), picture, error);
    frontend.quit();
    return ok ? 0 : kDrawFailed;
}

int RunScreenshot(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    ScreenshotRequest request;
    request.width = commandLine.width;
    request.height = commandLine.height;
    request.dataDir = commandLine.dataDir;
    request.designDir = commandLine.designDir;
    request.scenario = commandLine.scenario;
    // With no seed given, a fixed one is used, so repeated screenshots start from the same seed.
    request.seed = commandLine.seed.value_or(1);
    Picture picture;
    std::string error;
    const int status = RenderScreenshot(request, picture, out, err, error);
    if (status != 0) {
        err << "pipfold: no screenshot: " << error << '\n';
        return status;
    }
    if (!Render::writePng(commandLine.screenshot, picture.width, picture.height, picture.rgba, error)) {
        err << "pipfold: " << error << '\n';
        return kDrawFailed;
    }
    return 0;
}

}  // namespace Frontends::Sdl
