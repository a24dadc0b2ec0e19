// Walking the active scene into a draw list: collect the visuals, sort them back to front, draw each.
#include "Render/SceneDrawer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Engine/Application.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/LineRenderer.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/ParticleEmitter.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Render/Art.h"
#include "Render/Painter.h"

namespace Render {

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kDegrees = 0.017453292519943295f;
// Canvas layers are sortingOrder values widened to long long, so even a very negative canvas order
// still sorts after the world.
constexpr long long kWorldLayer = LLONG_MIN;

// A small integer hash turned into [0, 1): the same inputs give the same kinks and confetti every time.
float random01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is
    // 16777215/16777216 and 1 is never returned.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// The sine is negated because pixel y grows downwards: 90 degrees gives about (0, -1), towards the
// top of the frame.
Vector2 axisOf(float degrees) {
    const float r = degrees * kDegrees;
    return {std::cos(r), -std::sin(r)};
}

// Only the size of the scale counts: -2 at 50 pixels per unit gives a unit of 100, so extents
// multiplied by it keep their sign.
Frame frameOf(const Engine::Node& node, const Projection& projection, float alpha) {
    const Vector3 scale = node.lossyScale();
    Frame f;
    f.origin = projection.toPixels(node.position().xy());
    f.axisX = axisOf(node.rotation().z);
    f.unit = {std::fabs(scale.x) * projection.pixelsPerUnit, std::fabs(scale.y) * projection.pixelsPerUnit};
    f.alpha = alpha;
    return f;
}

// The frame of world (or canvas) units themselves: for lines and particles, which live in world positions.
Frame unitsFrame(const Projection& projection, float alpha) {
    // The origin is where (0, 0) lands in pixels, so callers pass world positions as they are,
    // without the node's own rotation or scale.
    Frame f;
    f.origin = projection.toPixels({0.0f, 0.0f});
    f.unit = {projection.pixelsPerUnit, projection.pixelsPerUnit};
    f.alpha = alpha;
    return f;
}

// The weights add up to 1, so white gives 1; drawText compares the result with 0.7 to decide which
// text counts as light.
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

// Once this has been called, build ignores the camera's background colour for good, as nothing
// clears the flag.
void SceneDrawer::setBackground(Engine::Color top, Engine::Color bottom) {
    _hasBackground = true;
    _top = top;
    _bottom = bottom;
}

// Opacity, layer and canvas flag are passed by value, so what a node changes reaches its own
// components and descendants but not its siblings. Nested groups multiply: 0.5 inside 0.5 gives
// 0.25.
void SceneDrawer::collect(const Engine::Node& node, float alpha, long long layer, bool canvas) {
    if (!node.activeSelf() || node.isDestroyed()) return;
    // Groups and canvases are settled in a pass of their own, because a sprite may come before
    // them in the component list and must still get their opacity and layer.
    for (const auto& owned : node.components()) {
        const Engine::Component* c = owned.get();
        if (c->isDestroyed() || !c->enabled()) continue;
        if (const auto* group = dynamic_cast<const Engine::CanvasGroup*>(c)) alpha *= Engine::clamp01(group->alpha());
        else if (const auto* root = dynamic_cast<const Engine::Canvas*>(c)) {
            canvas = true;
            // A nested canvas replaces the layer it inherited; the two orders are not added.
            layer = static_cast<long long>(root->sortingOrder());
        }
    }
    // Returning here drops the children too: opacity is only ever multiplied by values up to 1, so
    // nothing below could become visible again.
    if (alpha <= 0.0f) return;
    const float z = node.position().z;
    for (const auto& owned : node.components()) {
        const Engine::Component* c = owned.get();
        if (c->isDestroyed() || !c->enabled()) continue;
        if (const auto* sprite = dynamic_cast<const Engine::Sprite*>(c))
            _items.push_back({Kind::SPRITE, c, &node, layer, z, sprite->sortingOrder(), alpha, canvas});
        else if (const auto* text = dynamic_cast<const Engine::TextLabel*>(c))
            _items.push_back({Kind::TEXT, c, &node, layer, z, text->sortingOrder(), alpha, canvas});
        else if (const auto* line = dynamic_cast<const Engine::LineRenderer*>(c))
            // A line shows in front of whatever it joins: it sorts by its nearer end.
            _items.push_back({Kind::LINE, c, &node, layer, std::min(line->startPosition().z, line->endPosition().z),
                              line->sortingOrder(), alpha, canvas});
        else if (const auto* particles = dynamic_cast<const Engine::ParticleEmitter*>(c);
                 particles && particles->isPlaying())
            _items.push_back({Kind::PARTICLES, c, &node, layer, z, 0, alpha, canvas});
    }
    // Children follow their parent's own items, so on a full tie in the sort a child is drawn over
    // its parent.
    for (const Engine::Node* child : node.children()) collect(*child, alpha, layer, canvas);
}

void SceneDrawer::build(Engine::Application& app, int width, int height, PixelRect scene, DrawList& out) {
    out.clear();
    out.width = width;
    out.height = height;
    out.scene = scene;

    const Engine::Camera& camera = app.camera();
    const Color top = _hasBackground ? _top : camera.backgroundColor();
    const Color bottom = _hasBackground ? _bottom : camera.backgroundColor();
    Primitive background;
    background.type = ShapeType::FILL;
    background.soft = 0.0f;
    background.centre = {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    // One extra pixel on each side puts the edges outside the frame: a width of 800 gives a half
    // of 401, covering -1 to 801.
    background.half = {static_cast<float>(width) * 0.5f + 1.0f, static_cast<float>(height) * 0.5f + 1.0f};
    background.a = background.half.x;
    background.b = background.half.y;
    background.top = top;
    background.bottom = bottom;
    out.shapes.push_back(background);
    // Taken after the background is pushed, so the scene's own shapes begin at this index.
    out.sceneStart = out.shapes.size();

    // Items hold raw pointers into the scene and are read only during this call; last frame's must
    // go before collecting again, since their nodes may no longer exist.
    _items.clear();
    for (const Engine::Node* root : app.scene().roots()) collect(*root, 1.0f, kWorldLayer, false);
    // The sort has to be stable: items equal in layer, z and order keep the order collect found
    // them in, which gives the scene-order rule and the same list for the same scene.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.z != b.z) return a.z > b.z;  // far first: a lower z is nearer the viewer
        return a.order < b.order;
    });

