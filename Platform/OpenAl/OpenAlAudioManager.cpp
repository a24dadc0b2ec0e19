// The desktop audio manager: the game's sound groups and its playlist played through OpenAL Soft.
#include "Platform/OpenAl/OpenAlAudioManager.h"

#include "Engine/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace Platform::OpenAl {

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
        alGetError();
        std::array<ALuint, kVoices> sources{};
        alGenSources(kVoices, sources.data());
        alGenSources(1, &_music);
        alGenBuffers(kStreamBuffers, _freeBuffers.data());
        if (alGetError() == AL_NO_ERROR) {
            for (int i = 0; i < kVoices; ++i) {
                _voices[std::size_t(i)].source = sources[std::size_t(i)];
                placeAtListener(sources[std::size_t(i)]);
            }
            placeAtListener(_music);
            _freeCount = kStreamBuffers;
        } else {
            ready = false;
        }
    }
    if (!ready) {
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

OpenAlAudioManager::~OpenAlAudioManager() {
    if (!_device) return;
    clearMusicSource();
    for (Voice& v : _voices) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    alDeleteSources(1, &_music);
    alDeleteBuffers(_freeCount, _freeBuffers.data());
    for (Group& g : _groups) alDeleteBuffers(ALsizei(g.buffers.size()), g.buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_device->context);
    alcCloseDevice(_device->device);
}

int OpenAlAudioManager::findGroup(std::string_view name) const {
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (_groups[i].name == name) return int(i);
    return -1;
}

int OpenAlAudioManager::groupFor(std::string_view name) {
    int g = findGroup(name);
    if (g >= 0) return g;
    _groups.push_back({std::string(name), {}});
    return int(_groups.size()) - 1;
}

void OpenAlAudioManager::addClip(std::string_view group, const Synth::PcmBuffer& pcm) {
    if (!_device || group.empty()) return;
    const int g = groupFor(group);
    Group& entry = _groups[std::size_t(g)];
    ++entry.offered;
    if (pcm.samples.empty()) return;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(std::int16_t)),
                 pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return;
    }
    entry.buffers.push_back(buffer);
    entry.missed = false;
}

void OpenAlAudioManager::addTrack(std::string_view playlist, int position, Synth::PcmBuffer pcm) {
    // Silent, nothing will ever read the track: keep no copy of it.
    if (!_device) return;
    _stream.setTrack(playlist, position, std::move(pcm));
    feedMusic();
}

bool OpenAlAudioManager::wants(const Synth::SoundItem& item) const {
    if (!_device) return false;
    if (item.kind == Synth::SoundKind::TRACK) {
        if (item.name != _playlist || _state == PlaylistState::STOPPED || _stream.hasTrack(item.name, item.index))
            return false;
        const auto wanted = _stream.wantedTracks();
        return item.index == wanted[0] || item.index == wanted[1];
    }
    int g = findGroup(item.name);
    return g < 0 || item.index >= _groups[std::size_t(g)].offered;
}

bool OpenAlAudioManager::isUrgent(const Synth::SoundItem& item) const {
    int g = item.kind == Synth::SoundKind::EFFECT ? findGroup(item.name) : -1;
    return g >= 0 && _groups[std::size_t(g)].missed;
}

void OpenAlAudioManager::add(const Synth::SoundItem& item, Synth::PcmBuffer pcm) {
    if (item.kind == Synth::SoundKind::TRACK) addTrack(item.name, item.index, std::move(pcm));
    else addClip(item.name, pcm);
}

void OpenAlAudioManager::update(float deltaSeconds) {
    _now += double(deltaSeconds);
    feedMusic();
}

int OpenAlAudioManager::nextVariation(std::string_view group) const {
    int g = findGroup(group);
    if (g < 0 || _groups[std::size_t(g)].buffers.empty()) return -1;
    const Group& entry = _groups[std::size_t(g)];
    return _now - entry.lastPlayedAt > kVariationRun ? 0 : entry.nextVariation;
}

