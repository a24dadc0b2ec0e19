// The frame's shape list and the hash that tells an unchanged frame from a changed one.
#include "Render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Render {

namespace {

// FNV-1a taken eight bytes at a time: shapes are plain floats and ints, so equal pictures give equal
// bytes, and a word-wide mix keeps the hash of a full frame to a few microseconds.
constexpr std::uint64_t kOffset = 1469598103934665603ull;
constexpr std::uint64_t kPrime = 1099511628211ull;
constexpr float kFar = 1.0e6f;

std::uint64_t mix(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * kPrime;
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
    return h;
}

}  // namespace

PixelRect PixelRect::intersection(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Engine::Vector2 quadHalf(const Primitive& p) {
    const float margin = (p.type == ShapeType::GLYPH || p.type == ShapeType::FILL) ? 0.0f : p.soft * 0.5f + 1.0f;
    return {p.half.x + margin, p.half.y + margin};
}

PixelRect screenBounds(const Primitive& p) {
    const Engine::Vector2 h = quadHalf(p);
    const float ax = std::fabs(p.axisX.x), ay = std::fabs(p.axisX.y);
    const float ex = ax * h.x + ay * h.y, ey = ay * h.x + ax * h.y;
    // A pixel more on every side than the quad: rounding of the corners never reaches further.
    const float x0 = std::floor(p.centre.x - ex) - 1.0f, x1 = std::ceil(p.centre.x + ex) + 1.0f;
    const float y0 = std::floor(p.centre.y - ey) - 1.0f, y1 = std::ceil(p.centre.y + ey) + 1.0f;
    // Shapes far off the frame (or not numbers at all) are held to a range that cannot overflow.
    if (!(x0 < x1) || !(y0 < y1) || x1 < -kFar || y1 < -kFar || x0 > kFar || y0 > kFar) return {};
    const auto clampFar = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    return {clampFar(x0), clampFar(y0), clampFar(x1) - clampFar(x0), clampFar(y1) - clampFar(y0)};
}

PixelRect DrawList::shapeBounds(std::size_t i) const {
    return screenBounds(shapes[i]).intersection(i < sceneStart ? bounds() : scene.intersection(bounds()));
}

bool DrawList::sameLayout(const DrawList& o) const {
    return width == o.width && height == o.height && scene == o.scene && sceneStart == o.sceneStart;
}

void DrawList::clear() {
    shapes.clear();
    sceneStart = 0;
    scene = {};
    width = height = 0;
}

std::uint64_t DrawList::hash() const {
    std::uint64_t h = kOffset;
    const int header[] = {width, height, scene.x, scene.y, scene.width, scene.height, static_cast<int>(sceneStart)};
    h = mix(h, header, sizeof header);
    static_assert(sizeof(Primitive) % sizeof(float) == 0, "Primitive holds no padding bytes");
    if (!shapes.empty()) h = mix(h, shapes.data(), shapes.size() * sizeof(Primitive));
    return h;
}

}  // namespace Render
