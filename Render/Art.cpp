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

// Pip places of each face, in units of the pip spacing.
constexpr std::array<std::array<Vector2, 6>, 6> kPips{{
    {{{0, 0}}},
    {{{-1, 1}, {1, -1}}},
    {{{-1, 1}, {0, 0}, {1, -1}}},
    {{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}},
    {{{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}}},
    {{{-1, 1}, {-1, 0}, {-1, -1}, {1, 1}, {1, 0}, {1, -1}}},
}};

// A die: a soft shadow, a darker base that shows as a lip below the face, the face with a gentle top-down
// gradient and a highlight, then the pips (or the 7's star). The value reads from the pips alone.
void drawDie(Painter& p, float side, float corner, Color tint, int value) {
    const float s = side;
    const float h = s * 0.5f;
    const float r = std::clamp(corner, 0.0f, h);
    if (value == 7) p.glow({0.0f, 0.0f}, s * 0.62f, s * 0.45f, Palette::Gold.withAlpha(0.45f * tint.a));
    p.shadow({0.0f, -s * 0.07f}, {h * 0.97f, h * 0.97f}, r, s * 0.16f, Palette::Shadow.withAlpha(0.42f * tint.a));
    p.box({0.0f, 0.0f}, {h, h}, r, darken(tint, 0.16f), darken(tint, 0.30f));
    const Vector2 face{0.0f, s * 0.035f};
    const float faceHalfY = h - s * 0.035f;
    p.box(face, {h, faceHalfY}, r * 0.95f, lighten(tint, 0.16f), tint);
    p.box({0.0f, s * 0.355f}, {s * 0.32f, s * 0.05f}, s * 0.05f, Palette::White.withAlpha(0.16f * tint.a));

    const Color pip = Palette::White.withAlpha(tint.a);
    const Color pipShade = darken(tint, 0.45f).withAlpha(0.55f * tint.a);
    if (value == 7) {
        p.star(face + Vector2{0.0f, -s * 0.02f}, s * 0.33f, 0.47f, darken(tint, 0.35f).withAlpha(0.6f * tint.a));
        p.star(face, s * 0.33f, 0.47f, pip);
        return;
    }
    if (value < 1 || value > 6) return;
    const float spacing = s * 0.25f;
    const float radius = s * 0.092f;
    const auto& places = kPips[static_cast<std::size_t>(value - 1)];
    for (int i = 0; i < value; ++i) {
        const Vector2 at = face + places[static_cast<std::size_t>(i)] * spacing;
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
    p.shadow({0.0f, -blur * 0.5f}, half, corner, blur * 2.0f, Palette::Shadow.withAlpha((board ? 0.55f : 0.5f) * tint.a));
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

}  // namespace

bool isKnownArt(std::string_view art) {
    static constexpr std::string_view kNames[] = {"die",   "PAUSE", "BACK",  "CHANGE", "CLOSE",   "GOTIT",
                                                  "PREVIEW", "DICE", "hand", "card",   "panel",   "board",
                                                  "cell",  "badge", "banner", "backdrop", "star", "confetti"};
    return std::find(std::begin(kNames), std::end(kNames), art) != std::end(kNames);
}

void drawSprite(Painter& p, const Engine::Sprite& sprite) {
    const Vector2 size = sprite.size();
    const Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const float m = std::min(half.x, half.y);
    const Color tint = sprite.tint();
    if (tint.a <= 0.0f || m <= 0.0f) return;
    switch (sprite.kind()) {
        case Engine::ShapeKind::RoundedRect:
            if (sprite.art() == "board" || sprite.art() == "panel" || sprite.art() == "card")
                drawCard(p, half, sprite.cornerRadius(), tint, sprite.art() == "board");
            else if (sprite.art() == "cell")
                p.box({0.0f, 0.0f}, half, sprite.cornerRadius(), lighten(tint, 0.05f), darken(tint, 0.06f));
            else
                p.box({0.0f, 0.0f}, half, sprite.cornerRadius(), tint);
            return;
        case Engine::ShapeKind::Circle:
            p.circle({0.0f, 0.0f}, m, tint);
            return;
        case Engine::ShapeKind::Ring:
            p.ring({0.0f, 0.0f}, m - sprite.thickness() * 0.5f, sprite.thickness(), tint);
            return;
        case Engine::ShapeKind::RadialArc:
            drawRadialBar(p, m, sprite.thickness(), tint, sprite.getInt("_Arc2", 360));
            return;
        case Engine::ShapeKind::Star:
            p.star({0.0f, 0.0f}, m, 0.48f, tint);
            return;
        case Engine::ShapeKind::Arrow:
            drawTurnArrow(p, m, tint);
            return;
        case Engine::ShapeKind::Custom:
            break;
    }

    const std::string& art = sprite.art();
    if (art == "die") {
        drawDie(p, 2.0f * m, sprite.cornerRadius(), tint, sprite.getInt("value", 0));
    } else if (art == "PAUSE") {
        drawPause(p, m, tint);
    } else if (art == "BACK") {
        drawBack(p, m, tint);
    } else if (art == "CHANGE") {
        drawChange(p, m, tint);
    } else if (art == "CLOSE") {
        drawClose(p, m, tint);
    } else if (art == "GOTIT") {
        drawGotIt(p, half, tint);
    } else if (art == "PREVIEW") {
        drawPreview(p, half, tint);
    } else if (art == "DICE") {
        const int value = sprite.getInt("value", 0);
        if (value >= 1 && value <= 7) drawDie(p, 2.0f * m, m * 0.36f, tint, value);
        else {
            p.box({0.0f, 0.0f}, half, m * 0.3f, Palette::White.withAlpha(0.10f * tint.a));
            p.outline({0.0f, 0.0f}, half, m * 0.3f, m * 0.06f, tint.withAlpha(0.6f * tint.a));
        }
    } else if (art == "hand") {
        drawHand(p, m, tint);
    } else if (art == "card" || art == "panel" || art == "board") {
        drawCard(p, half, sprite.cornerRadius(), tint, art == "board");
    } else if (art == "cell") {
        p.box({0.0f, 0.0f}, half, sprite.cornerRadius(), lighten(tint, 0.05f), darken(tint, 0.06f));
    } else if (art == "badge") {
        p.glow({0.0f, -m * 0.1f}, m, m * 0.3f, Palette::Shadow.withAlpha(0.5f * tint.a));
        p.circle({0.0f, 0.0f}, m, isWhite(tint) ? Palette::Coral.withAlpha(tint.a) : tint);
        p.ring({0.0f, 0.0f}, m * 0.93f, m * 0.14f, Palette::White.withAlpha(tint.a));
    } else if (art == "banner") {
        p.box({0.0f, 0.0f}, half, sprite.cornerRadius(), lighten(tint, 0.08f), darken(tint, 0.1f));
        p.box({0.0f, half.y - 0.02f}, {half.x, 0.02f}, 0.0f, Palette::White.withAlpha(0.15f * tint.a));
    } else if (art == "backdrop") {
        p.box({0.0f, 0.0f}, half, 0.0f, tint);
    } else if (art == "star") {
        p.star({0.0f, 0.0f}, m, 0.48f, tint);
    } else if (art == "confetti") {
        p.box({0.0f, 0.0f}, half, m * 0.3f, tint);
    } else {
        p.box({0.0f, 0.0f}, half, sprite.cornerRadius(), tint);
    }
}

}  // namespace Render
