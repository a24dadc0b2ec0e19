// A loop of music read a window at a time, round and round.
#include "Platform/Synth/MusicLoop.h"

#include <algorithm>

namespace Platform::Synth {

void HeldLoop::read(std::span<std::int16_t> out) {
    const std::size_t n = _pcm.samples.size();
    if (n == 0) {
        std::fill(out.begin(), out.end(), std::int16_t(0));
        return;
    }
    while (!out.empty()) {
        const std::size_t run = std::min(out.size(), n - _at);
        std::copy_n(_pcm.samples.begin() + std::ptrdiff_t(_at), run, out.begin());
        out = out.subspan(run);
        _at = (_at + run) % n;
    }
}

}  // namespace Platform::Synth
