// The window's identity on the desktop: the application id as its class, and the game's own icon.
#pragma once

#include <string>

#include "Render/AppIcon.h"

struct SDL_Window;

namespace Render {
class GlRenderer;
}
namespace Scenes {
struct GameDesign;
}

namespace Frontends::Sdl {

/// The reverse-DNS id of the menu entry (com.pipfold.Pipfold.desktop), the AppStream data and the icon.
/// The window's class (X11's WM_CLASS, Wayland's app id) is the same, so a dock matches window and entry.
inline constexpr const char* kApplicationId = "com.pipfold.Pipfold";

/// The window icon's side in pixels: docks and task bars show it at 64 or less, and scale it down.
inline constexpr int kWindowIconSize = 64;

/// Has the windows SDL opens from now on carry the application id as their class, unless the player
/// chose one (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS). Call before SDL's video starts: SDL
/// reads the class once, as its video starts.
void NameWindowsAfterTheApplication();

/// The icon's look: the design's background, and its exploding die.
Render::AppIconLook AppIconLookOf(const Scenes::GameDesign& design);

/// Draws the plain icon at `size` × `size` with `gl` (current in the window's context, which it leaves as
/// it found it between frames) and gives it to `window`; false with a one-line reason.
bool SetWindowIcon(SDL_Window* window, Render::GlRenderer& gl, const Scenes::GameDesign& design, int size,
                   std::string& error);

}  // namespace Frontends::Sdl
