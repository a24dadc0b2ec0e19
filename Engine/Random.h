// The one seedable source of random numbers; the same seed gives the same numbers on every platform.
#pragma once

#include <cstdint>

namespace Engine {

/// A small fast generator (xoshiro128**-class) with a portable, repeatable sequence.
class Random {
public:
    /// Seeds the generator with `seed`.
    explicit Random(std::uint64_t seed = 0x5EEDu);

    /// Restarts the sequence from `seed`.
    void seed(std::uint64_t seed);
    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// A uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    /// A uniform float in [0, 1).
    float value();
    /// The next raw 32-bit number.
    std::uint32_t next();

private:
    std::uint32_t _s[4];
};

}  // namespace Engine
