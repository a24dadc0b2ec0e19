// What the desktop program says when there is no display to open its window on.
#pragma once

#include <string>

namespace Frontends::Sdl {

/// Reads an environment variable: its value, or null when unset.
using EnvironmentReader = const char* (*)(const char* name);

/// One line telling that no display is named (DISPLAY and WAYLAND_DISPLAY unset or empty, and no video
/// driver chosen with SDL_VIDEODRIVER) and how to get one; "" when one is.
std::string NoDisplayMessage(EnvironmentReader environment);

}  // namespace Frontends::Sdl
