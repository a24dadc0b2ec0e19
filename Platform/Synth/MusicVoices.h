// The voices of the background music, each played a window at a time from its first sample to its
// last, so that no voice of a track is ever held whole.
#pragma once

#include "Platform/Synth/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Synth {

inline const Wavetable& padWave() {
    static const Wavetable table{1.0f, 0.35f, 0.15f, 0.08f, 0.04f};
    return table;
}

inline const Wavetable& bassWave() {
    static const Wavetable table{1.0f, 0.25f, 0.08f};
    return table;
}

/// A smooth 0-to-1 ramp (no corner at either end, so envelopes never click).
inline float smoothRamp(float r) { return r * r * (3.0f - 2.0f * r); }

/// Every voice below keeps its place between windows: `add` mixes its next `out.size()` samples (no
/// more than are left) into `out` at `gain`; `length` is how many it has in all.

/// A chord on the pad: for each of its notes two slightly detuned oscillators that swell in and fade
/// out together, summed, then softened by a gentle low-pass. Played live each time it sounds, it holds
/// nothing but its oscillators.
class VoicingVoice {
public:
    static constexpr int kMaxNotes = 4;

    /// The notes at `hz` (no more than `kMaxNotes`), held for `hold` samples, then let go over `release`.
    VoicingVoice(std::size_t hold, std::size_t release, std::span<const float> hz, int sr, OnePole soften)
        : _hold(hold), _release(release), _attack(std::min(hold, std::size_t(0.7 * sr))),
          _count(int(std::min<std::size_t>(hz.size(), kMaxNotes))), _soften(soften) {
        for (int n = 0; n < _count; ++n) {
            _incA[n] = hz[std::size_t(n)] * 1.0035f / float(sr);
            _incB[n] = hz[std::size_t(n)] * 0.9965f / float(sr);
            _b[n] = 0.37f;
        }
    }

    std::size_t length() const { return _hold + _release; }

    void add(std::span<float> out, float gain, std::vector<float>&) {
        switch (_count) {
            case 4: addNotes(out, gain, std::make_index_sequence<4>()); break;
            case 3: addNotes(out, gain, std::make_index_sequence<3>()); break;
            case 2: addNotes(out, gain, std::make_index_sequence<2>()); break;
            case 1: addNotes(out, gain, std::make_index_sequence<1>()); break;
            default: _i += out.size(); break;
        }
    }

private:
    // The notes' oscillators, spelt out one after another (the compiler keeps them in registers, even
    // where it would not unroll a loop over them), added in the order of the notes.
    template <std::size_t... note>
    void addNotes(std::span<float> out, float gain, std::index_sequence<note...>) {
        const Wavetable& wave = padWave();
        std::array<float, sizeof...(note)> a{_a[note]...}, b{_b[note]...};
        for (std::size_t k = 0; k < out.size(); ++k, ++_i) {
            float env;
            if (_i < _attack) env = smoothRamp(float(_i) / float(_attack));
            else if (_i < _hold) env = 1.0f;
            else env = 1.0f - smoothRamp(float(_i - _hold) / float(_release));
            float sum = 0.0f;
            ((sum += env * (wave.at(a[note]) + wave.at(b[note])), a[note] = advancePhase(a[note], _incA[note]),
              b[note] = advancePhase(b[note], _incB[note])),
             ...);
            out[k] += gain * _soften.lowpass(sum);
        }
        ((_a[note] = a[note], _b[note] = b[note]), ...);
    }

    std::size_t _hold, _release, _attack;
    int _count;
    OnePole _soften;
    std::array<float, kMaxNotes> _incA{}, _incB{}, _a{}, _b{};
    std::size_t _i = 0;
};

class BassVoice {
public:
    BassVoice(std::size_t hold, float hz, int sr)
        : _hold(hold), _attack(std::size_t(0.008 * sr)), _release(std::size_t(0.15 * sr)),
          _fall(std::exp(-1.0f / (0.5f * float(sr)))), _increment(hz / float(sr)) {}
    std::size_t length() const { return _hold + _release; }
    void add(std::span<float> out, float gain, std::vector<float>&) {
        const Wavetable& wave = bassWave();
        for (std::size_t k = 0; k < out.size(); ++k, ++_i) {
            float env = _i < _attack ? smoothRamp(float(_i) / float(_attack)) : (_level *= _fall);
            if (_i >= _hold) env *= 1.0f - smoothRamp(float(_i - _hold) / float(_release));
            const float v = env * wave.at(_phase);
            _phase = advancePhase(_phase, _increment);
            out[k] += gain * v;
        }
    }

private:
    std::size_t _hold, _attack, _release;
    float _fall, _increment;
    float _level = 1.0f;
    float _phase = 0.0f;
    std::size_t _i = 0;
};

