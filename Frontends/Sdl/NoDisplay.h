// What the desktop program says when there is no display to open its window on.
#pragma once

#include <string>

namespace Frontends::Sdl {

/// Reads an environment variable: its value, or null when unset.
using EnvironmentReader = const char* (*)(const char* name);

/// One line telling that no display is named (DISPLAY and WAYLAND_DISPLAY unset or empty, and no video
/// driver chosen with SDL_VIDEODRIVER) and how to get one; "" when one is. `fromBuildFolder`: the
/// program runs from a build folder, where `pipfold` is no command on the PATH.
std::string NoDisplayMessage(EnvironmentReader environment, bool fromBuildFolder);
/// The same, for this program wherever it runs from.
std::string NoDisplayMessage(EnvironmentReader environment);

/// Whether `programFolder` lies in a CMake build folder (one of it and its two parents holds
/// CMakeCache.txt): build/apps/pipfold/ does, an installed /usr/games/ does not.
bool IsInBuildFolder(const std::string& programFolder);

}  // namespace Frontends::Sdl
