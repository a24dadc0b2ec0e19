// The audio manager over our own mixer, for a sound card that calls for its samples (SDL's on the desktop).
#pragma once

#include "Platform/Audio/Mixer.h"
#include "Platform/Audio/MixerDevice.h"
#include "Platform/Audio/PooledAudioManager.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

namespace Platform::Audio {

/// Plays the pool's voices and the playlist on a `Mixer` that the device's thread calls. Everything
/// else (the game, the sound making, reading the music from the playlist stream) stays on the main
/// thread: each call changes the mixer under the device's lock, held only for the change, and
/// `update` tops the mixer's music up from the stream. Without a device the manager runs silent (see
/// `PooledAudioManager`), holds no mixer, and one line in the log says so.
class MixerAudioManager final : public PooledAudioManager {
public:
    /// Music is read from the stream in pieces of this many samples.
    static constexpr std::size_t kMusicChunk = 2048;

    /// Plays through `device`; nullptr (no device could be opened) runs silent.
    explicit MixerAudioManager(std::unique_ptr<MixerDevice> device);
    ~MixerAudioManager() override;
    MixerAudioManager(const MixerAudioManager&) = delete;
    MixerAudioManager& operator=(const MixerAudioManager&) = delete;

    bool hasDevice() const override { return _device != nullptr; }

private:
    int holdClip(Synth::PcmBuffer pcm) override;
    void startVoice(int voice, int clip) override;
    void stopVoice(int voice) override;
    bool isVoiceSounding(int voice) const override;
    void clearMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void feedMusic(PlaylistStream& stream) override;
    double secondsUntilMusicWanted() const override;

    // A deque never moves what it holds, so a voice may read a clip while more are added.
    std::deque<Synth::PcmBuffer> _clips;
    std::unique_ptr<Mixer> _mixer;
    // After the clips and the mixer, so that the device stops calling before they go.
    std::unique_ptr<MixerDevice> _device;
    std::array<std::int16_t, kMusicChunk> _chunk{};
    int _musicRate = 1;  // of the music queued last
};

}  // namespace Platform::Audio
