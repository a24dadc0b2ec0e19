// The game's art drawn in code, from signed-distance shapes only (no image files).
#include "Render/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Engine/Sprite.h"
#include "Render/Palette.h"

namespace Render {

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr float kDegrees = 0.017453292519943295f;

bool isWhite(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

// What each die value shows, from value 1 up: its pips (places in units of the pip spacing), or the
// exploding die's star with a glow. A new die value needs a face here and a colour in the design data.
struct DieFace {
    std::array<Vector2, 6> pips{};
    int pipCount = 0;
    bool star = false;
};
constexpr std::array<DieFace, 7> kDieFaces{{
    {{{{0, 0}}}, 1},
    {{{{-1, 1}, {1, -1}}}, 2},
    {{{{-1, 1}, {0, 0}, {1, -1}}}, 3},
    {{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}}, 4},
    {{{{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}}}, 5},
    {{{{-1, 1}, {-1, 0}, {-1, -1}, {1, 1}, {1, 0}, {1, -1}}}, 6},
    {{}, 0, true},
}};

const DieFace* dieFace(int value) {
    if (value < 1 || value > static_cast<int>(kDieFaces.size())) return nullptr;
    return &kDieFaces[static_cast<std::size_t>(value - 1)];
}

// A die: a soft shadow, a darker base that shows as a lip below the face, the face with a gentle top-down
// gradient and a highlight, then the pips (or the star). The value reads from the pips alone; a value
// without a face draws a blank die.
void drawDie(Painter& p, float side, float corner, Color tint, int value) {
    const float s = side;
    const float h = s * 0.5f;
    const float r = std::clamp(corner, 0.0f, h);
    const DieFace* shown = dieFace(value);
    if (shown && shown->star) p.glow({0.0f, 0.0f}, s * 0.62f, s * 0.45f, Palette::Gold.withAlpha(0.45f * tint.a));
    p.shadow({0.0f, -s * 0.07f}, {h * 0.97f, h * 0.97f}, r, s * 0.16f, Palette::Shadow.withAlpha(0.42f * tint.a));
    p.box({0.0f, 0.0f}, {h, h}, r, darken(tint, 0.16f), darken(tint, 0.30f));
    const Vector2 face{0.0f, s * 0.035f};
    const float faceHalfY = h - s * 0.035f;
    p.box(face, {h, faceHalfY}, r * 0.95f, lighten(tint, 0.16f), tint);
    p.box({0.0f, s * 0.355f}, {s * 0.32f, s * 0.05f}, s * 0.05f, Palette::White.withAlpha(0.16f * tint.a));

    const Color pip = Palette::White.withAlpha(tint.a);
    const Color pipShade = darken(tint, 0.45f).withAlpha(0.55f * tint.a);
    if (shown == nullptr) return;
    if (shown->star) {
        p.star(face + Vector2{0.0f, -s * 0.02f}, s * 0.33f, 0.47f, darken(tint, 0.35f).withAlpha(0.6f * tint.a));
        p.star(face, s * 0.33f, 0.47f, pip);
        return;
    }
    const float spacing = s * 0.25f;
    const float radius = s * 0.092f;
    for (int i = 0; i < shown->pipCount; ++i) {
        const Vector2 at = face + shown->pips[static_cast<std::size_t>(i)] * spacing;
        p.circle(at + Vector2{0.0f, -s * 0.016f}, radius, pipShade);
        p.circle(at, radius, pip);
    }
}

// A round button face with a drop shadow; a white tint means the default face colour.
Color buttonFace(Painter& p, float radius, Color tint, Color fallback) {
    const Color face = isWhite(tint) ? fallback.withAlpha(tint.a) : tint;
    p.glow({0.0f, -radius * 0.10f}, radius * 1.02f, radius * 0.30f, Palette::Shadow.withAlpha(0.5f * tint.a));
    p.circle({0.0f, 0.0f}, radius, lighten(face, 0.10f), darken(face, 0.08f));
    return face;
}

void drawPause(Painter& p, float m, Color tint) {
    buttonFace(p, m, tint, Palette::ButtonFace);
    const Color icon = Palette::White.withAlpha(tint.a);
    p.box({-m * 0.19f, 0.0f}, {m * 0.095f, m * 0.34f}, m * 0.07f, icon);
    p.box({m * 0.19f, 0.0f}, {m * 0.095f, m * 0.34f}, m * 0.07f, icon);
}

void drawBack(Painter& p, float m, Color tint) {
    buttonFace(p, m, tint, Palette::ButtonFace);
    const Color icon = Palette::White.withAlpha(tint.a);
    p.segment({m * 0.36f, 0.0f}, {-m * 0.12f, 0.0f}, m * 0.17f, icon);
    p.triangle({-m * 0.2f, 0.0f}, m * 0.30f, m * 0.17f, m * 0.04f, icon, 90.0f);
}

// An arrow along a circle, clockwise, with its head at the end.
void drawTurnArc(Painter& p, float radius, float thickness, float start, float sweep, Color color) {
    p.arc({0.0f, 0.0f}, radius, thickness, start, sweep, color);
    const float end = (start + sweep) * kDegrees;
    const Vector2 tip{radius * std::sin(end), radius * std::cos(end)};
    p.triangle(tip, thickness * 1.25f, thickness * 0.95f, thickness * 0.12f, color, -(start + sweep + 90.0f));
}

void drawChange(Painter& p, float m, Color tint) {
    buttonFace(p, m, tint, Palette::ButtonFace);
    const Color icon = Palette::White.withAlpha(tint.a);
    drawTurnArc(p, m * 0.46f, m * 0.14f, 200.0f, 120.0f, icon);
    drawTurnArc(p, m * 0.46f, m * 0.14f, 20.0f, 120.0f, icon);
    p.box({0.0f, 0.0f}, {m * 0.14f, m * 0.14f}, m * 0.05f, icon);
}

void drawClose(Painter& p, float m, Color tint) {
    buttonFace(p, m, tint, Palette::Coral);
    const Color icon = Palette::White.withAlpha(tint.a);
    const float k = m * 0.28f;
    p.segment({-k, -k}, {k, k}, m * 0.17f, icon);
    p.segment({-k, k}, {k, -k}, m * 0.17f, icon);
}

// A pill-shaped button (wide) or a round one (square), in the tint or the given colour.
Color pill(Painter& p, Vector2 half, Color tint, Color fallback) {
    const Color face = isWhite(tint) ? fallback.withAlpha(tint.a) : tint;
    const float r = std::min(half.x, half.y);
    p.shadow({0.0f, -half.y * 0.12f}, half, r, r * 0.35f, Palette::Shadow.withAlpha(0.5f * tint.a));
    p.box({0.0f, -half.y * 0.06f}, half, r, darken(face, 0.22f));
    p.box({0.0f, half.y * 0.04f}, {half.x, half.y * 0.94f}, r, lighten(face, 0.12f), face);
    return face;
}

void drawGotIt(Painter& p, Vector2 half, Color tint) {
    pill(p, half, tint, Palette::Mint);
    const float m = std::min(half.x, half.y);
    const Color icon = Palette::White.withAlpha(tint.a);
    p.segment({-m * 0.42f, 0.0f}, {-m * 0.1f, -m * 0.32f}, m * 0.2f, icon);
    p.segment({-m * 0.1f, -m * 0.32f}, {m * 0.45f, m * 0.34f}, m * 0.2f, icon);
}

void drawPreview(Painter& p, Vector2 half, Color tint) {
    pill(p, half, tint, Palette::Amber);
    const float m = std::min(half.x, half.y);
    p.triangle({m * 0.06f, 0.0f}, m * 0.36f, m * 0.3f, m * 0.06f, Palette::White.withAlpha(tint.a), -90.0f);
}

void drawHand(Painter& p, float m, Color tint) {
    // Drawn twice: a dark outline first, then the white hand over it, both over a soft shadow.
    const Color ink = Palette::Ink.withAlpha(0.9f * tint.a);
    const Color skin = isWhite(tint) ? Palette::White.withAlpha(tint.a) : tint;
    const float o = m * 0.07f;
    p.glow({m * 0.08f, -m * 0.32f}, m * 0.36f, m * 0.3f, Palette::Shadow.withAlpha(0.45f * tint.a));
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? o : 0.0f;
        const Color c = pass == 0 ? ink : skin;
        p.segment({0.0f, -m * 0.05f}, {0.0f, m * 0.62f}, m * 0.26f + 2.0f * grow, c);
        p.box({m * 0.12f, -m * 0.36f}, {m * 0.34f + grow, m * 0.30f + grow}, m * 0.2f + grow, c);
        p.segment({-m * 0.2f, -m * 0.32f}, {-m * 0.38f, -m * 0.08f}, m * 0.2f + 2.0f * grow, c);
        p.segment({m * 0.2f, -m * 0.05f}, {m * 0.2f, m * 0.12f}, m * 0.22f + 2.0f * grow, c);
        p.segment({m * 0.4f, -m * 0.1f}, {m * 0.4f, m * 0.05f}, m * 0.2f + 2.0f * grow, c);
    }
    p.box({0.0f, m * 0.55f}, {m * 0.07f, m * 0.05f}, m * 0.04f, lighten(Palette::Coral, 0.4f).withAlpha(0.8f * tint.a));
}

