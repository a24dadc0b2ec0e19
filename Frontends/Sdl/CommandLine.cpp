// Reading the desktop program's flags.
#include "Frontends/Sdl/CommandLine.h"

#include <charconv>
#include <string_view>

namespace Frontends::Sdl {

namespace {

// Turns the arguments into a CommandLine in two stages: a loop stores each flag and its value,
// then checks over the whole set refuse combinations that do not fit and pick the mode. Because
// those checks and the reading of the size wait for the loop to end, the order of different flags
// does not matter, and a repeated flag keeps its last value. The first problem found ends the
// reading with a reason in `error`, and `out` may then be partly filled.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;
// Desktop icon themes want the icon down to 16 pixels.
constexpr int kMinIconSide = 16;

// WIDTHxHEIGHT, or (where `square`, for an icon) one number N for N × N.
bool parseSize(std::string_view text, bool square, int& width, int& height) {
    // from_chars stops at the first character that is not part of the number, so the end pointer
    // is compared as well: "540px" is refused, not read as 540. A minus sign does parse here and
    // falls to the range check below.
    auto whole = [](std::string_view s, int& out) {
        if (s.empty()) return false;
        const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
        return result.ec == std::errc() && result.ptr == s.data() + s.size();
    };
    const auto x = text.find('x');
    int w = 0, h = 0;
    // The first 'x' splits the text: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
    // for the height and is refused.
    if (x == std::string_view::npos) {
        if (!square || !whole(text, w)) return false;
        h = w;
    } else if (!whole(text.substr(0, x), w) || !whole(text.substr(x + 1), h)) {
        return false;
    }
    // The lower bound follows the use: "48" passes as a 48 by 48 square, but "48x48" for a window
    // is below 64 and is refused.
    const int least = square ? kMinIconSide : kMinSide;
    if (w < least || h < least || w > kMaxSide || h > kMaxSide) return false;
    // Written only once both sides have passed, so a refused size leaves the caller's values as
    // they were.
    width = w;
    height = h;
    return true;
}

// Parsing into an unsigned type refuses a minus sign, and a number above 18446744073709551615
// comes back as a range error instead of wrapping round.
bool parseSeed(std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

const char* Usage() {
    // The limits and defaults are written out here as plain text, so a change to the constants
    // above or to CommandLine's defaults has to be repeated in it.
    return "Usage: pipfold [--data-dir DIR] [--design DIR] [--size WxH] [--seed N] [--frame-log FILE] [--verbose]\n"
           "   or: pipfold --screenshot FILE [--scenario FILE] [--size WxH] [--data-dir DIR] [--design DIR] [--seed "
           "N]\n"
           "   or: pipfold --icon FILE [--size N] [--maskable] [--design DIR]\n"
           "\n"
           "  --data-dir DIR     keep the saved game and settings in DIR (default: the per-user data folder)\n"
           "  --design DIR       lay the design files DIR/*.json over the built-in design data\n"
           "  --size WxH         window size in pixels (default 540x960; each side 64 to 8192); N for N x N\n"
           "  --seed N           the random seed (default: a new one each start; 1 for a screenshot)\n"
           "  --frame-log FILE   write a line per drawn frame to FILE: update, draw and swap times, damaged pixels\n"
           "  --verbose          print the log's information lines too (warnings and errors are always printed)\n"
           "  --screenshot FILE  draw the game without a display and write its last frame to FILE (PNG)\n"
           "  --scenario FILE    with --screenshot: play a scenario file first (the commands of pipfold-sim)\n"
           "  --icon FILE        draw the app's icon without a display into FILE (N x N, default 512): a PNG, or\n"
           "                     its shapes as SVG when FILE ends in .svg\n"
           "  --maskable         with --icon: the kind a launcher crops to its own shape (the die kept central)\n"
           "  --help             print this text\n"
           "  --version          print the version\n";
}

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier use of `out` remains.
    out = CommandLine{};
    bool help = false, version = false;
    std::string sizeText;  // read once every flag is known: an icon's size may be one number
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument whatever it looks like, so "--data-dir --verbose" names a folder
        // "--verbose". Empty values are refused, which lets the checks below read an empty string
        // as a flag that was not given. Moving `i` on keeps the loop from reading the value as a
        // flag.
        auto value = [&](std::string_view flag, std::string& into) {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Only noted here: the remaining arguments are still read, and a bad one fails the
            // whole line even after --help.
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--data-dir") {
            if (!value(arg, out.dataDir)) return false;
        } else if (arg == "--design") {
            if (!value(arg, out.designDir)) return false;
        } else if (arg == "--screenshot") {
            if (!value(arg, out.screenshot)) return false;
        } else if (arg == "--icon") {
            if (!value(arg, out.icon)) return false;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--maskable") {
            out.iconMaskable = true;
        } else if (arg == "--frame-log") {
            if (!value(arg, out.frameLog)) return false;
        } else if (arg == "--scenario") {
            if (!value(arg, out.scenario)) return false;
        } else if (arg == "--size") {
            if (!value(arg, sizeText)) return false;
        } else if (arg == "--seed") {
            if (!value(arg, text)) return false;
            std::uint64_t seed = 0;
            if (!parseSeed(text, seed)) {
                error = "--seed takes a whole number of 0 or more, not \"" + text + "\"";
                return false;
            }
            // The optional keeps a given seed of 0 apart from no seed at all.
            out.seed = seed;
        } else {
            error = "unknown argument \"" + std::string(arg) + "\"";
            return false;
        }
    }
    // Whether an icon was asked for decides if a single number is accepted and which lower bound
    // applies.
    if (!sizeText.empty() && !parseSize(sizeText, !out.icon.empty(), out.width, out.height)) {
        error = (out.icon.empty()
                     ? "--size takes WIDTHxHEIGHT in pixels, each from 64 to 8192 (for example 540x960), not \""
                     : "--size with --icon takes N (a square), from 16 to 8192, not \"") +
                sizeText + "\"";
        return false;
    }
    if (!out.icon.empty()) {
        if (!out.screenshot.empty()) {
            error = "--icon and --screenshot each write one picture: give one of them";
            return false;
        }
        if (out.width != out.height) {
            error = "an icon is square: give --size N";
            return false;
        }
        if (!sizeText.empty()) out.iconSize = out.width;
    } else if (out.iconMaskable) {
        error = "--maskable is a kind of icon: give --icon FILE too";
        return false;
    }
    if (!out.frameLog.empty() && (!out.screenshot.empty() || !out.icon.empty())) {
        error = "--frame-log times the frames of a window: give it without --screenshot or --icon";
        return false;
    }
    if (!out.scenario.empty() && out.screenshot.empty()) {
        error = "--scenario plays a scenario for a screenshot: give --screenshot FILE too";
        return false;
    }
    // The first match wins, so --help beats --version and both beat a picture to write. The checks
    // above have already run, so "--help --maskable" is refused and never gets here.
    out.mode = help                      ? CommandLine::Mode::HELP
               : version                 ? CommandLine::Mode::VERSION
               : !out.screenshot.empty() ? CommandLine::Mode::SCREENSHOT
               : !out.icon.empty()       ? CommandLine::Mode::ICON
                                         : CommandLine::Mode::PLAY;
    return true;
}

}  // namespace Frontends::Sdl
