// The desktop frontend: the game in a resizable portrait window, driven by SDL's events and clock.
#pragma once

#include <iosfwd>
#include <memory>

#include "Frontends/Sdl/CommandLine.h"

namespace Frontends::Sdl {

/// Runs the game in a window until the player closes it; the game itself is a `Session::GameSession`.
///
/// Start-up, in order: two side threads (the font and its first glyphs; the GL driver's warm-up), the
/// design data, the store and the session on its loading scene, SDL's video and the hidden window with
/// its GL context (the font thread joined), the first picture and the window shown, then the sound
/// device. Teardown runs in reverse; closing the window is the application's quit.
///
/// The loop is a `Session::WindowedGame`'s: this frontend translates SDL's events into it (mouse and
/// touch as pointer events, Escape and Back as the back key, focus, minimising and the platform's
/// background events as pause and resume, closing as application quit), sleeps until the game next
/// needs a frame or an event comes, and swaps what it draws. The window is made hidden and shown with
/// its first frame.
class SdlFrontend {
public:
    explicit SdlFrontend(CommandLine options);
    ~SdlFrontend();
    SdlFrontend(const SdlFrontend&) = delete;
    SdlFrontend& operator=(const SdlFrontend&) = delete;

    /// Plays until the window is closed; returns the exit status (1 with a message in `err` when the
    /// window, GL or the design data cannot be set up).
    int run(std::ostream& err);

private:
    struct State;
    CommandLine _options;
    std::unique_ptr<State> _state;
};

}  // namespace Frontends::Sdl