/// A soft kick drum: a sine that falls in pitch as it dies away.
class KickVoice {
public:
    explicit KickVoice(int sr)
        : _sr(sr), _length(std::size_t(0.35 * sr)), _attack(std::size_t(0.002 * sr)),
          _fall(std::exp(-1.0f / (0.11f * float(sr)))), _glide(std::pow(45.0f / 95.0f, 1.0f / (0.08f * float(sr)))) {}
    std::size_t length() const { return _length; }
    void add(std::span<float> out, float gain, std::vector<float>&) {
        const Wavetable& wave = sineTable();
        for (std::size_t k = 0; k < out.size(); ++k, ++_i) {
            float env = _i < _attack ? float(_i) / float(_attack) : (_level *= _fall);
            if (_i + _attack > _length) env *= float(_length - _i) / float(_attack);
            const float v = env * wave.at(_phase);
            if (_hz > 45.0f) _hz *= _glide;
            _phase = advancePhase(_phase, _hz / float(_sr));
            out[k] += gain * v;
        }
    }

private:
    int _sr;
    std::size_t _length, _attack;
    float _fall, _glide;
    float _hz = 95.0f;
    float _level = 1.0f;
    float _phase = 0.0f;
    std::size_t _i = 0;
};

inline std::size_t hitLength(float length, int sr) { return std::size_t(length * float(sr)); }

/// A percussive burst of filtered noise. Draws one number from its `rng` per sample.
class HitVoice {
public:
    HitVoice(float decay, float length, Biquad filter, int sr, Rng rng)
        : _length(hitLength(length, sr)), _attack(std::size_t(0.002 * sr)),
          _fall(std::exp(-1.0f / (decay * float(sr)))), _filter(filter), _rng(rng) {}
    std::size_t length() const { return _length; }
    void add(std::span<float> out, float gain, std::vector<float>&) {
        for (std::size_t k = 0; k < out.size(); ++k, ++_i) {
            float env = _i < _attack ? float(_i) / float(_attack) : (_level *= _fall);
            if (_i + _attack > _length) env *= float(_length - _i) / float(_attack);
            const float v = env * _filter.process(_rng.bipolar());
            out[k] += gain * v;
        }
    }

private:
    std::size_t _length, _attack;
    float _fall;
    Biquad _filter;
    Rng _rng;
    float _level = 1.0f;
    std::size_t _i = 0;
};

/// The melody's plucked note, from its string (strung while planning, from the shared numbers), with a
/// short fade in and out.
class PluckVoice {
public:
    PluckVoice(Pluck string, int sr)
        : _string(std::move(string)), _length(std::size_t(1.3 * sr)), _attack(std::size_t(0.0015 * sr)),
          _fade(std::size_t(0.05 * sr)) {}
    std::size_t length() const { return _length; }
    void add(std::span<float> out, float gain, std::vector<float>&) {
        for (std::size_t k = 0; k < out.size(); ++k, ++_i) {
            float v = _string.next();
            if (_i < _attack) v *= float(_i) / float(_attack);
            if (_i >= _length - _fade) v *= float(_length - _i) / float(_fade);
            out[k] += gain * v;
        }
    }

private:
    Pluck _string;
    std::size_t _length, _attack, _fade;
    std::size_t _i = 0;
};

/// A voice that plays samples held elsewhere, as they are.
class HeldVoice {
public:
    explicit HeldVoice(const std::vector<float>* samples) : _samples(samples) {}
    std::size_t length() const { return _samples->size(); }
    void add(std::span<float> out, float gain, std::vector<float>&) {
        const float* in = _samples->data() + _i;
        for (std::size_t k = 0; k < out.size(); ++k) out[k] += gain * in[k];
        _i += out.size();
    }

private:
    const std::vector<float>* _samples;
    std::size_t _i = 0;
};

using Voice = std::variant<HeldVoice, VoicingVoice, BassVoice, KickVoice, HitVoice, PluckVoice>;

}  // namespace Platform::Synth
