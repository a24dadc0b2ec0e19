// The game's art drawn in code: the sprite shapes and the named drawings (dice, icons, hand, panels).
#pragma once

#include <string_view>

#include "Render/Painter.h"

namespace Engine {
class Sprite;
}

namespace Render {

/// Draws `sprite` in the painter's frame (the sprite's node), centred on its origin, `sprite.size()` local
/// units large, in its tint. ShapeKind::Custom draws the art named by `sprite.art()`:
///  - "die": a die of the material integer "value" (1 to 6 with pips, 7 a star with a glow, else blank);
///  - buttons "PAUSE", "BACK", "CHANGE", "CLOSE", "GOTIT", "PREVIEW", "DICE" (a die when "value" is set);
///  - "hand" (the pointing hand), "card" / "panel" (a raised card in the tint), "board" (the board's
///    panel with its shadow), "cell", "badge", "banner", "backdrop", "star", "confetti".
/// Unknown names draw a rounded box in the tint, so a new visual is never invisible.
void drawSprite(Painter& painter, const Engine::Sprite& sprite);

/// Whether `art` is one of the names above.
bool isKnownArt(std::string_view art);

}  // namespace Render
