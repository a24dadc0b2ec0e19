// Voices placed on a loop and played window after window, for as long as the loop goes round.
#pragma once

#include "Platform/Synth/MusicVoices.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Platform::Synth {

/// Voices placed on a loop. Each starts at its place on every turn, and one that rings past the loop's
/// end goes on at its start, so the loop is seamless. Each window gets the voices in the order they
/// were placed, so that every sample is the same sum, in the same order, however the loop is cut into
/// windows. Only the voices sounding are held, each with its place.
class Timeline {
public:
    struct Placed {
        std::size_t start;
        std::size_t length;
        float gain;
        std::function<Voice()> make;  // the voice, at its first sample
    };

    explicit Timeline(std::size_t loopLength) : _n(loopLength) {}

    /// Places a voice; its start is taken round the loop.
    void place(Placed placed);

    /// Goes to `position` of the loop, catching up every voice that started before it and sounds there.
    void seek(std::size_t position);

    /// Adds the loop's next `window.size()` samples into `window`, going round at the end.
    void render(std::span<float> window);

private:
    struct Playing {
        Voice voice;
        std::size_t at;  // samples of it played
    };

    void play(Playing& playing, std::span<float> out, float gain);
    void renderPart(std::span<float> window);

    std::size_t _n;
    std::size_t _pos = 0;
    std::vector<Placed> _placed;
    std::vector<std::optional<Playing>> _playing;
    std::vector<float> _scratch, _discard;
};

}  // namespace Platform::Synth
