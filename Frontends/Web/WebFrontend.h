// The browser frontend: the game in the page's canvas, driven by the browser's events and animation frames.
#pragma once

#include <string>

namespace Frontends::Web {

/// How the page starts the game.
struct WebOptions {
    /// A frame-time line on the console for every frame drawn (`?frame-log` in the page's address).
    bool frameLog = false;

    /// The options the page's address asks for.
    static WebOptions fromPage();
};

/// Starts the game in the page's `#canvas` and returns at once: from then on the browser calls the
/// frontend back for every event and frame, and the game lives as long as the page.
///
/// One frame, inside an animation frame: the events since the last one (the first touch is the
/// game's finger, the mouse one more finger for desktop browsers, Escape and the browser's Back the
/// back key, the page hidden or shown the application's pause and resume), one engine step of the
/// real time that passed, the audio's share of the frame, and a redraw only when the picture changed.
/// While nothing moves and no finger is down the frontend steps ten times a second on a timer and asks
/// for no animation frames; any input brings the full rate back at once. Returns false with a message
/// for the page when the game cannot start (no WebGL).
bool Start(const WebOptions& options, std::string& error);

}  // namespace Frontends::Web
