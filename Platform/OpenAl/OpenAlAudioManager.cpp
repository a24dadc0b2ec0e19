// The audio manager over OpenAL: the pool's voices on OpenAL sources, the music on a queue of buffers.
#include "Platform/OpenAl/OpenAlAudioManager.h"

#include "Engine/Log.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>

namespace Platform::OpenAl {

// Kept only after the constructor has succeeded in full, so a null _device means there is no sound
// and nothing to release.
struct OpenAlAudioManager::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

namespace {

void placeAtListener(ALuint source) {
    // Mono sounds sit on the listener: no panning, no distance fading.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(source, AL_GAIN, 1.0f);
}

// Starts from AL_INITIAL, so a failed query reads as not playing.
ALint sourceState(ALuint source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

OpenAlAudioManager::OpenAlAudioManager(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    bool ready = context != nullptr && alcMakeContextCurrent(context) == ALC_TRUE;
    if (ready) {
        // Clears any earlier error, so the check below speaks only for the three generating calls.
        alGetError();
        alGenSources(kVoices, _sources.data());
        alGenSources(1, &_music);
        alGenBuffers(kStreamBuffers, _freeBuffers.data());
        if (alGetError() == AL_NO_ERROR) {
            for (ALuint source : _sources) placeAtListener(source);
            placeAtListener(_music);
            // No buffer is queued yet, so the whole array counts as free.
            _freeCount = kStreamBuffers;
        } else {
            ready = false;
        }
    }
    if (!ready) {
        // Undoes the steps in reverse: a context must not be current when it is destroyed, and a
        // device closes only after its contexts are gone. Either pointer may be null, depending on
        // which step failed.
        if (context != nullptr) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) alcCloseDevice(device);
        _music = 0;
        Engine::Log::warning("Audio: no sound device could be opened, so the game runs without sound.");
        return;
    }
    _device = std::make_unique<Device>(Device{device, context});
}

// OpenAL refuses to delete a buffer that a source still uses. So clearMusic first brings the
// queued buffers back into _freeBuffers, and each voice lets go of its clip before the clips are
// deleted.
OpenAlAudioManager::~OpenAlAudioManager() {
    if (!_device) return;
    clearMusic();
    for (ALuint& source : _sources) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    alDeleteSources(1, &_music);
    alDeleteBuffers(_freeCount, _freeBuffers.data());
    alDeleteBuffers(ALsizei(_clips.size()), _clips.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_device->context);
    alcCloseDevice(_device->device);
}

// Copies the samples into an OpenAL buffer and returns its index in _clips, which startVoice
// takes. On failure it returns -1 and adds nothing, so earlier indices stay valid.
int OpenAlAudioManager::holdClip(Synth::PcmBuffer pcm) {
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(std::int16_t)),
                 pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return -1;
    }
    _clips.push_back(buffer);
    return int(_clips.size()) - 1;
}

void OpenAlAudioManager::startVoice(int voice, int clip) {
    const ALuint source = _sources[std::size_t(voice)];
    // A source's buffer cannot be changed while it plays, so a voice still sounding is cut off
    // first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(_clips[std::size_t(clip)]));
    alSourcePlay(source);
}

void OpenAlAudioManager::stopVoice(int voice) { alSourceStop(_sources[std::size_t(voice)]); }

bool OpenAlAudioManager::isVoiceSounding(int voice) const {
    return sourceState(_sources[std::size_t(voice)]) == AL_PLAYING;
}

void OpenAlAudioManager::clearMusic() {
    alSourceStop(_music);
    // A stopped source counts every queued buffer as processed, so all of them come back.
    ALint queued = 0;
    alGetSourcei(_music, AL_BUFFERS_QUEUED, &queued);
    // The second condition keeps _freeBuffers from being written past its end.
    while (queued-- > 0 && _freeCount < kStreamBuffers) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_music, 1, &b);
        _freeBuffers[std::size_t(_freeCount++)] = b;
        noteUnqueued();
    }
    // Returns the source to its initial state, so the next track starts afresh.
    alSourceRewind(_music);
}

void OpenAlAudioManager::pauseMusic() { alSourcePause(_music); }

void OpenAlAudioManager::resumeMusic() {
    ALint queued = 0;
    alGetSourcei(_music, AL_BUFFERS_QUEUED, &queued);
    // Playing a source with an empty queue would stop it at once; feedMusic starts it when data
    // arrives.
    if (queued > 0) alSourcePlay(_music);
}

// Takes back the played buffers, then refills every free one from the stream. noteUnqueued and
// noteQueued must follow each OpenAL queue change, since secondsUntilMusicWanted relies on their
// counts.
void OpenAlAudioManager::feedMusic(Audio::PlaylistStream& stream) {
    ALint processed = 0;
    alGetSourcei(_music, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && _freeCount < kStreamBuffers) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_music, 1, &b);
        _freeBuffers[std::size_t(_freeCount++)] = b;
        noteUnqueued();
    }
    while (_freeCount > 0) {
        std::size_t n = stream.read(_chunk);
        // The read comes before a buffer is taken, so an exhausted stream leaves the buffer free
        // for a later call.
        if (n == 0) break;
        ALuint b = _freeBuffers[std::size_t(--_freeCount)];
        alBufferData(b, AL_FORMAT_MONO16, _chunk.data(), ALsizei(n * sizeof(std::int16_t)), stream.sampleRate());
        alSourceQueueBuffers(_music, 1, &b);
        noteQueued(n);
        _musicRate = stream.sampleRate();
    }
    // Starts the stream once it has data, and picks it up again if a long frame let it run dry.
    ALint queued = 0;
    alGetSourcei(_music, AL_BUFFERS_QUEUED, &queued);
    // This starts a paused source too, so feeding must wait while the music is meant to stay
    // paused.
    if (queued > 0 && sourceState(_music) != AL_PLAYING) alSourcePlay(_music);
}

// _queuedSamples is a ring in queue order, oldest at _queuedFirst. With four slots, first 3 and
// count 2, the next size goes into slot (3 + 2) % 4 = 1.
void OpenAlAudioManager::noteQueued(std::size_t samples) {
    if (_queuedCount == kStreamBuffers) return;
    _queuedSamples[std::size_t((_queuedFirst + _queuedCount++) % kStreamBuffers)] = samples;
}

void OpenAlAudioManager::noteUnqueued() {
    if (_queuedCount == 0) return;
    _queuedFirst = (_queuedFirst + 1) % kStreamBuffers;
    --_queuedCount;
}

// Seconds until the queue falls to half its full capacity, when a feed is worthwhile. With a
// capacity of 40000 samples, 30000 queued, an offset of 4000 and a rate of 20000, 26000 are left,
// 6000 above half, giving 0.3 seconds.
double OpenAlAudioManager::secondsUntilMusicWanted() const {
    // Dry (a long frame let it run out): the next feed starts it again.
    if (_queuedCount == 0 || sourceState(_music) != AL_PLAYING) return 0.0;
    std::size_t queued = 0;
    for (int i = 0; i < _queuedCount; ++i) queued += _queuedSamples[std::size_t((_queuedFirst + i) % kStreamBuffers)];
    constexpr std::size_t capacity = kStreamBuffers * kStreamChunk;
    // The offset counts from the start of the oldest buffer still queued, played ones included.
    ALint offset = 0;
    alGetSourcei(_music, AL_SAMPLE_OFFSET, &offset);
    const double left = double(queued) - double(std::max<ALint>(offset, 0));
    // Stays at zero once half or less is left.
    return std::max(0.0, left - double(capacity) / 2.0) / double(_musicRate);
}

}  // namespace Platform::OpenAl
