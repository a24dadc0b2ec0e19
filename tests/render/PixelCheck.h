// Small helpers for tests that look at a few pixels of a drawn frame.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/Math.h"

namespace RenderTest {

/// The colour 0xRRGGBB.
struct Rgb {
    int r = 0, g = 0, b = 0;
    static Rgb of(std::uint32_t rgb) {
        return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF)};
    }
    static Rgb of(Engine::Color c) {
        return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                static_cast<int>(c.b * 255.0f + 0.5f)};
    }
    std::string text() const { return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b); }
};

/// Whether every channel of `a` is within `tolerance` of `b`.
inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// Whether the pixel reads as white (the pips, the 7's star).
inline bool whitish(Rgb a) { return a.r > 225 && a.g > 225 && a.b > 225; }

}  // namespace RenderTest