void drawCard(Painter& p, Vector2 half, float corner, Color tint, bool board) {
    const float blur = std::min(half.x, half.y) * (board ? 0.12f : 0.18f);
    p.shadow({0.0f, -blur * 0.5f}, half, corner, blur * 2.0f,
             Palette::Shadow.withAlpha((board ? 0.55f : 0.5f) * tint.a));
    if (board) {
        p.box({0.0f, 0.0f}, half, corner, lighten(tint, 0.05f), darken(tint, 0.08f));
        p.outline({0.0f, 0.0f}, half, corner, blur * 0.06f, Palette::White.withAlpha(0.06f * tint.a));
    } else {
        p.box({0.0f, 0.0f}, half, corner, tint, darken(tint, 0.04f));
    }
}

void drawTurnArrow(Painter& p, float m, Color tint) {
    const float thickness = std::max(m * 0.075f, 0.02f);
    const float radius = m - thickness * 1.3f;
    drawTurnArc(p, radius, thickness, -50.0f, 95.0f, tint);
    drawTurnArc(p, radius, thickness, 130.0f, 95.0f, tint);
}

void drawRadialBar(Painter& p, float m, float thickness, Color tint, int remaining) {
    // "_Arc2" is the arc still to fill in degrees: 360 empty, 0 full. The filled part runs clockwise from
    // the top; values past either end (the emptying animation overshoots) draw as empty or full.
    const float t = std::clamp(thickness, 0.02f, m);
    const float radius = m - t * 0.5f;
    const float filled = 360.0f - std::clamp(static_cast<float>(remaining), 0.0f, 360.0f);
    p.ring({0.0f, 0.0f}, radius, t, Palette::White.withAlpha(0.10f * tint.a));
    if (filled > 0.0f) {
        p.arc({0.0f, 0.0f}, radius, t * 1.6f, 0.0f, filled, tint.withAlpha(0.22f * tint.a));
        p.arc({0.0f, 0.0f}, radius, t, 0.0f, filled, lighten(tint, 0.1f));
    }
}

