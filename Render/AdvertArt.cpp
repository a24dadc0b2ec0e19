// The house adverts drawn in code over the scene, from the same shapes as the game's own art.
#include "Render/AdvertArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Sprite.h"
#include "Render/Art.h"
#include "Render/Painter.h"
#include "Render/Palette.h"

namespace Render {

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kGrey = Color::fromHex(0xB8BCD6);
constexpr Color kMuted = Color::fromHex(0x6B6F96);
constexpr Color kTeal = Color::fromHex(0x3CC6B0);
constexpr Color kSky = Color::fromHex(0x4DA8F0);

// Draws in world-sized units around one point of the frame, y up, and writes text there too.
class Sheet {
public:
    Sheet(DrawList& out, Font* font, Vector2 centrePixels, float unit) : _out(out), _font(font) {
        _frame.origin = centrePixels;
        _frame.unit = {unit, unit};
    }

    Painter painter() const { return Painter(_out, _frame); }

    // One line of text with its capitals' middle at `at`, `cap` units tall, `align` 0 left / 0.5 centre,
    // made smaller when it would be wider than `maxWidth`.
    void text(std::string_view line, Vector2 at, float cap, Color color, float align, float maxWidth) {
        if (_font == nullptr || !_font->isLoaded() || line.empty()) return;
        const float width = _font->measure(line) * cap;
        if (width > maxWidth && width > 0.0f) cap *= maxWidth / width;
        const float capPixels = cap * _frame.unit.y;
        if (capPixels < 0.5f) return;
        _font->layout(line, align, _glyphs);
        for (const PlacedGlyph& g : _glyphs) {
            const Vector2 centre{at.x + (g.min.x + g.max.x) * 0.5f * cap,
                                 at.y + ((g.min.y + g.max.y) * 0.5f - 0.5f) * cap};
            Primitive p;
            p.type = ShapeType::GLYPH;
            p.centre = _frame.toScreen(centre);
            p.axisX = _frame.axisX;
            p.half = {(g.max.x - g.min.x) * 0.5f * cap * _frame.unit.x,
                      (g.max.y - g.min.y) * 0.5f * cap * _frame.unit.y};
            p.a = Font::distanceRange() * capPixels / Font::kCapPixels;
            p.b = 128.0f / 255.0f;
            p.top = p.bottom = color;
            p.uv0 = g.uv0;
            p.uv1 = g.uv1;
            _out.shapes.push_back(p);
        }
    }

