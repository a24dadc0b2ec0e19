// A picture of the game: the headless game on its fixed clock, drawn offscreen by the desktop renderer and written as a
// PNG.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "Frontends/Sdl/CommandLine.h"
#include "Frontends/Sdl/OffscreenCamera.h"

namespace Sim {

/// A picture of the game: which game to play, for how long, at what size.
struct ScreenshotRequest {
    int width = 540;
    int height = 960;
    /// The save store's folder (a saved game there is restored); empty: a fresh temporary store.
    std::string dataDir;
    /// Design files laid over the built-in design data; empty: none.
    std::string designDir;
    /// A scenario file to play first; empty: the game is started and left to settle.
    std::string scenario;
    std::uint64_t seed = 1;
    /// Without a scenario: game seconds to run after the game scene has opened.
    float settleSeconds = 1.5f;
};

using Frontends::Sdl::Picture;

/// Plays the game on the headless frontend's fixed clock and draws its last frame offscreen into `picture`. Returns 0
/// on success, else a scenario status (1: an expectation failed, 2: the file is malformed) or 3 when nothing could be
/// drawn; `error` says why in one line. A scenario's own failure lines go to `err`, its dumps to `out`.
int RenderScreenshot(const ScreenshotRequest& request, Picture& picture, std::ostream& out, std::ostream& err,
                     std::string& error);

/// `pipfold --screenshot FILE ...`: renders and writes the PNG; returns the exit status.
int RunScreenshot(const Frontends::Sdl::CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace Sim
