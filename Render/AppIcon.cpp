// The app's icon.
#include "Render/AppIcon.h"

#include "Engine/Sprite.h"
#include "Render/Art.h"
#include "Render/Painter.h"

namespace Render {

namespace {

// The die's side as a part of the icon's: the glow reaches about 0.62 of a side beyond the centre, so a
// maskable die of 0.52 keeps it within the safe circle's radius of 0.4.
constexpr float kPlainDie = 0.64f;
constexpr float kMaskableDie = 0.5f;
// The plain icon's corner radius as a part of its side.
constexpr float kPlainCorner = 0.2f;
// A slight turn, as a die lands on the board.
constexpr float kTurnDegrees = -8.0f;

}  // namespace

void drawAppIcon(DrawList& list, int size, bool maskable, const AppIconLook& look) {
    list.clear();
    list.width = size;
    list.height = size;
    list.scene = PixelRect{0, 0, size, size};
    list.sceneStart = 0;

    // One local unit is the whole side, with the origin at the centre and y up.
    Frame frame;
    frame.origin = {static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.5f};
    frame.unit = {static_cast<float>(size), static_cast<float>(size)};
    // A plain icon is a rounded square, its corners transparent, as desktops show icons; a maskable one
    // fills the whole square, since the launcher cuts its own shape out of it.
    Painter background(list, frame);
    background.box({0.0f, 0.0f}, {0.5f, 0.5f}, maskable ? 0.0f : kPlainCorner, look.backgroundTop,
                   look.backgroundBottom);

    const float side = maskable ? kMaskableDie : kPlainDie;
    Engine::Sprite die(Engine::ShapeKind::Custom, {side, side}, look.die);
    die.setArt("die");
    die.setInt("value", look.value);
    die.setCornerRadius(side * 0.18f);  // as the game's dice
    Painter painter(list, frame.turned(kTurnDegrees));
    drawSprite(painter, die);
}

}  // namespace Render