    // A piece of the game's own art (a die, a button) of `size` units centred at `at`.
    void art(std::string_view name, Vector2 at, float size, Color tint, int value = 0) const {
        Engine::Sprite sprite(Engine::ShapeKind::Custom, {size, size}, tint);
        sprite.setArt(std::string(name));
        sprite.setCornerRadius(size * 0.18f);
        if (value != 0) sprite.setInt("value", value);
        Frame f = _frame;
        f.origin = _frame.toScreen(at);
        Painter p(_out, f);
        drawSprite(p, sprite);
    }

private:
    DrawList& _out;
    Font* _font;
    Frame _frame;
    std::vector<PlacedGlyph> _glyphs;
};

Vector2 centreOf(const AdvertPicture::Box& b, Vector2 shift) {
    return {shift.x + b.x + b.width * 0.5f, shift.y + b.y + b.height * 0.5f};
}

// The card itself: a soft shadow under a rounded panel of the panels' colour.
void drawCardFace(Sheet& s, Vector2 half) {
    Painter p = s.painter();
    const float corner = std::min(0.4f, std::min(half.x, half.y));
    p.shadow({0.0f, -0.12f}, half, corner, 0.5f, Palette::Shadow.withAlpha(0.6f));
    p.box({0.0f, 0.0f}, half, corner, Palette::Card, darken(Palette::Card, 0.04f));
}

// The advert tag in a card's top-left corner (and the banner's right end): adverts say what they are.
void drawTag(Sheet& s, Vector2 at) {
    s.painter().box(at, {0.32f, 0.17f}, 0.12f, Palette::Amber);
    s.text("AD", at, 0.16f, Palette::White, 0.5f, 0.5f);
}

// The close button; greyed out while it cannot be used, with the countdown's ring around it.
void drawClose(Sheet& s, const AdvertPicture& a, Vector2 at, float radius) {
    Painter p = s.painter();
    if (a.closeEnabled) {
        s.art("CLOSE", at, radius * 2.0f, Palette::White);
        return;
    }
    p.glow({at.x, at.y - radius * 0.1f}, radius * 1.02f, radius * 0.3f, Palette::Shadow.withAlpha(0.3f));
    p.circle(at, radius, kGrey, darken(kGrey, 0.06f));
    const float k = radius * 0.28f;
    const Color cross = Palette::White.withAlpha(0.8f);
    p.segment({at.x - k, at.y - k}, {at.x + k, at.y + k}, radius * 0.17f, cross);
    p.segment({at.x - k, at.y + k}, {at.x + k, at.y - k}, radius * 0.17f, cross);
    if (a.countdown > 0.0f) {
        const float ring = radius + 0.12f;
        p.ring(at, ring, 0.07f, Palette::Ink.withAlpha(0.12f));
        p.arc(at, ring, 0.07f, 0.0f, 360.0f * std::clamp(a.secondsLeft / a.countdown, 0.0f, 1.0f),
              Palette::Ink.withAlpha(0.7f));
        s.text(std::to_string(static_cast<int>(std::ceil(a.secondsLeft))), {at.x - ring - 0.45f, at.y}, 0.34f,
               Palette::Ink, 0.5f, 1.0f);
    }
}

void drawBanner(const AdvertPicture& a, Font* font, DrawList& out, Vector2 shift) {
    const AdvertPicture::Box& b = a.bannerBox;
    if (b.width <= 0.0f || b.height <= 0.0f || a.unit <= 0.0f) return;
    Sheet s(out, font, centreOf(b, shift), a.unit);
    const Vector2 half{b.width * 0.5f / a.unit, b.height * 0.5f / a.unit};
    Painter p = s.painter();
    p.box({0.0f, 0.0f}, half, 0.0f, Palette::Card, darken(Palette::Card, 0.06f));
    // A thin rule on the side facing the game keeps the strip apart from the scene.
    const bool atBottom = b.y > 0.0f;
    const float rule = std::min(0.03f, half.y * 0.1f);
    p.box({0.0f, atBottom ? half.y - rule : -half.y + rule}, {half.x, rule}, 0.0f, Palette::Ink.withAlpha(0.25f));
    const float logo = std::min(half.y * 1.3f, 0.6f);
    const float left = -half.x + 0.25f;
    s.art("die", {left + logo * 0.5f, 0.0f}, logo, kSky, 5);
    const float textStart = left + logo + 0.25f;
    const float tagWidth = 0.64f;
    s.text(a.bannerText, {textStart, 0.0f}, std::min(0.26f, half.y * 0.6f), Palette::Ink, 0.0f,
           std::max(0.0f, half.x - 0.3f - tagWidth - 0.2f - textStart));
    drawTag(s, {half.x - 0.3f - tagWidth * 0.5f, 0.0f});
}

// The interstitial's picture: three 4s folding into a 5, the game's own move.
void drawFold(Sheet& s) {
    const float d = 1.0f;
    s.art("die", {-2.2f, 0.55f}, d, kTeal, 4);
    s.art("die", {-1.15f, 0.55f}, d, kTeal, 4);
    s.art("die", {-2.2f, -0.5f}, d, kTeal, 4);
    Painter p = s.painter();
    p.segment({-0.35f, 0.0f}, {0.3f, 0.0f}, 0.16f, Palette::Ink.withAlpha(0.65f));
    p.triangle({0.45f, 0.0f}, 0.26f, 0.2f, 0.04f, Palette::Ink.withAlpha(0.65f), -90.0f);
    p.glow({1.75f, 0.0f}, 1.0f, 0.7f, Palette::Gold.withAlpha(0.35f));
    s.art("die", {1.75f, 0.0f}, 1.4f, kSky, 5);
    p.star({2.55f, 0.75f}, 0.22f, 0.45f, Palette::Gold);
    p.star({1.0f, -0.8f}, 0.14f, 0.45f, Palette::Gold);
}

void drawInterstitial(const AdvertPicture& a, Font* font, DrawList& out, Vector2 shift) {
    const float u = a.unit;
    const Vector2 half{a.cardBox.width * 0.5f / u, a.cardBox.height * 0.5f / u};
    Sheet s(out, font, centreOf(a.cardBox, shift), u);
    drawCardFace(s, half);
    const float width = half.x * 2.0f - 0.8f;
    drawTag(s, {-half.x + 0.65f, half.y - 0.6f});
    s.text(a.title, {0.0f, std::min(half.y - 2.0f, 4.2f)}, 0.8f, Palette::Ink, 0.5f, width);
    drawFold(s);
    s.text(a.text, {0.0f, -2.2f}, 0.3f, kMuted, 0.5f, width);
    // All six faces along the bottom, in the game's colours.
    constexpr Color faces[] = {Color::fromHex(0xF25F5C), Color::fromHex(0xFFB84C), Color::fromHex(0xB5D94A),
                               Color::fromHex(0x3CC6B0), Color::fromHex(0x4DA8F0), Color::fromHex(0xA77BF3)};
    const float pitch = std::min(0.95f, width / 6.0f);
    for (int i = 0; i < 6; ++i)
        s.art("die", {(static_cast<float>(i) - 2.5f) * pitch, std::max(-half.y + 1.2f, -4.2f)}, pitch * 0.72f, faces[i],
              i + 1);
    const Vector2 close{(a.closeCentre.x + shift.x - s.painter().frame().origin.x) / u,
                        -(a.closeCentre.y + shift.y - s.painter().frame().origin.y) / u};
    drawClose(s, a, close, a.closeRadius / u);
}

void drawRewarded(const AdvertPicture& a, Font* font, DrawList& out, Vector2 shift) {
    const float u = a.unit;
    const Vector2 half{a.cardBox.width * 0.5f / u, a.cardBox.height * 0.5f / u};
    Sheet s(out, font, centreOf(a.cardBox, shift), u);
    drawCardFace(s, half);
    drawTag(s, {-half.x + 0.65f, half.y - 0.6f});
    const float width = half.x * 2.0f - 0.8f;
    s.text(a.title, {0.0f, half.y - 1.65f}, 0.42f, Palette::Ink, 0.5f, width);

    // The reward: the exchange button with a "+1" badge.
    const Vector2 icon{0.0f, 0.85f};
    s.art("CHANGE", icon, 1.9f, Palette::White);
    Painter p = s.painter();
    s.art("badge", {icon.x + 0.75f, icon.y + 0.7f}, 0.7f, Palette::Coral);
    s.text("+1", {icon.x + 0.75f, icon.y + 0.7f}, 0.22f, Palette::White, 0.5f, 0.5f);

    // The countdown: a ring that empties, the seconds inside it; a tick once the reward is earned.
    const Vector2 ring{0.0f, -1.55f};
    const float radius = 0.62f;
    if (a.rewardEarned) {
        p.glow(ring, radius + 0.12f, 0.4f, Palette::Mint.withAlpha(0.5f));
        p.circle(ring, radius + 0.07f, lighten(Palette::Mint, 0.1f), darken(Palette::Mint, 0.1f));
        p.segment({ring.x - 0.28f, ring.y}, {ring.x - 0.07f, ring.y - 0.22f}, 0.13f, Palette::White);
        p.segment({ring.x - 0.07f, ring.y - 0.22f}, {ring.x + 0.3f, ring.y + 0.22f}, 0.13f, Palette::White);
    } else {
        p.ring(ring, radius, 0.14f, Palette::Ink.withAlpha(0.1f));
        const float left = a.countdown > 0.0f ? std::clamp(a.secondsLeft / a.countdown, 0.0f, 1.0f) : 0.0f;
        p.arc(ring, radius, 0.14f, 0.0f, 360.0f * left, Palette::Mint);
        s.text(std::to_string(static_cast<int>(std::ceil(a.secondsLeft))), ring, 0.5f, Palette::Ink, 0.5f, 1.0f);
    }
    s.text(a.text, {0.0f, -2.75f}, 0.27f, kMuted, 0.5f, width);
    const Vector2 close{(a.closeCentre.x + shift.x - p.frame().origin.x) / u,
                        -(a.closeCentre.y + shift.y - p.frame().origin.y) / u};
    drawClose(s, a, close, a.closeRadius / u);
}

}  // namespace

