// Our own mixer: the effect voices and the music, resampled and summed into a sound card's buffer.
#include "Platform/Audio/Mixer.h"

#include <algorithm>

namespace Platform::Audio {

namespace {

// Linear interpolation between `a` and `b` at `frac` (16 bits of the way from a to b).
std::int32_t between(std::int32_t a, std::int32_t b, std::uint64_t frac) {
    return a + std::int32_t((std::int64_t(b - a) * std::int64_t(frac)) >> 16);
}

}  // namespace

// A 5 ms fade is too short to hear as one, and long enough that the cut does not click.
Mixer::Mixer(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 44100), _fadeLength(std::max(1, _sampleRate / 200)) {}

std::uint64_t Mixer::stepFor(int sampleRate) const {
    return (std::uint64_t(sampleRate > 0 ? sampleRate : _sampleRate) << 32) / std::uint64_t(_sampleRate);
}

void Mixer::startVoice(int voice, std::span<const std::int16_t> samples, int sampleRate) {
    if (voice < 0 || voice >= kVoices) return;
    Voice& v = _voices[std::size_t(voice)];
    stopVoice(voice);
    if (samples.empty()) return;
    v.sound = {samples.data(), std::uint32_t(samples.size()), 0, stepFor(sampleRate), 0};
}

void Mixer::stopVoice(int voice) {
    if (voice < 0 || voice >= kVoices) return;
    Voice& v = _voices[std::size_t(voice)];
    if (v.sound.samples == nullptr) return;
    v.tail = v.sound;
    v.tail.fadeLeft = _fadeLength;
    v.sound = {};
}

bool Mixer::isVoiceSounding(int voice) const {
    return voice >= 0 && voice < kVoices && _voices[std::size_t(voice)].sound.samples != nullptr;
}

std::size_t Mixer::queueMusic(std::span<const std::int16_t> samples, int sampleRate) {
    const std::size_t take = std::min(samples.size(), musicRoom());
    std::size_t write = (_musicRead + _musicCount) % kMusicRing;
    for (std::size_t i = 0; i < take; ++i) {
        _music[write] = samples[i];
        write = write + 1 == kMusicRing ? 0 : write + 1;
    }
    _musicCount += take;
    _musicStep = stepFor(sampleRate);
    return take;
}

void Mixer::clearMusic() {
    _musicRead = 0;
    _musicCount = 0;
    _musicPhase = 0;
    breakOffMusic();
}

void Mixer::breakOffMusic() {
    if (_musicLast != 0) {
        _musicEase = _musicLast;
        _musicEaseLeft = _fadeLength;
        _musicLast = 0;
    }
    _musicFade = 0;
}

void Mixer::addPlayback(Playback& p, std::span<std::int32_t> acc) const {
    for (std::int32_t& out : acc) {
        const std::uint64_t at = p.position >> 32;
        if (at >= p.length) {
            p = {};
            return;
        }
        // Past the last sample the clip leans towards silence, so its end never clicks.
        const std::int32_t next = at + 1 < p.length ? p.samples[at + 1] : 0;
        std::int32_t s = between(p.samples[at], next, (p.position >> 16) & 0xFFFF);
        if (p.fadeLeft > 0) s = std::int32_t(std::int64_t(s) * p.fadeLeft / _fadeLength);
        out += s;
        p.position += p.step;
        if (p.fadeLeft > 0 && --p.fadeLeft == 0) {
            p = {};
            return;
        }
    }
}

void Mixer::addMusic(std::span<std::int32_t> acc) {
    for (std::int32_t& out : acc) {
        // Run dry, the music waits for more rather than repeating itself; paused, it holds its place
        // once it has faded out.
        if (_musicCount == 0 || (_musicPaused && _musicFade == 0)) {
            breakOffMusic();
        } else {
            if (_musicPaused) --_musicFade;
            else if (_musicFade < _fadeLength) ++_musicFade;
            const std::int32_t held = _music[_musicRead];
            const std::int32_t next = _musicCount > 1 ? _music[(_musicRead + 1) % kMusicRing] : held;
            std::int32_t s = between(held, next, (_musicPhase >> 16) & 0xFFFF);
            if (_musicFade < _fadeLength) s = std::int32_t(std::int64_t(s) * _musicFade / _fadeLength);
            out += s;
            _musicLast = s;
            _musicPhase += _musicStep;
            const std::size_t passed = std::min(std::size_t(_musicPhase >> 32), _musicCount);
            _musicPhase &= 0xFFFFFFFFu;
            _musicRead = (_musicRead + passed) % kMusicRing;
            _musicCount -= passed;
        }
        if (_musicEaseLeft > 0) {
            out += std::int32_t(std::int64_t(_musicEase) * _musicEaseLeft / _fadeLength);
            --_musicEaseLeft;
        }
    }
}

void Mixer::mix(std::span<std::int16_t> out) {
    for (std::size_t done = 0; done < out.size();) {
        const std::size_t n = std::min(kBlock, out.size() - done);
        std::array<std::int32_t, kBlock> sum{};
        const std::span<std::int32_t> block(sum.data(), n);
        addMusic(block);
        for (Voice& v : _voices) {
            if (v.tail.samples != nullptr) addPlayback(v.tail, block);
            if (v.sound.samples != nullptr) addPlayback(v.sound, block);
        }
        for (std::size_t i = 0; i < n; ++i) out[done + i] = std::int16_t(std::clamp(sum[i], -32768, 32767));
        done += n;
    }
}

}  // namespace Platform::Audio
