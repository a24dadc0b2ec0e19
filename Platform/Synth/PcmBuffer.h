// Mono 16-bit PCM sound, the unit the synthesiser hands to an audio back end.
#pragma once

#include <cstdint>
#include <vector>

namespace Platform::Synth {

/// The sample rate every sound is rendered at unless the caller asks for another.
inline constexpr int kDefaultSampleRate = 44100;

/// A rendered mono sound: signed 16-bit samples at `sampleRate` samples per second.
struct PcmBuffer {
    int sampleRate = kDefaultSampleRate;
    std::vector<std::int16_t> samples;

    /// Length of the sound in seconds (0 for an empty buffer).
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace Platform::Synth
