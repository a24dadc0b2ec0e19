// The audio manager over our own mixer: each change made under the device's lock.
#include "Platform/Audio/MixerAudioManager.h"

#include "Engine/Log.h"

#include <algorithm>
#include <utility>

namespace Platform::Audio {

// Connects the pool's voice and music calls to a mixer that the device's thread reads at the same
// time, so each access to the mixer after start goes through a DeviceLock. Clips are kept here for
// as long as voices may read them, and music is copied from the stream into the mixer in chunks.
// Apart from holdClip, the private overrides dereference the device unchecked and so need one.
static_assert(Mixer::kVoices == PooledAudioManager::kVoices, "one mixer voice for each voice of the pool");

namespace {

// Holds the device's thread off the mixer for one scope.
class DeviceLock {
public:
    explicit DeviceLock(MixerDevice& device) : _device(device) { _device.lock(); }
    ~DeviceLock() { _device.unlock(); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    MixerDevice& _device;
};

}  // namespace

MixerAudioManager::MixerAudioManager(std::unique_ptr<MixerDevice> device) {
    if (!device) {
        Engine::Log::warning("Audio: no sound device could be opened, so the game runs without sound.");
        return;
    }
    _mixer = std::make_unique<Mixer>(device->sampleRate());
    _device = std::move(device);
    // Started last, because the device may call the mixer from its own thread from here on.
    _device->start(*_mixer);
}

// The device goes first, which ends its calls while the mixer and clips still exist.
MixerAudioManager::~MixerAudioManager() { _device.reset(); }

int MixerAudioManager::holdClip(Synth::PcmBuffer pcm) {
    _clips.push_back(std::move(pcm));
    return int(_clips.size()) - 1;
}

void MixerAudioManager::startVoice(int voice, int clip) {
    const Synth::PcmBuffer& pcm = _clips[std::size_t(clip)];
    DeviceLock hold(*_device);
    _mixer->startVoice(voice, pcm.samples, pcm.sampleRate);
}

void MixerAudioManager::stopVoice(int voice) {
    DeviceLock hold(*_device);
    _mixer->stopVoice(voice);
}

bool MixerAudioManager::isVoiceSounding(int voice) const {
    DeviceLock hold(*_device);
    return _mixer->isVoiceSounding(voice);
}

void MixerAudioManager::clearMusic() {
    DeviceLock hold(*_device);
    _mixer->clearMusic();
    // A pause outlives clearing in the mixer, so it is lifted here or the music queued next would
    // stay silent.
    _mixer->setMusicPaused(false);
}

void MixerAudioManager::pauseMusic() {
    DeviceLock hold(*_device);
    _mixer->setMusicPaused(true);
}

void MixerAudioManager::resumeMusic() {
    DeviceLock hold(*_device);
    _mixer->setMusicPaused(false);
}

void MixerAudioManager::feedMusic(PlaylistStream& stream) {
    std::size_t room = 0;
    {
        DeviceLock hold(*_device);
        room = _mixer->musicRoom();
    }
    // The stream is read outside the lock: the device only ever makes more room meanwhile.
    while (room > 0) {
        const std::size_t n = stream.read(std::span<std::int16_t>(_chunk.data(), std::min(room, _chunk.size())));
        // Nothing read means room would never shrink, so the loop has to end here.
        if (n == 0) break;
        DeviceLock hold(*_device);
        _mixer->queueMusic(std::span<const std::int16_t>(_chunk.data(), n), stream.sampleRate());
        _musicRate = stream.sampleRate();
        room -= n;
    }
}

double MixerAudioManager::secondsUntilMusicWanted() const {
    std::size_t queued = 0;
    {
        DeviceLock hold(*_device);
        queued = _mixer->musicQueued();
    }
    // Music is wanted once the ring is half empty: 32768 samples queued at 32000 per second give
    // (32768 - 16384) / 32000, about 0.51 seconds, and 16384 or fewer give 0.
    return std::max(0.0, double(queued) - double(Mixer::kMusicRing) / 2.0) / double(_musicRate);
}

}  // namespace Platform::Audio