void OpenAlAudioManager::playSoundGroup(std::string_view group) {
    if (!_device || group.empty()) return;
    const int g = groupFor(group);
    Group& entry = _groups[std::size_t(g)];
    if (entry.buffers.empty()) {
        // Not made yet: this play is skipped, and the group is made before anything else.
        entry.missed = true;
        return;
    }
    int variation = nextVariation(group);
    ALuint buffer = entry.buffers[std::size_t(variation)];
    entry.nextVariation = int((std::size_t(variation) + 1) % entry.buffers.size());
    entry.lastPlayedAt = _now;

    // A free voice if there is one; otherwise the one that started longest ago gives way.
    Voice* chosen = nullptr;
    for (Voice& v : _voices) {
        if (sourceState(v.source) != AL_PLAYING) {
            chosen = &v;
            break;
        }
        if (chosen == nullptr || v.started < chosen->started) chosen = &v;
    }
    alSourceStop(chosen->source);
    alSourcei(chosen->source, AL_BUFFER, ALint(buffer));
    alSourcePlay(chosen->source);
    chosen->group = g;
    chosen->started = ++_playCount;
}

void OpenAlAudioManager::stopSoundGroup(std::string_view group) {
    if (!_device) return;
    int g = findGroup(group);
    if (g < 0) return;
    for (Voice& v : _voices) {
        if (v.group != g) continue;
        alSourceStop(v.source);
        v.group = -1;
    }
}

bool OpenAlAudioManager::isSoundGroupPlaying(std::string_view group) const {
    if (!_device) return false;
    int g = findGroup(group);
    if (g < 0) return false;
    for (const Voice& v : _voices)
        if (v.group == g && sourceState(v.source) == AL_PLAYING) return true;
    return false;
}

void OpenAlAudioManager::restartPlaylist(std::string_view playlist) {
    _playlist.assign(playlist);
    _state = PlaylistState::PLAYING;
    _stream.restart(playlist);
    clearMusicSource();
    feedMusic();
}

void OpenAlAudioManager::pausePlaylist(std::string_view playlist) {
    if (playlist == _playlist) pausePlaylist();
}

void OpenAlAudioManager::pausePlaylist() {
    if (_state != PlaylistState::PLAYING) return;
    _state = PlaylistState::PAUSED;
    if (_device) alSourcePause(_music);
}

void OpenAlAudioManager::unpausePlaylist(std::string_view playlist) {
    if (_state != PlaylistState::PAUSED || playlist != _playlist) return;
    _state = PlaylistState::PLAYING;
    if (!_device) return;
    ALint queued = 0;
    alGetSourcei(_music, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0) alSourcePlay(_music);
    feedMusic();
}

void OpenAlAudioManager::stopPlaylist() {
    _state = PlaylistState::STOPPED;
    clearMusicSource();
}

void OpenAlAudioManager::clearMusicSource() {
    if (!_device) return;
    alSourceStop(_music);
    // A stopped source counts every queued buffer as processed, so all of them come back.
    ALint queued = 0;
    alGetSourcei(_music, AL_BUFFERS_QUEUED, &queued);
    while (queued-- > 0 && _freeCount < kStreamBuffers) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_music, 1, &b);
        _freeBuffers[std::size_t(_freeCount++)] = b;
    }
    alSourceRewind(_music);
}

void OpenAlAudioManager::feedMusic() {
    if (!_device || _state != PlaylistState::PLAYING) return;
    ALint processed = 0;
    alGetSourcei(_music, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && _freeCount < kStreamBuffers) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_music, 1, &b);
        _freeBuffers[std::size_t(_freeCount++)] = b;
    }
    while (_freeCount > 0) {
        std::size_t n = _stream.read(_chunk);
        if (n == 0) break;
        ALuint b = _freeBuffers[std::size_t(--_freeCount)];
        alBufferData(b, AL_FORMAT_MONO16, _chunk.data(), ALsizei(n * sizeof(std::int16_t)), _stream.sampleRate());
        alSourceQueueBuffers(_music, 1, &b);
    }
    // Starts the stream once it has data, and picks it up again if a long frame let it run dry.
    ALint queued = 0;
    alGetSourcei(_music, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0 && sourceState(_music) != AL_PLAYING) alSourcePlay(_music);
}

}  // namespace Platform::OpenAl