    const Projection world = Projection::of(camera, scene);
    // Canvases share the world's scale and centre but look at (0, 0), so moving the camera leaves
    // the interface in place.
    Projection canvas = world;
    canvas.look = {0.0f, 0.0f};
    const double time = app.time().time;
    // Counts lines in drawing order, straight ones included, and seeds the kinks so that two bolts
    // in one frame differ. A line added further back shifts the numbers after it and so changes
    // those bolts' shapes.
    int lineIndex = 0;
    for (const Item& item : _items) {
        const Projection& projection = item.canvas ? canvas : world;
        switch (item.kind) {
            case Kind::SPRITE: {
                const auto& sprite = *static_cast<const Engine::Sprite*>(item.component);
                // The insert succeeds only the first time a name is seen, so an unknown drawing is
                // logged once per drawer and not on every frame.
                if (sprite.kind() == Engine::ShapeKind::Custom && !isKnownArt(sprite.art()) &&
                    _reportedArt.insert(sprite.art()).second)
                    Engine::Log::warning("Render: no drawing is named \"" + sprite.art() + "\"; it is drawn as a box");
                Painter painter(out, frameOf(*item.node, projection, item.alpha));
                drawSprite(painter, sprite);
                break;
            }
            case Kind::TEXT: drawText(item, projection, out); break;
            case Kind::LINE: drawLine(item, projection, time, lineIndex++, out); break;
            case Kind::PARTICLES: drawParticles(item, projection, out); break;
        }
    }
}

