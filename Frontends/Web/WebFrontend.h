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
/// The loop is a `Session::WindowedGame`'s: this frontend translates the browser's events into it (the
/// first touch is the game's finger, the mouse one more finger for desktop browsers, Escape and the
/// browser's Back the back key, the page hidden or shown the application's pause and resume) and runs
/// its frames inside animation frames while the picture moves. At rest it asks for no animation frames
/// and sets a timer for when the game next needs one; any input brings the full rate back at once. Returns false with a message
/// for the page when the game cannot start (no WebGL).
bool Start(const WebOptions& options, std::string& error);

}  // namespace Frontends::Web
