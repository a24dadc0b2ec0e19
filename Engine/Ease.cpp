// The easing curves and their names.
#include "Engine/Ease.h"

#include <cctype>
#include <cmath>
#include <string>

#include "Engine/Math.h"

namespace Engine {
namespace {

// Evaluates easing curves from a small set of base formulas and looks them up by name.
// evaluateEase() clamps t, answers both ends itself and passes the rest to an "in" curve, directly
// or through outOf() or inOutOf(); only bounce starts from its "out" form. kNames serves both
// lookup directions, and the default ease lives in one function-local static.
constexpr float kPi = 3.14159265358979323846f;

Ease& defaultEaseStorage() {
    static Ease e = Ease::OutQuad;
    return e;
}

// Four parabolas of the same steepness, each shifted to its own low point. Since n equals d
// squared, every arc meets its neighbour at exactly 1. For t = 0.5 the second arc applies: t
// becomes about -0.0455, and the result is 0.0156 + 0.75 = 0.7656.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Mirror images of an "in" curve give the "out" and "in-out" forms, so each family is written once.
template <typename In>
float outOf(In in, float t) {
    // Runs the curve backwards and upside down: inQuad at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1.0f - in(1.0f - t);
}
template <typename In>
float inOutOf(In in, float t) {
    // Each half plays the whole curve at double speed and half height, so both meet at 0.5. With
    // inQuad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float inSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }
// The power alone would give 2^-10, about 0.001, at t = 0, hence the separate zero.
float inExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// Needs t within [-1, 1], or the root is of a negative number; t = 0.6 gives 1 - 0.8 = 0.2.
float inCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float inBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    // Dips below 0 before rising, about -0.088 at t = 0.5, so callers must accept values outside
    // [0, 1]. c3 being c1 + 1 makes the curve end at 1.
    return c3 * t * t * t - c1 * t * t;
}
float inElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float c4 = 2.0f * kPi / 3.0f;
    // A sine with a period of 0.3 in t, under an amplitude that doubles every 0.1. The 10.75
    // offset puts the sine at -1 when t = 1, so the negated product ends at 1.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
}
float inBounce(float t) { return 1.0f - outBounce(1.0f - t); }

struct Named {
    Ease ease;
    const char* name;
};
// Searched by value, so row order is free, but a new enumerator needs a row here or easeName()
// calls it "Linear".
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

std::string folded(std::string_view s) {
    std::string out;
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    for (char c : s)
        if (c != '-' && c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    t = clamp01(t);
    // The ends are exact for every curve, whatever rounding the formulas do.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return inSine(t);
        case Ease::OutSine: return outOf(inSine, t);
        case Ease::InOutSine: return inOutOf(inSine, t);
        case Ease::InQuad: return inQuad(t);
        case Ease::OutQuad: return outOf(inQuad, t);
        case Ease::InOutQuad: return inOutOf(inQuad, t);
        case Ease::InCubic: return inCubic(t);
        case Ease::OutCubic: return outOf(inCubic, t);
        case Ease::InOutCubic: return inOutOf(inCubic, t);
        case Ease::InQuart: return inQuart(t);
        case Ease::OutQuart: return outOf(inQuart, t);
        case Ease::InOutQuart: return inOutOf(inQuart, t);
        case Ease::InQuint: return inQuint(t);
        case Ease::OutQuint: return outOf(inQuint, t);
        case Ease::InOutQuint: return inOutOf(inQuint, t);
        case Ease::InExpo: return inExpo(t);
        case Ease::OutExpo: return outOf(inExpo, t);
        case Ease::InOutExpo: return inOutOf(inExpo, t);
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return outOf(inCirc, t);
        case Ease::InOutCirc: return inOutOf(inCirc, t);
        case Ease::InBack: return inBack(t);
        case Ease::OutBack: return outOf(inBack, t);
        case Ease::InOutBack: return inOutOf(inBack, t);
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return outOf(inElastic, t);
        case Ease::InOutElastic: return inOutOf(inElastic, t);
        case Ease::InBounce: return inBounce(t);
        // Uses the base formula as it is; outOf(inBounce, t) would only mirror it twice.
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return inOutOf(inBounce, t);
    }
    // Reached only by an Ease value without a case above, which then behaves as linear.
    return t;
}

std::string_view easeName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

std::optional<Ease> easeFromName(std::string_view name) {
    // Both sides are folded, so "out-bounce" and "OutBounce" meet as "outbounce".
    const std::string key = folded(name);
    for (const Named& n : kNames)
        if (folded(n.name) == key) return n.ease;
    return std::nullopt;
}

Ease defaultEase() { return defaultEaseStorage(); }
void setDefaultEase(Ease ease) { defaultEaseStorage() = ease; }

}  // namespace Engine