void SceneDrawer::drawText(const Item& item, const Projection& projection, DrawList& out) {
    const auto& label = *static_cast<const Engine::TextLabel*>(item.component);
    if (_font == nullptr || !_font->isLoaded() || label.text().empty()) return;
    const Frame frame = frameOf(*item.node, projection, item.alpha);
    const float size = label.fontSize();
    const float capPixels = size * frame.unit.y;
    // Capitals under half a pixel tall would be unreadable: a font size of 0.01 at 40 pixels per
    // unit gives 0.4, and the label is skipped.
    if (capPixels < 0.5f) return;
    const float align = label.alignment() == Engine::TextAlignment::Left    ? 0.0f
                        : label.alignment() == Engine::TextAlignment::Right ? 1.0f
                                                                            : 0.5f;
    _font->layout(label.text(), align, _glyphs);
    // The block of lines is centred on the node: one line has its capitals' middle at the node's y.
    const int lines = 1 + static_cast<int>(std::count(label.text().begin(), label.text().end(), '\n'));
    // With three lines and a line height of 1.5 the first baseline is 2 * 1.5 * 0.5 - 0.5 = 1, in
    // multiples of the font size; the -0.5 is half a capital's height.
    const float firstBaseline = static_cast<float>(lines - 1) * _font->lineHeight() * 0.5f - 0.5f;
    // Scales the distance field's range from atlas size to drawn size: capitals drawn at twice
    // kCapPixels get twice the range.
    const float range = Font::distanceRange() * capPixels / Font::kCapPixels;
    const Color color = label.color().withAlpha(label.color().a * item.alpha);

    // Each call appends the whole text once more from the same layout, so the order of calls is
    // the painting order: shadow, rim, then face. The offset is in the label's own units, while
    // soft and grow are in pixels.
    auto emit = [&](Vector2 offset, Color c, float soft, float grow = 0.0f) {
        for (const PlacedGlyph& g : _glyphs) {
            const Vector2 centre{(g.min.x + g.max.x) * 0.5f * size + offset.x,
                                 ((g.min.y + g.max.y) * 0.5f + firstBaseline) * size + offset.y};
            Primitive p;
            p.type = ShapeType::GLYPH;
            p.centre = frame.toScreen(centre);
            p.axisX = frame.axisX;
            p.half = {(g.max.x - g.min.x) * 0.5f * size * frame.unit.x,
                      (g.max.y - g.min.y) * 0.5f * size * frame.unit.y};
            p.a = range;
            p.b = 128.0f / 255.0f;
            p.c = grow;
            p.soft = soft;
            p.top = p.bottom = c;
            p.uv0 = g.uv0;
            p.uv1 = g.uv1;
            out.shapes.push_back(p);
        }
    };
    // Light text gets a soft shadow below it, so it reads over the dice and the bright panels alike.
    // An outlined text's rim grows out of the glyphs' distance field, which reaches a few pixels past them.
    const Color rim = label.outlineColor();
    // At 50 pixels of capital height the rim stops at 8: an outline width of 0.1 gives 5, one of
    // 0.3 is cut from 15 to 8. A fully transparent outline colour turns it off.
    const float rimPixels = rim.a > 0.0f ? std::min(label.outlineWidth() * capPixels, capPixels * 0.16f) : 0.0f;
    // The shadow grows by the rim's width as well, or the rim would hide most of it.
    if (luminance(color) > 0.7f || rimPixels > 0.0f)
        emit({0.0f, -size * 0.09f}, Color{0.02f, 0.02f, 0.08f, 0.35f * color.a}, std::max(1.0f, capPixels * 0.12f),
             rimPixels);
    // The text's alpha already includes the group opacity, so the rim fades along with both.
    if (rimPixels > 0.0f) emit({0.0f, 0.0f}, rim.withAlpha(rim.a * color.a), 1.0f, rimPixels);
    emit({0.0f, 0.0f}, color, 1.0f);
}

void SceneDrawer::drawLine(const Item& item, const Projection& projection, double time, int index, DrawList& out) {
    const auto& line = *static_cast<const Engine::LineRenderer*>(item.component);
    Painter painter(out, unitsFrame(projection, item.alpha));
    const Vector2 a = line.startPosition().xy(), b = line.endPosition().xy();
    const float width = std::max(line.width(), 0.005f);
    const Color color = line.color();
    if (!line.jagged()) {
        painter.segment(a, b, width, color);
        return;
    }
    // Lightning: new random kinks `flickerRate` times a second, a wide soft glow, the bolt, a white core.
    const Vector2 d = b - a;
    const float length = d.magnitude();
    // Guards the division by length below; a jagged line with its ends together draws nothing.
    if (length < 1e-4f) return;
    const Vector2 across{-d.y / length, d.x / length};
    // The tick holds still between changes: at a rate of 10, times from 1.2 up to 1.3 all give 12.
    // A rate of zero or less freezes the bolt at tick 0.
    const auto tick =
        static_cast<std::uint32_t>(std::floor(time * static_cast<double>(std::max(line.flickerRate(), 0.0f))));
    // About one kink per 0.4 units: a length of 2 gives 5. The upper limit of 12 is what lets 13
    // points suffice, so raise both together.
    const int kinks = std::clamp(static_cast<int>(std::lround(length / 0.4f)), 3, 12);
    const float amplitude = std::min(0.28f, length * 0.12f);
    Vector2 points[13];
    for (int k = 0; k <= kinks; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(kinks);
        // The ends stay unshifted so the bolt meets the points it joins; the others move up to one
        // amplitude to either side.
        const float offset =
            (k == 0 || k == kinks)
                ? 0.0f
                : (random01(static_cast<std::uint32_t>(index), tick, static_cast<std::uint32_t>(k)) - 0.5f) * 2.0f *
                      amplitude;
        points[k] = a + d * t + across * offset;
    }
    // Key 99 lies outside the kink numbers 0 to 12, so brightness does not follow any kink's
    // offset. It ranges from 0.7 to 1.
    const float flicker = 0.7f + 0.3f * random01(static_cast<std::uint32_t>(index), tick, 99u);
    const float glowBlur = width * 2.0f * projection.pixelsPerUnit;
    // Each layer is finished along the whole bolt before the next starts; in a single loop, a
    // segment's glow would cover the core of the one before it.
    for (int k = 0; k < kinks; ++k)
        painter.segment(points[k], points[k + 1], width * 4.0f, color.withAlpha(0.25f * color.a * flicker), glowBlur);
    for (int k = 0; k < kinks; ++k)
        painter.segment(points[k], points[k + 1], width, color.withAlpha(color.a * flicker));
    for (int k = 0; k < kinks; ++k)
        painter.segment(points[k], points[k + 1], width * 0.4f, Color::white().withAlpha(0.9f * flicker));
}

