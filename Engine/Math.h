// Small value types of the engine: 2-D and 3-D vectors, colours and the scalar helpers around them.
#pragma once

#include <cmath>
#include <cstdint>

namespace Engine {

/// Tolerance used by the approximately-equal helpers.
inline constexpr float kEpsilon = 1e-5f;

/// Linear interpolation from a to b; t is not clamped.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }

/// t clamped to [0, 1].
constexpr float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

/// Whether a and b differ by at most epsilon.
inline bool approximately(float a, float b, float epsilon = kEpsilon) { return std::fabs(a - b) <= epsilon; }

/// The signed difference from angle `from` to angle `to` in degrees, in (-180, 180].
inline float deltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

/// A 2-D vector of floats.
struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    /// Length of the vector.
    float magnitude() const { return std::sqrt(x * x + y * y); }
    /// Squared length (no square root).
    constexpr float sqrMagnitude() const { return x * x + y * y; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

/// A 3-D vector of floats: world x to the right, y up, and a lower z nearer the viewer.
struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    /// Length of the vector.
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    /// Squared length (no square root).
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// The x and y components.
    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Component-wise product.
constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
/// Distance between two points.
inline float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
inline float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

/// Linear interpolation between vectors; t is not clamped.
constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}

/// Whether every component of a and b differs by at most epsilon.
inline bool approximately(Vector2 a, Vector2 b, float epsilon = kEpsilon) {
    return approximately(a.x, b.x, epsilon) && approximately(a.y, b.y, epsilon);
}
inline bool approximately(Vector3 a, Vector3 b, float epsilon = kEpsilon) {
    return approximately(a.x, b.x, epsilon) && approximately(a.y, b.y, epsilon) && approximately(a.z, b.z, epsilon);
}

/// The 2-D point p turned by `degrees` counter-clockwise about the origin.
inline Vector2 rotate(Vector2 p, float degrees) {
    const float r = degrees * 0.017453292519943295f;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

/// A colour with straight (not premultiplied) alpha, each channel in 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    /// The colour 0xRRGGBB with the given alpha.
    static constexpr Color fromHex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
                static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
    }
    /// This colour with another alpha.
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

/// Channel-wise linear interpolation of colours; t is not clamped.
constexpr Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
inline bool approximately(Color a, Color b, float epsilon = kEpsilon) {
    return approximately(a.r, b.r, epsilon) && approximately(a.g, b.g, epsilon) && approximately(a.b, b.b, epsilon) &&
           approximately(a.a, b.a, epsilon);
}

}  // namespace Engine