// Where a custom drawing goes: its node's frame, half its size, the smaller half and the tint.
struct ArtFrame {
    Vector2 half;
    float m;
    Color tint;
};

using DrawArt = void (*)(Painter& p, const Engine::Sprite& sprite, const ArtFrame& f);

// One named drawing of ShapeKind::Custom (the rounded ones also answer ShapeKind::RoundedRect).
struct NamedArt {
    std::string_view name;
    bool rounded;
    DrawArt draw;
};

// Every art name the renderer knows, and what each draws: the one list behind drawSprite, isKnownArt
// and the list in Art.h.
constexpr NamedArt kArt[] = {
    // A die of the material integer "value": pips, the exploding die's star, or blank.
    {"die", false,
     [](Painter& p, const Engine::Sprite& s, const ArtFrame& f) {
         drawDie(p, 2.0f * f.m, s.cornerRadius(), f.tint, s.getInt("value", 0));
     }},
    // Round buttons with an icon.
    {"PAUSE", false, [](Painter& p, const Engine::Sprite&, const ArtFrame& f) { drawPause(p, f.m, f.tint); }},
    {"BACK", false, [](Painter& p, const Engine::Sprite&, const ArtFrame& f) { drawBack(p, f.m, f.tint); }},
    {"CHANGE", false, [](Painter& p, const Engine::Sprite&, const ArtFrame& f) { drawChange(p, f.m, f.tint); }},
    {"CLOSE", false, [](Painter& p, const Engine::Sprite&, const ArtFrame& f) { drawClose(p, f.m, f.tint); }},
    // Pill buttons: a tick, a play sign.
    {"GOTIT", false, [](Painter& p, const Engine::Sprite&, const ArtFrame& f) { drawGotIt(p, f.half, f.tint); }},
    {"PREVIEW", false, [](Painter& p, const Engine::Sprite&, const ArtFrame& f) { drawPreview(p, f.half, f.tint); }},
    // An exchange offer: the die of its "value", or an empty slot when it has none.
    {"DICE", false,
     [](Painter& p, const Engine::Sprite& s, const ArtFrame& f) {
         const int value = s.getInt("value", 0);
         if (dieFace(value)) {
             drawDie(p, 2.0f * f.m, f.m * 0.36f, f.tint, value);
             return;
         }
         p.box({0.0f, 0.0f}, f.half, f.m * 0.3f, Palette::White.withAlpha(0.10f * f.tint.a));
         p.outline({0.0f, 0.0f}, f.half, f.m * 0.3f, f.m * 0.06f, f.tint.withAlpha(0.6f * f.tint.a));
     }},
    // The tutorial's pointing hand.
    {"hand", false, [](Painter& p, const Engine::Sprite&, const ArtFrame& f) { drawHand(p, f.m, f.tint); }},
    // Raised cards in the tint; the board's panel has a stronger shadow and a rim.
    {"card", true,
     [](Painter& p, const Engine::Sprite& s, const ArtFrame& f) {
         drawCard(p, f.half, s.cornerRadius(), f.tint, false);
     }},
    {"panel", true,
     [](Painter& p, const Engine::Sprite& s, const ArtFrame& f) {
         drawCard(p, f.half, s.cornerRadius(), f.tint, false);
     }},
    {"board", true,
     [](Painter& p, const Engine::Sprite& s, const ArtFrame& f) {
         drawCard(p, f.half, s.cornerRadius(), f.tint, true);
     }},
    // A board cell: a box with a gentle gradient.
    {"cell", true,
     [](Painter& p, const Engine::Sprite& s, const ArtFrame& f) {
         p.box({0.0f, 0.0f}, f.half, s.cornerRadius(), lighten(f.tint, 0.05f), darken(f.tint, 0.06f));
     }},
    // A round badge with a white ring (coral when untinted).
    {"badge", false,
     [](Painter& p, const Engine::Sprite&, const ArtFrame& f) {
         p.glow({0.0f, -f.m * 0.1f}, f.m, f.m * 0.3f, Palette::Shadow.withAlpha(0.5f * f.tint.a));
         p.circle({0.0f, 0.0f}, f.m, isWhite(f.tint) ? Palette::Coral.withAlpha(f.tint.a) : f.tint);
         p.ring({0.0f, 0.0f}, f.m * 0.93f, f.m * 0.14f, Palette::White.withAlpha(f.tint.a));
     }},
    // A strip with a light top edge.
    {"banner", false,
     [](Painter& p, const Engine::Sprite& s, const ArtFrame& f) {
         p.box({0.0f, 0.0f}, f.half, s.cornerRadius(), lighten(f.tint, 0.08f), darken(f.tint, 0.1f));
         p.box({0.0f, f.half.y - 0.02f}, {f.half.x, 0.02f}, 0.0f, Palette::White.withAlpha(0.15f * f.tint.a));
     }},
    // A square-cornered fill (the dimming behind panels).
    {"backdrop", false,
     [](Painter& p, const Engine::Sprite&, const ArtFrame& f) {
         p.box({0.0f, 0.0f}, f.half, 0.0f, f.tint);
     }},
    {"star", false,
     [](Painter& p, const Engine::Sprite&, const ArtFrame& f) {
         p.star({0.0f, 0.0f}, f.m, 0.48f, f.tint);
     }},
    // A scrap of confetti.
    {"confetti", false,
     [](Painter& p, const Engine::Sprite&, const ArtFrame& f) {
         p.box({0.0f, 0.0f}, f.half, f.m * 0.3f, f.tint);
     }},
};

