// Finding the font beside the program, in the installed data or on the system.
#include "Frontends/Sdl/FontLocation.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "Render/Renderer.h"

namespace Frontends::Sdl {

namespace {
// Where Debian's font packages put them.
constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
}  // namespace

// The candidates stand in order of preference and the first regular file wins, so moving a push
// changes which font is used.
std::string FindFont() {
    std::vector<std::filesystem::path> candidates;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path folder(base);
        // SDL hands over ownership of the base path string, and `folder` already holds its own
        // copy, so it can be freed here.
        SDL_free(base);
        candidates.push_back(folder / Render::kFontRelativePath);
#ifdef PIPFOLD_INSTALLED_DATA_FROM_BIN
        candidates.push_back(folder / PIPFOLD_INSTALLED_DATA_FROM_BIN / Render::kFontRelativePath);
#endif
    }
    candidates.insert(candidates.end(), std::begin(kSystemFonts), std::end(kSystemFonts));
#ifdef PIPFOLD_BUILD_FONT
    candidates.emplace_back(PIPFOLD_BUILD_FONT);
#endif
    // With an error code the check does not throw, so a path that is absent or cannot be examined
    // just passes the turn to the next candidate.
    std::error_code ec;
    for (const std::filesystem::path& font : candidates) {
        if (std::filesystem::is_regular_file(font, ec)) return font.lexically_normal().string();
    }
    return "";
}

}  // namespace Frontends::Sdl
