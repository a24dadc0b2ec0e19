// The audio manager over OpenAL: the game's sound groups and its playlist played through OpenAL.
#pragma once

#include "Platform/Audio/PooledAudioManager.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::OpenAl {

/// Plays the pool's voices on OpenAL sources and streams the playlist through a queue of OpenAL
/// buffers. Without an audio device the manager runs silent (see `Audio::PooledAudioManager`), and
/// one line in the log says so.
class OpenAlAudioManager final : public Audio::PooledAudioManager {
public:
    /// Music is streamed in this many buffers of `kStreamChunk` samples (about 0.75 s in all).
    static constexpr int kStreamBuffers = 4;
    static constexpr std::size_t kStreamChunk = 8192;

    /// Opens the device named `deviceName`, or the system's default one for nullptr.
    explicit OpenAlAudioManager(const char* deviceName = nullptr);
    ~OpenAlAudioManager() override;
    OpenAlAudioManager(const OpenAlAudioManager&) = delete;
    OpenAlAudioManager& operator=(const OpenAlAudioManager&) = delete;

    bool hasDevice() const override { return _device != nullptr; }

private:
    struct Device;

    int holdClip(Synth::PcmBuffer pcm) override;
    void startVoice(int voice, int clip) override;
    void stopVoice(int voice) override;
    bool isVoiceSounding(int voice) const override;
    void clearMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void feedMusic(Audio::PlaylistStream& stream) override;
    double secondsUntilMusicWanted() const override;
    // The music buffers in the source's queue, oldest first, by their length in samples.
    void noteQueued(std::size_t samples);
    void noteUnqueued();

    std::unique_ptr<Device> _device;
    std::vector<unsigned> _clips;
    std::array<unsigned, kVoices> _sources{};
    unsigned _music = 0;
    std::array<unsigned, kStreamBuffers> _freeBuffers{};
    int _freeCount = 0;
    std::array<std::int16_t, kStreamChunk> _chunk{};
    std::array<std::size_t, kStreamBuffers> _queuedSamples{};
    int _queuedFirst = 0;
    int _queuedCount = 0;
    int _musicRate = 1;  // of the music queued last
};

}  // namespace Platform::OpenAl