const NamedArt* findArt(std::string_view name) {
    for (const NamedArt& art : kArt)
        if (art.name == name) return &art;
    return nullptr;
}

}  // namespace

bool isKnownArt(std::string_view art) { return findArt(art) != nullptr; }

int dieFaceCount() { return static_cast<int>(kDieFaces.size()); }

void drawSprite(Painter& p, const Engine::Sprite& sprite) {
    const Vector2 size = sprite.size();
    const Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const float m = std::min(half.x, half.y);
    const Color tint = sprite.tint();
    if (tint.a <= 0.0f || m <= 0.0f) return;
    const ArtFrame frame{half, m, tint};
    switch (sprite.kind()) {
        case Engine::ShapeKind::RoundedRect:
            if (const NamedArt* art = findArt(sprite.art()); art && art->rounded) art->draw(p, sprite, frame);
            else p.box({0.0f, 0.0f}, half, sprite.cornerRadius(), tint);
            return;
        case Engine::ShapeKind::Circle: p.circle({0.0f, 0.0f}, m, tint); return;
        case Engine::ShapeKind::Ring:
            p.ring({0.0f, 0.0f}, m - sprite.thickness() * 0.5f, sprite.thickness(), tint);
            return;
        case Engine::ShapeKind::RadialArc:
            drawRadialBar(p, m, sprite.thickness(), tint, sprite.getInt("_Arc2", 360));
            return;
        case Engine::ShapeKind::Star: p.star({0.0f, 0.0f}, m, 0.48f, tint); return;
        case Engine::ShapeKind::Arrow: drawTurnArrow(p, m, tint); return;
        case Engine::ShapeKind::Custom: break;
    }
    if (const NamedArt* art = findArt(sprite.art())) art->draw(p, sprite, frame);
    else p.box({0.0f, 0.0f}, half, sprite.cornerRadius(), tint);
}

}  // namespace Render
