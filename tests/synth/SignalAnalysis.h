// Measurements of rendered sounds for the tests: level, peak, energy per octave band, and a
// small fingerprint that tells sounds apart.
#pragma once

#include "Platform/Synth/PcmBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace SynthTest {

inline double rms(std::span<const std::int16_t> s) {
    if (s.empty()) return 0.0;
    double sum = 0.0;
    for (std::int16_t v : s) sum += double(v) * v;
    return std::sqrt(sum / double(s.size()));
}

inline int peak(std::span<const std::int16_t> s) {
    int p = 0;
    for (std::int16_t v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

/// In-place radix-2 FFT; `x.size()` must be a power of two.
inline void fft(std::vector<std::complex<double>>& x) {
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        double angle = -2.0 * 3.14159265358979323846 / double(len);
        std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                auto u = x[i + k];
                auto v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

inline constexpr int kBands = 9;  // octaves from 31 Hz up to 16 kHz and above

/// Energy per octave band of each frame (Hann window, `frame` samples, half overlap).
inline std::vector<std::array<double, kBands>> bandFrames(const Platform::Synth::PcmBuffer& pcm,
                                                          std::size_t frame = 512) {
    std::vector<std::array<double, kBands>> frames;
    const auto& s = pcm.samples;
    const std::size_t hop = frame / 2;
    const std::size_t count = s.size() <= frame ? 1 : (s.size() - frame) / hop + 1;
    for (std::size_t f = 0; f < count; ++f) {
        const std::size_t start = f * hop;
        std::vector<std::complex<double>> x(frame);
        for (std::size_t i = 0; i < frame; ++i) {
            double w = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * double(i) / double(frame));
            x[i] = start + i < s.size() ? w * s[start + i] / 32768.0 : 0.0;
        }
        fft(x);
        std::array<double, kBands> bands{};
        for (std::size_t k = 1; k < frame / 2; ++k) {
            double hz = double(k) * pcm.sampleRate / double(frame);
            int band = std::clamp(int(std::floor(std::log2(hz / 31.25))), 0, kBands - 1);
            bands[std::size_t(band)] += std::norm(x[k]);
        }
        frames.push_back(bands);
    }
    return frames;
}

/// A sound's character in a few numbers: where its energy lies across the octaves, how its brightness
/// moves from the first half to the second, when its energy comes, and how long it lasts.
struct Fingerprint {
    std::array<double, kBands> bandShare{};  // share of the energy per octave band (sums to 1)
    double brightnessEarly = 0;              // energy-weighted mean band, first half
    double brightnessLate = 0;               // the same, second half
    double energyTime = 0;                   // energy-weighted mean time, as a share of the length
    double log2Seconds = 0;

    double distance(const Fingerprint& o) const {
        double d = 0;
        for (int b = 0; b < kBands; ++b) d += std::fabs(bandShare[std::size_t(b)] - o.bandShare[std::size_t(b)]);
        d += 0.5 * (std::fabs(brightnessEarly - o.brightnessEarly) + std::fabs(brightnessLate - o.brightnessLate));
        d += std::fabs(energyTime - o.energyTime);
        d += std::fabs(log2Seconds - o.log2Seconds);
        return d;
    }
};

inline Fingerprint fingerprint(const Platform::Synth::PcmBuffer& pcm) {
    Fingerprint f;
    auto frames = bandFrames(pcm);
    double total = 0, timed = 0;
    std::array<double, 2> halfEnergy{}, halfBand{};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        double e = 0, weighted = 0;
        for (int b = 0; b < kBands; ++b) {
            e += frames[i][std::size_t(b)];
            weighted += b * frames[i][std::size_t(b)];
            f.bandShare[std::size_t(b)] += frames[i][std::size_t(b)];
        }
        total += e;
        timed += e * (double(i) + 0.5) / double(frames.size());
        std::size_t half = 2 * i < frames.size() ? 0 : 1;
        halfEnergy[half] += e;
        halfBand[half] += weighted;
    }
    for (double& v : f.bandShare) v /= std::max(total, 1e-30);
    f.brightnessEarly = halfBand[0] / std::max(halfEnergy[0], 1e-30);
    f.brightnessLate = halfBand[1] / std::max(halfEnergy[1], 1e-30);
    f.energyTime = timed / std::max(total, 1e-30);
    f.log2Seconds = std::log2(std::max(pcm.seconds(), 1e-3));
    return f;
}

/// The share of the sound's energy above `hz` (Hann-windowed frames of 2048 samples, half overlap).
inline double shareAbove(const Platform::Synth::PcmBuffer& pcm, double hz) {
    const std::size_t frame = 2048;
    const auto& s = pcm.samples;
    double above = 0, total = 0;
    for (std::size_t start = 0; start < s.size(); start += frame / 2) {
        std::vector<std::complex<double>> x(frame);
        for (std::size_t i = 0; i < frame; ++i) {
            double w = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * double(i) / double(frame));
            x[i] = start + i < s.size() ? w * s[start + i] / 32768.0 : 0.0;
        }
        fft(x);
        for (std::size_t k = 1; k < frame / 2; ++k) {
            double e = std::norm(x[k]);
            total += e;
            if (double(k) * pcm.sampleRate / double(frame) > hz) above += e;
        }
    }
    return above / std::max(total, 1e-30);
}

/// The frequency of the strongest partial in the sound's first 8192 samples.
inline double dominantHz(const Platform::Synth::PcmBuffer& pcm) {
    const std::size_t n = 8192;
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < n && i < pcm.samples.size(); ++i) x[i] = pcm.samples[i] / 32768.0;
    fft(x);
    std::size_t best = 1;
    for (std::size_t k = 1; k < n / 2; ++k)
        if (std::norm(x[k]) > std::norm(x[best])) best = k;
    return double(best) * pcm.sampleRate / double(n);
}

}  // namespace SynthTest
