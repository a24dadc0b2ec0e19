// Small signal-processing pieces the synthesiser builds its sounds from.
#pragma once

#include "Platform/Synth/PcmBuffer.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace Platform::Synth {

/// Seeded pseudo-random numbers (PCG32). Our own generator, because the standard distributions are
/// allowed to differ between standard libraries and the sounds must come out the same everywhere.
class Rng {
public:
    /// Starts the sequence for `seed`; equal seeds give equal sequences.
    explicit Rng(std::uint64_t seed);
    /// The next 32 random bits.
    std::uint32_t next();
    /// A number in [0, 1).
    float uniform();
    /// A number in [-1, 1).
    float bipolar();
    /// An integer in [0, n); 0 when n ≤ 0.
    int below(int n);
    /// True with probability p.
    bool chance(float p);

private:
    std::uint64_t _state;
};

/// One cycle of a periodic waveform made of harmonics, read with linear interpolation.
class Wavetable {
public:
    static constexpr int kSize = 2048;
    /// Builds the cycle from the amplitudes of harmonics 1, 2, 3, ...; the result peaks at 1.
    Wavetable(std::initializer_list<float> harmonics);
    /// The waveform at `phase` cycles; `phase` must lie in [0, 1).
    float at(float phase) const {
        float x = phase * kSize;
        int i = int(x);
        float f = x - float(i);
        return _table[i] + (_table[i + 1] - _table[i]) * f;
    }

private:
    std::array<float, kSize + 1> _table{};
};

/// The shared sine cycle.
const Wavetable& sineTable();

/// Frequency in hertz of a MIDI note number (69 = A4 = 440 Hz); fractional notes bend between.
float midiToHz(float note);

/// Advances an oscillator phase by `increment` cycles, keeping it in [0, 1).
inline float advancePhase(float phase, float increment) {
    phase += increment;
    // Below 1 the whole part is 0: skipping it there changes no sample and spares the conversions.
    if (phase >= 1.0f) phase -= float(int(phase));
    return phase;
}

/// One-pole low-pass filter.
struct OnePole {
    float a = 1.0f;
    float z = 0.0f;
    /// A filter with its corner at `cutoffHz`.
    static OnePole withCutoff(float cutoffHz, int sampleRate);
    float lowpass(float x) {
        z += a * (x - z);
        return z;
    }
};

/// Second-order filter (the usual cookbook shapes), for noise colouring and sweeps.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;
    /// Band-pass with unit gain at `centreHz`; keeps the state so that sweeps stay smooth.
    void setBandpass(float centreHz, float q, int sampleRate);
    void setLowpass(float cornerHz, float q, int sampleRate);
    void setHighpass(float cornerHz, float q, int sampleRate);
    float process(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

/// A plucked string (Karplus-Strong with all-pass tuning): a burst of filtered noise circulating
/// in a tuned delay line that loses a little of its high end on every pass.
class Pluck {
public:
    /// Sets up a string at `hz`; `brightness` in (0, 1] colours the pluck, `sustain` in (0, 1)
    /// is the share of the sound kept on each pass (closer to 1 rings longer).
    Pluck(float hz, float brightness, float sustain, int sampleRate, Rng& rng);
    /// The next output sample.
    float next();
    /// Fills `out` with the next output samples.
    void render(std::span<float> out);

private:
    std::vector<float> _line;
    std::size_t _pos = 0;
    float _previous = 0.0f;
    float _sustain;
    float _allpassC;
    float _allpassX = 0.0f;
    float _allpassY = 0.0f;
};

/// A feedback echo over a loop, run as if the loop had been playing forever so that the seam stays
/// seamless: first `warmUpLength` samples of the loop's end go through it, then the loop from its start.
class LoopEcho {
public:
    LoopEcho(std::size_t delay, float feedback, float wet);
    /// Samples of the loop's end to run through before its start: as many as it takes the echo's
    /// memory to fade below a millionth (the comb's memory fades by `feedback` per delay).
    std::size_t warmUpLength() const { return _warm; }
    /// Feeds `dry` in without output (the warm-up).
    void warm(std::span<const float> dry);
    /// Turns `samples` into themselves plus the echo.
    void apply(std::span<float> samples);

private:
    std::vector<float> _ring;
    std::size_t _k = 0;
    float _feedback;
    float _wet;
    std::size_t _warm;
};

}  // namespace Platform::Synth
