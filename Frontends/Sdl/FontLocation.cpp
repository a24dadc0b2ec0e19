// Finding the font beside the program.
#include "Frontends/Sdl/FontLocation.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "Render/Renderer.h"

namespace Frontends::Sdl {

std::string FindFont() {
    std::error_code ec;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path beside = std::filesystem::path(base) / Render::kFontRelativePath;
        SDL_free(base);
        if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
    }
#ifdef PIPFOLD_BUILD_FONT
    if (std::filesystem::is_regular_file(PIPFOLD_BUILD_FONT, ec)) return PIPFOLD_BUILD_FONT;
#endif
    return "";
}

}  // namespace Frontends::Sdl
