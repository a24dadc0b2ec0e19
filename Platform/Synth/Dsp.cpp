// Small signal-processing pieces the synthesiser builds its sounds from.
#include "Platform/Synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace Platform::Synth {

namespace {
constexpr float kPi = 3.14159265358979f;
}

Rng::Rng(std::uint64_t seed) : _state(0) {
    next();
    _state += seed + 0x853c49e6748fea9bULL;
    next();
}

std::uint32_t Rng::next() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = std::uint32_t(old >> 59u);
    // The mask matters when rot is 0: a shift by 32 would be undefined, while 32 & 31 gives 0 and
    // leaves the value as it is.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Only 24 bits are used because a float holds that many exactly; with all 32 the largest values
// would round up to 1.
float Rng::uniform() { return float(next() >> 8) * (1.0f / 16777216.0f); }

float Rng::bipolar() { return uniform() * 2.0f - 1.0f; }

// For n ≤ 0 no number is drawn, so the sequence does not move on.
int Rng::below(int n) { return n <= 0 ? 0 : int(next() % std::uint32_t(n)); }

bool Rng::chance(float p) { return uniform() < p; }

Wavetable::Wavetable(std::initializer_list<float> harmonics) {
    for (int i = 0; i < kSize; ++i) {
        double x = double(i) / kSize;
        double v = 0.0;
        int k = 1;
        for (float amp : harmonics) {
            v += amp * std::sin(2.0 * 3.14159265358979323846 * k * x);
            ++k;
        }
        _table[i] = float(v);
    }
    float peak = 0.0f;
    for (int i = 0; i < kSize; ++i) peak = std::max(peak, std::fabs(_table[i]));
    if (peak > 0.0f)
        for (int i = 0; i < kSize; ++i) _table[i] /= peak;
    // The extra entry repeats the first, so at() can read _table[i + 1] for the last i without
    // wrapping.
    _table[kSize] = _table[0];
}

const Wavetable& sineTable() {
    static const Wavetable table{1.0f};
    return table;
}

float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

OnePole OnePole::withCutoff(float cutoffHz, int sampleRate) {
    OnePole f;
    f.a = 1.0f - std::exp(-2.0f * kPi * cutoffHz / float(sampleRate));
    return f;
}

namespace {
struct Cookbook {
    float cosW, alpha;
};

Cookbook cookbook(float hz, float q, int sampleRate) {
    // At half the sample rate the sine, and with it alpha, would reach 0 and the filter would no
    // longer damp itself; the clamp stays below that. The floor on q keeps the division finite.
    hz = std::clamp(hz, 10.0f, 0.45f * float(sampleRate));
    float w0 = 2.0f * kPi * hz / float(sampleRate);
    return {std::cos(w0), std::sin(w0) / (2.0f * std::max(q, 0.05f))};
}

// Biquad::process has no a0 term, so the others are divided by it. z1 and z2 are left alone, which
// lets a sweep change coefficients in mid-sound.
void setNormalised(Biquad& f, float b0, float b1, float b2, float a0, float a1, float a2) {
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
}
}  // namespace

void Biquad::setBandpass(float centreHz, float q, int sampleRate) {
    auto c = cookbook(centreHz, q, sampleRate);
    setNormalised(*this, c.alpha, 0.0f, -c.alpha, 1.0f + c.alpha, -2.0f * c.cosW, 1.0f - c.alpha);
}

void Biquad::setLowpass(float cornerHz, float q, int sampleRate) {
    auto c = cookbook(cornerHz, q, sampleRate);
    float k = 1.0f - c.cosW;
    setNormalised(*this, k / 2, k, k / 2, 1.0f + c.alpha, -2.0f * c.cosW, 1.0f - c.alpha);
}

void Biquad::setHighpass(float cornerHz, float q, int sampleRate) {
    auto c = cookbook(cornerHz, q, sampleRate);
    float k = 1.0f + c.cosW;
    setNormalised(*this, k / 2, -k, k / 2, 1.0f + c.alpha, -2.0f * c.cosW, 1.0f - c.alpha);
}

Pluck::Pluck(float hz, float brightness, float sustain, int sampleRate, Rng& rng) : _sustain(sustain) {
    // The loop delays by its length, half a sample in the averager and d in the all-pass:
    // pick the length so that d lands in [0.1, 1.1), where the all-pass tunes well.
    float period = float(sampleRate) / std::max(hz, 20.0f);
    // For 440 Hz at 44100 the period is 100.23 samples: the length becomes 99, d 0.73 and the
    // all-pass coefficient about 0.16.
    int length = std::max(2, int(period - 0.6f));
    float d = period - 0.5f - float(length);
    _allpassC = (1.0f - d) / (1.0f + d);
    _line.resize(std::size_t(length));

    OnePole colour;
    colour.a = std::clamp(brightness, 0.05f, 1.0f);
    float mean = 0.0f;
    for (float& s : _line) {
        s = colour.lowpass(rng.bipolar());
        mean += s;
    }
    // The averager passes a constant offset unweakened, so one left in the burst would fade only
    // through the sustain. Scaling to the peak then makes the starting level independent of
    // brightness.
    mean /= float(length);
    float peak = 1e-6f;
    for (float& s : _line) {
        s -= mean;
        peak = std::max(peak, std::fabs(s));
    }
    for (float& s : _line) s /= peak;
}

float Pluck::next() {
    float out = _line[_pos];
    float averaged = 0.5f * (out + _previous) * _sustain;
    _previous = out;
    float tuned = _allpassC * averaged + _allpassX - _allpassC * _allpassY;
    _allpassX = averaged;
    _allpassY = tuned;
    // The slot just read takes the filtered sample, which comes out again one full turn of the
    // line later.
    _line[_pos] = tuned;
    if (++_pos == _line.size()) _pos = 0;
    return out;
}

void Pluck::render(std::span<float> out) {
    for (float& s : out) s = next();
}

LoopEcho::LoopEcho(std::size_t delay, float feedback, float wet)
    : _ring(std::max<std::size_t>(1, delay), 0.0f), _feedback(feedback), _wet(delay == 0 ? 0.0f : wet) {
    // The number of passes n solves feedback^n = 1e-6, which needs a feedback below 1. With 0.5
    // that is about 19.93, so a delay of 1000 warms up for 19932 samples.
    double repeats = feedback > 0.0f ? std::log(1e-6) / std::log(double(feedback)) : 1.0;
    _warm = delay == 0 ? 0 : std::size_t(std::ceil(repeats * double(delay)));
}

void LoopEcho::warm(std::span<const float> dry) {
    const std::size_t delay = _ring.size();
    for (float x : dry) {
        // The same recursion as in apply(), which carries on from the ring and position left here.
        _ring[_k] = x + _feedback * _ring[_k];
        _k = _k + 1 == delay ? 0 : _k + 1;
    }
}

void LoopEcho::apply(std::span<float> samples) {
    const std::size_t delay = _ring.size();
    for (float& x : samples) {
        float echoed = _ring[_k];
        // Stored before x gains its echo, so the wet level shapes the output only and never feeds
        // back into the ring.
        _ring[_k] = x + _feedback * echoed;
        x += _wet * echoed;
        _k = _k + 1 == delay ? 0 : _k + 1;
    }
}

}  // namespace Platform::Synth
