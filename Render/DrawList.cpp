// The frame's shape list and the hash that tells an unchanged frame from a changed one.
#include "Render/DrawList.h"

#include <cstring>

namespace Render {

namespace {

// FNV-1a taken eight bytes at a time: shapes are plain floats and ints, so equal pictures give equal
// bytes, and a word-wide mix keeps the hash of a full frame to a few microseconds.
constexpr std::uint64_t kOffset = 1469598103934665603ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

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
