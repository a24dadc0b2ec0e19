// Our own mixer: the effect voices and the music, resampled and summed into a sound card's buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform::Audio {

/// Mixes mono 16-bit clips, each at its own sample rate, and one stream of music into mono 16-bit
/// samples at the card's rate. Rates are converted by linear interpolation; the sum saturates instead
/// of wrapping. A voice stopped, or taken over by a new clip, fades out over a few milliseconds
/// rather than breaking off with a click; so does the music when it pauses, and it fades in again when
/// it goes on. Where the music breaks off at once (dropped, or run dry), its last level eases down to
/// silence over the same few milliseconds and what comes next fades in.
///
/// It holds no clip of its own: a voice reads the samples it was started on, which must stay where
/// they are while it plays. It knows no device and no thread: the caller keeps the card's thread off
/// it while it changes anything (see `MixerDevice`). Nothing allocates, here or in `mix`.
class Mixer {
public:
    static constexpr int kVoices = 16;
    /// Music samples the mixer holds ahead of the card: about a second at 32 kHz, so that a main
    /// thread that sleeps while nothing changes, or stalls on a slow save, never lets it run dry.
    static constexpr std::size_t kMusicRing = 32768;

    explicit Mixer(int sampleRate);
    int sampleRate() const { return _sampleRate; }

    /// Plays `samples` (at `sampleRate`) on `voice` from their start, in place of what it played.
    void startVoice(int voice, std::span<const std::int16_t> samples, int sampleRate);
    /// Fades `voice` out; it counts as silent at once.
    void stopVoice(int voice);
    /// True from `startVoice` until the clip has played to its end or the voice was stopped.
    bool isVoiceSounding(int voice) const;

    /// Room for this many more music samples.
    std::size_t musicRoom() const { return kMusicRing - _musicCount; }
    /// Music samples held and not yet mixed.
    std::size_t musicQueued() const { return _musicCount; }
    /// Appends up to `musicRoom()` of `samples` (at `sampleRate`) to the music; returns how many it took.
    std::size_t queueMusic(std::span<const std::int16_t> samples, int sampleRate);
    /// Drops the music held.
    void clearMusic();
    /// A paused music fades out, then holds its samples and its place; the effects go on.
    void setMusicPaused(bool paused) { _musicPaused = paused; }

    /// Fills `out` with the next samples of the mix: silence where nothing plays.
    void mix(std::span<std::int16_t> out);

private:
    static constexpr std::size_t kBlock = 256;

    // A clip being read: where, and how far it steps per output sample (32.32 fixed point).
    struct Playback {
        const std::int16_t* samples = nullptr;
        std::uint32_t length = 0;
        std::uint64_t position = 0;
        std::uint64_t step = 0;
        int fadeLeft = 0;  // output samples until a fading playback is silent; 0 while it sounds fully
    };
    struct Voice {
        Playback sound;
        Playback tail;  // what the voice played before: fading out under the new sound
    };

    std::uint64_t stepFor(int sampleRate) const;
    void addPlayback(Playback& p, std::span<std::int32_t> acc) const;
    void addMusic(std::span<std::int32_t> acc);
    // The music stops sounding at once: its last level eases out, and what follows fades in.
    void breakOffMusic();

    int _sampleRate;
    int _fadeLength;  // output samples a stopped voice takes to fade out
    std::array<Voice, kVoices> _voices{};
    std::array<std::int16_t, kMusicRing> _music{};
    std::size_t _musicRead = 0;
    std::size_t _musicCount = 0;
    std::uint64_t _musicPhase = 0;  // 32.32: how far between the oldest held sample and the next
    std::uint64_t _musicStep = 0;
    bool _musicPaused = false;
    int _musicFade = 0;            // output samples into the music's fade-in; _fadeLength when fully in
    std::int32_t _musicLast = 0;   // the music's last output sample
    std::int32_t _musicEase = 0;   // the level the music broke off at, easing down to silence
    int _musicEaseLeft = 0;
};

}  // namespace Platform::Audio
