// The no-display message.
#include "Frontends/Sdl/NoDisplay.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace Frontends::Sdl {

// Any one of the three variables with a non-empty value counts as a display, giving "". Otherwise
// the advice depends on where the program runs, which the one-argument overload finds out by
// looking for CMakeCache.txt near the program's folder.
std::string NoDisplayMessage(EnvironmentReader environment, bool fromBuildFolder) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = environment(name);
        if (value != nullptr && *value != '\0') return "";
    }
    const char* how = fromBuildFolder ? "with \"xvfb-run -a ./play\" in the source folder (Debian's xvfb package)"
                                      : "with \"xvfb-run pipfold\" (Debian's xvfb package)";
    return std::string(
               "pipfold: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset): start "
               "it in a desktop session, or on a virtual display ") +
           how;
}

std::string NoDisplayMessage(EnvironmentReader environment) {
    std::string folder;
    // SDL hands over a string the caller must free. On null the folder stays empty, which counts
    // as not in a build folder.
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return NoDisplayMessage(environment, IsInBuildFolder(folder));
}

bool IsInBuildFolder(const std::string& programFolder) {
    if (programFolder.empty()) return false;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(programFolder).lexically_normal();
    // Without this the trailing separator would use up one of the three levels:
    // build/apps/pipfold, build/apps and build are checked, in that order.
    if (!folder.has_filename()) folder = folder.parent_path();  // "build/apps/pipfold/" ends in a separator
    for (int level = 0; level < 3 && !folder.empty(); ++level) {
        if (std::filesystem::is_regular_file(folder / "CMakeCache.txt", ec)) return true;
        // The root is its own parent, so the climb ends there.
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return false;
}

}  // namespace Frontends::Sdl
