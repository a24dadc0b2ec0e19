// A picture of the game: the headless game on its fixed clock, drawn offscreen by the desktop renderer and written as a
// PNG.
#include "Sim/Screenshot.h"

#include <ostream>

#include "Engine/Application.h"
#include "Engine/SceneManager.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Render/PngFile.h"
#include "Scenes/SceneIndex.h"
#include "Session/DesignData.h"
#include "Sim/ScenarioRunner.h"

namespace Sim {

namespace {

using Frontends::Headless::HeadlessFrontend;

// Shares one int result with the scenario statuses, so it must stay different from 0 and from the
// 1 and 2 they use.
constexpr int kDrawFailed = 3;

}  // namespace

int RenderScreenshot(const ScreenshotRequest& request, Picture& picture, std::ostream& out, std::ostream& err,
                     std::string& error) {
    Frontends::Headless::HeadlessOptions options;
    options.dataDir = request.dataDir;
    options.seed = request.seed;
    if (!request.designDir.empty() && !Session::ReadDesignFolder(request.designDir, options.designOverrides, error))
        return SCENARIO_MALFORMED;

    Frontends::Sdl::OffscreenCamera camera;
    if (!camera.open(request.width, request.height, error)) return kDrawFailed;

    if (!request.scenario.empty()) {
        bool captured = false;
        ScenarioHooks hooks;
        // Both hooks capture locals by reference, so they must not be called after this block
        // ends. A scenario can quit the game and start it again, so background and aim are set at
        // a start rather than once up front.
        hooks.started = [&](HeadlessFrontend& frontend) {
            camera.setBackground(frontend.design().layout.backgroundTop, frontend.design().layout.backgroundBottom);
            camera.aim(frontend.app());
        };
        // `captured` stays false both when this hook never runs and when the capture fails; only a
        // failed capture can leave a reason in `error`, which is how the two are told apart below.
        hooks.finished = [&](HeadlessFrontend& frontend) { captured = camera.capture(frontend.app(), picture, error); };
        const int status = RunScenario(request.scenario, request.dataDir, out, err, hooks);
        if (status != SCENARIO_PASSED) {
            // Replaces whatever a hook left in `error`; the failing line itself has already gone
            // to `err`.
            error = "the scenario did not pass";
            return status;
        }
        if (!captured) {
            if (error.empty()) error = "the scenario ended with no game running, so there is no frame to draw";
            return kDrawFailed;
        }
        return 0;
    }

    HeadlessFrontend frontend(options);
    if (!frontend.prepare(error)) return SCENARIO_MALFORMED;
    camera.setBackground(frontend.design().layout.backgroundTop, frontend.design().layout.backgroundBottom);
    frontend.start();
    camera.aim(frontend.app());
    // The loading scene hands over to the last scene within a few frames; then the game settles.
    for (int i = 0; i < 600 && frontend.app().scenes().activeSceneIndex() == Scenes::LoadingSceneIndex; ++i)
        frontend.step();
    // Reached even if the loading scene is still active after 600 steps. Adding 0.5 rounds to the
    // nearest whole frame: with a frame of 1/60 s, 1.5 s gives 90 steps even if the division lands
    // just under 90.
    frontend.steps(static_cast<int>(request.settleSeconds / HeadlessFrontend::FrameTime + 0.5f));
    // The picture is taken before `quit()` while the game still runs, and the result is kept so
    // that a failed capture also quits.
    const bool ok = camera.capture(frontend.app(), picture, error);
    frontend.quit();
    return ok ? 0 : kDrawFailed;
}

int RunScreenshot(const Frontends::Sdl::CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    // `settleSeconds` is not set from the command line, so it keeps its default of 1.5.
    ScreenshotRequest request;
    request.width = commandLine.width;
    request.height = commandLine.height;
    request.dataDir = commandLine.dataDir;
    request.designDir = commandLine.designDir;
    request.scenario = commandLine.scenario;
    request.seed = commandLine.seed.value_or(1);
    Picture picture;
    std::string error;
    const int status = RenderScreenshot(request, picture, out, err, error);
    if (status != 0) {
        err << "pipfold: no screenshot: " << error << '\n';
        return status;
    }
    // Reached only after a successful render, so a failed one leaves a file already at that path
    // untouched.
    if (!Render::writePng(commandLine.screenshot, picture.width, picture.height, picture.rgba, error)) {
        err << "pipfold: " << error << '\n';
        return kDrawFailed;
    }
    return 0;
}

}  // namespace Sim