void drawAdverts(const AdvertPicture& picture, Font* font, DrawList& out) {
    const Vector2 shift{static_cast<float>(out.scene.x), static_cast<float>(out.scene.y)};
    if (picture.banner) drawBanner(picture, font, out, shift);
    if (picture.card == AdvertPicture::Card::NONE || picture.unit <= 0.0f || picture.cardBox.width <= 0.0f ||
        picture.cardBox.height <= 0.0f)
        return;
    // The backdrop dims the whole scene: the card is modal.
    Primitive backdrop;
    backdrop.type = ShapeType::FILL;
    backdrop.soft = 0.0f;
    backdrop.half = {static_cast<float>(out.scene.width) * 0.5f + 1.0f,
                     static_cast<float>(out.scene.height) * 0.5f + 1.0f};
    backdrop.centre = {shift.x + static_cast<float>(out.scene.width) * 0.5f,
                       shift.y + static_cast<float>(out.scene.height) * 0.5f};
    backdrop.a = backdrop.half.x;
    backdrop.b = backdrop.half.y;
    backdrop.top = backdrop.bottom = kBackdrop;
    out.shapes.push_back(backdrop);
    if (picture.card == AdvertPicture::Card::INTERSTITIAL) drawInterstitial(picture, font, out, shift);
    else drawRewarded(picture, font, out, shift);
}

}  // namespace Render
