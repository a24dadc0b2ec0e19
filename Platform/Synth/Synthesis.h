// A sound made a piece at a time, so that its making can stop after any piece and go on later.
#pragma once

#include "Platform/Synth/PcmBuffer.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform::Synth {

/// Samples a long pass over a sound works through in one piece (a fraction of a millisecond).
inline constexpr std::size_t kPieceSamples = 4096;

/// One sound being made. Each `step` does one bounded piece of the work and keeps all of its state in
/// the object, so that a sound made in many slices, with other sounds made in between, has the very
/// samples of the same sound made at once. The browser has no threads: it makes sounds in slices
/// between frames, and so does the desktop.
class Synthesis {
public:
    virtual ~Synthesis() = default;
    /// Does the next piece of the work; true once the sound is finished.
    virtual bool step() = 0;
    /// The finished sound, moved out; call once, after `step` has returned true.
    virtual PcmBuffer take() = 0;
    /// Does every piece that is left and hands the sound over.
    PcmBuffer finish();
};

/// The factor that brings a mix whose highest magnitude is `high` to `peak` of full scale (below 1);
/// 0 for silence.
float pcm16Scale(float high, float peak);

/// One sample of a mix, scaled by `scale` and rounded to 16 bits.
inline std::int16_t toPcm16Sample(float v, float scale) {
    v = v * scale;
    v = v < -32767.0f ? -32767.0f : (v > 32767.0f ? 32767.0f : v);
    return std::int16_t(v >= 0.0f ? int(v + 0.5f) : int(v - 0.5f));
}

/// Scales a float mix so that its highest magnitude becomes `peak` (of full scale, below 1) and rounds
/// it to 16 bits, a piece at a time: first it finds the highest magnitude, then it writes. Silence
/// stays silence.
class Pcm16Writer {
public:
    Pcm16Writer(int sampleRate, float peak, std::size_t pieceSamples = kPieceSamples);
    /// Works through the next piece of `mix` (the same samples on every call); true when written.
    bool step(std::span<const float> mix);
    /// The written sound, moved out.
    PcmBuffer take() { return std::move(_out); }

private:
    PcmBuffer _out;
    float _peak;
    std::size_t _piece;
    std::size_t _done = 0;
    float _high = 0.0f;
    float _scale = 0.0f;
    bool _measured = false;
};

/// The whole conversion of `Pcm16Writer` at once.
PcmBuffer toPcm16(std::span<const float> mix, int sampleRate, float peak);

}  // namespace Platform::Synth
