// xoshiro128** seeded through splitmix64: small, fast and the same sequence on every compiler.
#include "Engine/Random.h"

namespace Engine {
namespace {

// Spreads a 64-bit seed over four state words and draws numbers from them. Floats and integers all
// come from next(), so the calls made so far decide what the following ones return; an integer
// range may use several draws, or none when it is empty.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 31; 0 would shift right by 32, which is undefined.
constexpr std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

Random::Random(std::uint64_t s) { seed(s); }

void Random::seed(std::uint64_t s) {
    std::uint64_t x = s;
    // Declarators are evaluated left to right and each call moves x on, so a always comes first.
    const std::uint64_t a = splitmix(x), b = splitmix(x);
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;  // the all-zero state never leaves zero
}

std::uint32_t Random::next() {
    const std::uint32_t result = rotl(_s[1] * 5u, 7) * 9u;
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 11);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as the span can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely (no modulo bias).
    const std::uint64_t limit = (0x100000000ull / span) * span;
    // With a span of 6 the limit is 4294967292, so the four highest draws are retried.
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r % span));
}

float Random::value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float Random::range(float minInclusive, float maxInclusive) {
    // Dividing by 16777215 lets the highest 24-bit draw reach 1, unlike value().
    const float t = static_cast<float>(next() >> 8) * (1.0f / 16777215.0f);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace Engine
