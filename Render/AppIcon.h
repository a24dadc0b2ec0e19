// The app's icon, drawn with the game's own art: the gold 7 on the game's background.
#pragma once

#include "Engine/Math.h"
#include "Render/DrawList.h"

namespace Render {

/// The colours and the die of an icon (the design data's background and die colours).
struct AppIconLook {
    Engine::Color backgroundTop;
    Engine::Color backgroundBottom;
    Engine::Color die;
    /// The die's value: 7 is the gold die with its star and glow; 1 to 6 show pips.
    int value = 7;
};

/// Lists the icon for a `size` × `size` square into `list`: the background with the die in the middle. A
/// maskable icon (one a launcher crops to its own shape) has the background from edge to edge and keeps
/// the die and its glow inside the central circle that every such shape leaves whole (80 % of the side);
/// a plain one is a rounded square with transparent corners and lets the die fill more of it.
void drawAppIcon(DrawList& list, int size, bool maskable, const AppIconLook& look);

}  // namespace Render
