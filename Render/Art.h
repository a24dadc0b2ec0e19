// The game's art drawn in code: the sprite shapes and the named drawings (dice, icons, hand, panels).
#pragma once

#include <string_view>

#include "Render/Painter.h"

namespace Engine {
class Sprite;
}

namespace Render {

/// Draws `sprite` in the painter's frame (the sprite's node), centred on its origin, `sprite.size()` local
/// units large, in its tint. ShapeKind::Custom draws the art named by `sprite.art()`; the names, each
/// with what it draws, are the table kArt in Art.cpp ("die", the buttons, "hand", "card", "board", …).
/// Unknown names draw a rounded box in the tint, so a new visual is never invisible.
void drawSprite(Painter& painter, const Engine::Sprite& sprite);

/// Whether `art` is a name in that table.
bool isKnownArt(std::string_view art);

/// The die values with a face of their own, 1 to dieFaceCount() (pips, and the exploding die's star).
int dieFaceCount();

}  // namespace Render
