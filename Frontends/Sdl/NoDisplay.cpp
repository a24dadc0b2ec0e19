// The no-display message.
#include "Frontends/Sdl/NoDisplay.h"

namespace Frontends::Sdl {

// Returns "" at the first of the three variables that has a value, and the message when none has;
// null and empty count alike. With DISPLAY set to ":0" the others are not read.
std::string NoDisplayMessage(EnvironmentReader environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = environment(name);
        if (value != nullptr && *value != '\0') return "";
    }
    return "pipfold: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset): start it in a "
           "desktop session, or on a virtual display with \"xvfb-run pipfold\" (Debian's xvfb package)";
}

}  // namespace Frontends::Sdl
