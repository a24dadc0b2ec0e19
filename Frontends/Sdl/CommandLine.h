// The desktop program's command line: what the player asked for, or why the flags make no sense.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Frontends::Sdl {

/// What `pipfold` was asked to do.
struct CommandLine {
    enum class Mode { PLAY, SCREENSHOT, ICON, HELP, VERSION };
    Mode mode = Mode::PLAY;
    /// The save store's folder; empty: the per-user data folder.
    std::string dataDir;
    /// A folder of design files (*.json) laid over the built-in design data; empty: none.
    std::string designDir;
    /// The PNG to write (screenshot mode).
    std::string screenshot;
    /// A scenario to play before the screenshot is taken; empty: none.
    std::string scenario;
    /// The PNG of the app's icon to write (icon mode), square, `iconSize` pixels on each side.
    std::string icon;
    int iconSize = 512;
    /// With the icon: the maskable kind (a launcher crops it to its own shape).
    bool iconMaskable = false;
    /// The window (or screenshot) size in pixels.
    int width = 540;
    int height = 960;
    /// A file to write one line per drawn frame into (update, draw and swap times, damaged pixels); empty: none.
    std::string frameLog;
    /// Whether the log's information lines ("Game Saved", a switch's new state) are printed; warnings
    /// and errors always are.
    bool verbose = false;
    /// The random seed; none: a new one for every game in a window, 1 for a screenshot.
    std::optional<std::uint64_t> seed;
};

/// Exit status for a command line that makes no sense (the usage is printed).
inline constexpr int kUsageStatus = 2;

/// Reads the arguments (without the program name); false with a one-line reason in `error`.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);

/// The usage text.
const char* Usage();

}  // namespace Frontends::Sdl
