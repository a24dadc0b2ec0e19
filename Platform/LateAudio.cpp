// The stand-in audio manager until the sound device is open.
#include "Platform/LateAudio.h"

namespace Platform {

// Replays the state kept so far on the real manager. The restart comes before the pause because
// the pause names a playlist that must already be current there: a playlist started and then
// paused before the device opened arrives as restart, then pause. A stopped state sends nothing,
// and null leaves the calls on the local state.
void LateAudio::attach(AudioManager* audio) {
    _audio = audio;
    if (_audio == nullptr || _state == PlaylistState::STOPPED) return;
    _audio->restartPlaylist(_playlist);
    if (_state == PlaylistState::PAUSED) _audio->pausePlaylist(_playlist);
}

void LateAudio::playSoundGroup(std::string_view group) {
    if (_audio) _audio->playSoundGroup(group);
}

void LateAudio::stopSoundGroup(std::string_view group) {
    if (_audio) _audio->stopSoundGroup(group);
}

bool LateAudio::isSoundGroupPlaying(std::string_view group) const {
    return _audio != nullptr && _audio->isSoundGroupPlaying(group);
}

// The local fields change only while nothing is attached; afterwards the real manager alone holds
// the state.
void LateAudio::restartPlaylist(std::string_view playlist) {
    if (_audio) return _audio->restartPlaylist(playlist);
    _playlist = std::string(playlist);
    _state = PlaylistState::PLAYING;
}

void LateAudio::pausePlaylist(std::string_view playlist) {
    if (_audio) return _audio->pausePlaylist(playlist);
    // A pause naming another playlist than the current one changes nothing, nor does one while
    // stopped.
    if (_state == PlaylistState::PLAYING && playlist == _playlist) _state = PlaylistState::PAUSED;
}

void LateAudio::pausePlaylist() {
    if (_audio) return _audio->pausePlaylist();
    if (_state == PlaylistState::PLAYING) _state = PlaylistState::PAUSED;
}

void LateAudio::unpausePlaylist(std::string_view playlist) {
    if (_audio) return _audio->unpausePlaylist(playlist);
    if (_state == PlaylistState::PAUSED && playlist == _playlist) _state = PlaylistState::PLAYING;
}

void LateAudio::stopPlaylist() {
    if (_audio) return _audio->stopPlaylist();
    // The name stays, so currentPlaylist still returns the last playlist started after a stop.
    _state = PlaylistState::STOPPED;
}

PlaylistState LateAudio::playlistState() const { return _audio ? _audio->playlistState() : _state; }

std::string LateAudio::currentPlaylist() const { return _audio ? _audio->currentPlaylist() : _playlist; }

}  // namespace Platform
