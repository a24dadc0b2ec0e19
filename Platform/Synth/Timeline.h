// Voices placed on a loop and played window after window, for as long as the loop goes round.
#pragma once

#include "Platform/Synth/MusicVoices.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Platform::Synth {

/// Voices placed on a loop. Each starts at its place on every turn, and one that rings past the loop's
/// end goes on at its start, so the loop is seamless. Each window gets the voices in the order they
/// were placed, so that every sample is the same sum, in the same order, however the loop is cut into
/// windows. Each placed voice is held twice: as it starts, and as it sounds now; a voice starting
/// again is copied over its last sounding, so going round the loop allocates nothing.
class Timeline {
public:
    struct Placed {
        std::size_t start;
        std::size_t length;
        float gain;
        Voice voice;  // at its first sample
    };

    /// Where the loop stands, to come back to: its place and the voices sounding there, as they are.
    struct Mark {
        struct Sounding {
            std::size_t placed;
            Voice voice;
            std::size_t at;
        };
        std::size_t position = 0;
        std::vector<Sounding> sounding;
    };

    explicit Timeline(std::size_t loopLength) : _n(loopLength) {}

    /// Places a voice; its start is taken round the loop.
    void place(Placed placed);
    /// Gives back the room placing left spare, once every voice is placed.
    void shrinkToFit();

    /// Goes to `position` of the loop with no voice sounding: what the loop sounds like there once
    /// `runUp()` samples have been played from `position - runUp()` on this way.
    void startAt(std::size_t position);
    /// Samples that bring every voice sounding at a place up to it, played from silence before it
    /// (the longest voice).
    std::size_t runUp() const { return _longest; }

    /// Goes to `position` of the loop, catching up every voice that started before it and sounds there
    /// (all at once: `startAt` and `render` do it a piece at a time).
    void seek(std::size_t position);

    /// Where the loop stands now.
    Mark mark() const;
    /// Goes back to where `mark` (of this timeline) was taken; allocates nothing.
    void restore(const Mark& mark);

    /// Adds the loop's next `window.size()` samples into `window`, going round at the end. Allocates
    /// nothing once a window of that size has been played.
    void render(std::span<float> window);

private:
    struct Playing {
        Voice voice;
        std::size_t at = 0;  // samples of it played
        bool sounding = false;
    };

    void start(std::size_t placed);
    void play(Playing& playing, std::span<float> out, float gain);
    void renderPart(std::span<float> window);

    std::size_t _n;
    std::size_t _pos = 0;
    std::size_t _longest = 0;
    std::vector<Placed> _placed;
    std::vector<Playing> _playing;
    std::vector<float> _scratch;
};

}  // namespace Platform::Synth
