// Renders calm, loopable background music from a seed: chords on a soft pad, a bass, a plucked
// melody and light percussion.
#pragma once

#include "Platform/Synth/MusicLoop.h"
#include "Platform/Synth/PcmBuffer.h"
#include "Platform/Synth/Synthesis.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform::Synth {

/// What a seed chose for a track. Every choice comes from the seed alone.
struct TrackPlan {
    float bpm = 80.0f;
    int rootNote = 60;                 // MIDI note of the key's tonic (middle octave)
    bool minor = false;                // natural minor instead of major
    std::array<int, 4> progression{};  // scale degree (0-based) of the chord of each bar, repeating
    int bars = 16;                     // 4/4 bars in one loop of the track

    /// Seconds in one loop of the track.
    double seconds() const { return double(bars) * 4.0 * 60.0 / double(bpm); }
    /// Samples in one loop of the track at `sampleRate`.
    std::size_t sampleCount(int sampleRate) const;
};

/// The choices for `seed`.
TrackPlan planTrack(std::uint64_t seed);

/// The rate the music is made at. Its shakers reach past the 11 kHz a 22.05 kHz track could hold, but
/// nothing a player hears lies above the 16 kHz this one holds.
inline constexpr int kMusicSampleRate = 32000;

/// The track for `seed`, made as it is read: it gets ready a piece at a time (planned, its echo warmed,
/// its loudness measured over one turn), then reads round and round, long passes going `pieceSamples`
/// at a time. The loop is seamless: notes and echoes that ring past the end ring on into the start.
std::unique_ptr<MusicLoop> startTrack(std::uint64_t seed, int sampleRate = kMusicSampleRate,
                                      std::size_t pieceSamples = kPieceSamples);

/// Writes one turn of the track for `seed` into a sound, a piece at a time: what the loop sounds like
/// the first time round, for measuring and comparing (the game reads its tracks as they are made).
std::unique_ptr<Synthesis> recordTrack(std::uint64_t seed, int sampleRate = kMusicSampleRate,
                                       std::size_t pieceSamples = kPieceSamples);

/// Writes one turn of the track for `seed` at once.
PcmBuffer synthesizeTrack(std::uint64_t seed, int sampleRate = kMusicSampleRate);

}  // namespace Platform::Synth
