// The audio manager's bookkeeping every sound device shares.
#include "Platform/Audio/PooledAudioManager.h"

#include <utility>

#include "Engine/Time.h"

namespace Platform::Audio {

// Turns named requests into device calls: sounds handed over become numbered clips filed under
// groups, playing a group picks its next clip and a voice for it, and the playlist calls steer a
// state kept beside the music stream. The device's own methods are reached only after a
// `hasDevice()` check, while the playlist state changes without one. Groups are never removed, so
// the index a voice remembers stays valid, whereas a reference into `_groups` may not outlive the
// adding of another group.
int PooledAudioManager::findGroup(std::string_view name) const {
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (_groups[i].name == name) return int(i);
    return -1;
}

int PooledAudioManager::groupFor(std::string_view name) {
    int g = findGroup(name);
    if (g >= 0) return g;
    _groups.push_back({std::string(name), {}});
    return int(_groups.size()) - 1;
}

void PooledAudioManager::addClip(std::string_view group, Synth::PcmBuffer pcm) {
    if (!hasDevice() || group.empty()) return;
    Group& entry = _groups[std::size_t(groupFor(group))];
    // Counted before the clip can turn out empty or be refused, because `wants` compares item
    // indexes with this count: after two offers index 1 is no longer wanted and index 2 still is,
    // even if neither clip was held.
    ++entry.offered;
    if (pcm.samples.empty()) return;
    const int clip = holdClip(std::move(pcm));
    if (clip < 0) return;
    entry.clips.push_back(clip);
    // Reached only when a clip was really held, so a group whose clip was refused stays urgent.
    entry.missed = false;
}

void PooledAudioManager::addTrack(std::string_view playlist, int position, Synth::PcmBuffer pcm) {
    // Silent, nothing will ever read the track: keep no copy of it.
    if (!hasDevice()) return;
    _stream.setTrack(playlist, position, std::move(pcm));
    feedMusicIfPlaying();
}

void PooledAudioManager::addTrack(const Synth::SoundItem& item, std::unique_ptr<Synth::MusicLoop> track) {
    if (!hasDevice()) return;
    _stream.setTrack(item.name, item.index, std::move(track));
    feedMusicIfPlaying();
}

bool PooledAudioManager::wants(const Synth::SoundItem& item) const {
    if (!hasDevice()) return false;
    if (item.kind == Synth::SoundKind::TRACK) {
        // A paused playlist still wants its tracks; a stopped one, or one that is not current,
        // wants none.
        if (item.name != _playlist || _state == PlaylistState::STOPPED || _stream.hasTrack(item.name, item.index))
            return false;
        const auto wanted = _stream.wantedTracks();
        return item.index == wanted[0] || item.index == wanted[1];
    }
    int g = findGroup(item.name);
    return g < 0 || item.index >= _groups[std::size_t(g)].offered;
}

bool PooledAudioManager::isUrgent(const Synth::SoundItem& item) const {
    int g = item.kind == Synth::SoundKind::EFFECT ? findGroup(item.name) : -1;
    return g >= 0 && _groups[std::size_t(g)].missed;
}

void PooledAudioManager::add(const Synth::SoundItem& item, Synth::PcmBuffer pcm) {
    if (item.kind == Synth::SoundKind::TRACK) addTrack(item.name, item.index, std::move(pcm));
    else addClip(item.name, std::move(pcm));
}

void PooledAudioManager::update(float deltaSeconds) {
    _now += double(deltaSeconds);
    feedMusicIfPlaying();
}

double PooledAudioManager::secondsUntilDue() const {
    if (!hasDevice() || _state != PlaylistState::PLAYING || !_stream.hasAudio()) return Engine::kNeverDue;
    return secondsUntilMusicWanted();
}

int PooledAudioManager::nextVariation(std::string_view group) const {
    int g = findGroup(group);
    if (g < 0 || _groups[std::size_t(g)].clips.empty()) return -1;
    const Group& entry = _groups[std::size_t(g)];
    // With a last play at 10.0 and a run of 1.0, a play at 10.8 takes the stored variation and one
    // at 11.5 goes back to 0. The far negative starting time makes a group's first play count as a
    // long pause.
    return _now - entry.lastPlayedAt > kVariationRun ? 0 : entry.nextVariation;
}

void PooledAudioManager::playSoundGroup(std::string_view group) {
    if (!hasDevice() || group.empty()) return;
    // Creates the group if it is new, so that a miss can be remembered before any of its clips has
    // arrived.
    const int g = groupFor(group);
    Group& entry = _groups[std::size_t(g)];
    if (entry.clips.empty()) {
        // Not made yet: this play is skipped, and the group is made before anything else.
        entry.missed = true;
        return;
    }
    const int variation = nextVariation(group);
    const int clip = entry.clips[std::size_t(variation)];
    // Wraps round at the end: with three clips, playing variation 2 stores 0.
    entry.nextVariation = int((std::size_t(variation) + 1) % entry.clips.size());
    entry.lastPlayedAt = _now;

    // A free voice if there is one; otherwise the one that started longest ago gives way.
    int chosen = -1;
    for (int v = 0; v < kVoices; ++v) {
        if (!isVoiceSounding(v)) {
            chosen = v;
            break;
        }
        // Remembers the oldest voice seen so far, which is used only if the loop finds no silent
        // one.
        if (chosen < 0 || _voices[std::size_t(v)].started < _voices[std::size_t(chosen)].started) chosen = v;
    }
    startVoice(chosen, clip);
    // Overwriting the group matters when a voice is taken over: stopping the group that had it
    // before must not silence the new sound. The rising play count gives each start its own age.
    _voices[std::size_t(chosen)] = {g, ++_playCount};
}

void PooledAudioManager::stopSoundGroup(std::string_view group) {
    if (!hasDevice()) return;
    int g = findGroup(group);
    if (g < 0) return;
    for (int v = 0; v < kVoices; ++v) {
        if (_voices[std::size_t(v)].group != g) continue;
        stopVoice(v);
        _voices[std::size_t(v)].group = -1;
    }
}

bool PooledAudioManager::isSoundGroupPlaying(std::string_view group) const {
    if (!hasDevice()) return false;
    int g = findGroup(group);
    if (g < 0) return false;
    // A voice keeps its group after its clip has run out, so the group alone does not prove that
    // it sounds.
    for (int v = 0; v < kVoices; ++v)
        if (_voices[std::size_t(v)].group == g && isVoiceSounding(v)) return true;
    return false;
}

void PooledAudioManager::restartPlaylist(std::string_view playlist) {
    _playlist.assign(playlist);
    _state = PlaylistState::PLAYING;
    _stream.restart(playlist);
    // Must come before the feeding, or what the device still has queued would be heard ahead of
    // the new start.
    clearMusicIfOpen();
    feedMusicIfPlaying();
}

void PooledAudioManager::pausePlaylist(std::string_view playlist) {
    if (playlist == _playlist) pausePlaylist();
}

void PooledAudioManager::pausePlaylist() {
    if (_state != PlaylistState::PLAYING) return;
    _state = PlaylistState::PAUSED;
    if (hasDevice()) pauseMusic();
}

void PooledAudioManager::unpausePlaylist(std::string_view playlist) {
    if (_state != PlaylistState::PAUSED || playlist != _playlist) return;
    _state = PlaylistState::PLAYING;
    if (!hasDevice()) return;
    resumeMusic();
    feedMusic(_stream);
}

void PooledAudioManager::stopPlaylist() {
    _state = PlaylistState::STOPPED;
    clearMusicIfOpen();
}

void PooledAudioManager::clearMusicIfOpen() {
    if (hasDevice()) clearMusic();
}

void PooledAudioManager::feedMusicIfPlaying() {
    if (hasDevice() && _state == PlaylistState::PLAYING) feedMusic(_stream);
}

}  // namespace Platform::Audio