// No particle is stored: each is worked out afresh from seed, index and elapsed time, so skipped
// frames do not alter its path.
void SceneDrawer::drawParticles(const Item& item, const Projection& projection, DrawList& out) {
    const auto& e = *static_cast<const Engine::ParticleEmitter*>(item.component);
    // The rate and lifetime are divisors below, and an empty colour list would make size() - 1
    // wrap around.
    if (e.rate() <= 0.0f || e.lifetime() <= 0.0f || e.colors().empty()) return;
    Painter painter(out, unitsFrame(projection, item.alpha));
    const Vector2 origin = item.node->position().xy();
    const float elapsed = e.elapsed();
    const int count = std::min(4000, static_cast<int>(std::ceil(e.rate() * e.duration())));
    const std::uint32_t seed = e.seed();
    const auto colorCount = static_cast<float>(e.colors().size());
    for (int i = 0; i < count; ++i) {
        // Particle i is born at i / rate: at 50 a second, number 20 appears at 0.4 and is 0.6 old
        // at 1.0. A negative age means not born yet.
        const float age = elapsed - static_cast<float>(i) / e.rate();
        if (age < 0.0f || age > e.lifetime()) continue;
        const auto n = static_cast<std::uint32_t>(i);
        // Each property draws with its own number; using one twice would tie two properties
        // together, such as size to colour.
        auto r = [&](std::uint32_t k) { return random01(seed, n, k); };
        const Vector2 start = origin + Vector2{(r(1) - 0.5f) * e.area().x, (r(2) - 0.5f) * e.area().y};
        const Vector2 velocity =
            e.velocity() + Vector2{(r(3) - 0.5f) * 2.0f * e.spread().x, (r(4) - 0.5f) * 2.0f * e.spread().y};
        Vector2 at = start + velocity * age + e.gravity() * (0.5f * age * age);
        at.x += std::sin(age * 2.6f + r(5) * 6.2832f) * 0.25f;  // a little drift as it falls
        // With three colours a draw of 0.5 gives 1.5 and picks index 1; the min keeps the index
        // valid whatever the product rounds to.
        const auto pick = std::min(static_cast<std::size_t>(r(6) * colorCount), e.colors().size() - 1);
        const Color c = e.colors()[pick];
        // Full opacity until the last 30% of life: with a lifetime of 2, fading starts at 1.4 and
        // reaches half at 1.7.
        const float fade = std::clamp((e.lifetime() - age) / (0.3f * e.lifetime()), 0.0f, 1.0f);
        const float spin = age * (r(7) * 500.0f - 250.0f) + r(8) * 360.0f;
        // Narrows the box to between a quarter and all of its width while its height stays, so the
        // flat piece seems to tumble.
        const float flutter = std::fabs(std::cos(age * (4.0f + r(9) * 6.0f)));
        const float s = e.size() * (0.7f + 0.6f * r(10));
        painter.box(at, {s * 0.5f * (0.25f + 0.75f * flutter), s * 0.32f}, s * 0.08f, c.withAlpha(c.a * fade), spin);
    }
}

}  // namespace Render
