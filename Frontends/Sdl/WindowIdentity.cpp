// The window's class and icon.
#include "Frontends/Sdl/WindowIdentity.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Render/DrawList.h"
#include "Render/GlRenderer.h"
#include "Render/PngFile.h"
#include "Scenes/GameDesign.h"
#include "Vocabulary/DieValues.h"

namespace Frontends::Sdl {

// Gives the window its class and icon at two separate times: the class travels through environment
// variables before SDL's video starts, the icon needs an open window and a GL renderer. The final
// 0 to setenv keeps a value that is already set. The icon is drawn from the design's colours, read
// back as pixels and passed to SDL.
void NameWindowsAfterTheApplication() {
    // Without them SDL names the class after the program's file ("pipfold"), which no menu entry is.
    ::setenv("SDL_VIDEO_X11_WMCLASS", kApplicationId, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kApplicationId, 0);
}

Render::AppIconLook AppIconLookOf(const Scenes::GameDesign& design) {
    Render::AppIconLook look;
    look.backgroundTop = design.layout.backgroundTop;
    look.backgroundBottom = design.layout.backgroundBottom;
    // The colour of value v sits at index v - 1.
    look.die = design.dice.colors[Dice::ExplodingValue - 1];
    look.value = Dice::ExplodingValue;
    return look;
}

bool SetWindowIcon(SDL_Window* window, Render::GlRenderer& gl, const Scenes::GameDesign& design, int size,
                   std::string& error) {
    if (window == nullptr) {
        error = "no window";
        return false;
    }
    Render::DrawList list;
    Render::drawAppIcon(list, size, false, AppIconLookOf(design));
    std::vector<std::uint8_t> rgba;
    if (!gl.drawToPixels(list, rgba)) {
        error = "the icon could not be drawn into a texture";
        return false;
    }
    // SDL surfaces take straight alpha; premultiplied colours would darken the icon's translucent
    // edges.
    Render::unpremultiply(rgba);
    // The surface borrows rgba's memory, so rgba must outlive it; a row is size * 4 bytes, 256 for
    // a 64-pixel icon.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("no surface for the icon: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowIcon(window, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace Frontends::Sdl
