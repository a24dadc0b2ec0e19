// An audio manager that plays nothing and records every call.
#include "Platform/RecordingAudioManager.h"

namespace Platform {

// Calls pass through `record` into one ordered log and then act on a small model of a player:
// voice counts by group, plus a single playlist name with its state. The queries read that model
// and not the log, so clearing the log does not change their answers. Played groups also go into a
// second list, which is emptied separately by `takePlayedGroups`.
std::string_view AudioCallKindName(AudioCall::Kind kind) {
    switch (kind) {
        case AudioCall::Kind::PLAY_GROUP: return "PLAY_GROUP";
        case AudioCall::Kind::STOP_GROUP: return "STOP_GROUP";
        case AudioCall::Kind::RESTART_PLAYLIST: return "RESTART_PLAYLIST";
        case AudioCall::Kind::PAUSE_PLAYLIST: return "PAUSE_PLAYLIST";
        case AudioCall::Kind::UNPAUSE_PLAYLIST: return "UNPAUSE_PLAYLIST";
        case AudioCall::Kind::STOP_PLAYLIST: return "STOP_PLAYLIST";
    }
    return "?";
}

void RecordingAudioManager::record(AudioCall::Kind kind, std::string_view name) {
    _calls.push_back(AudioCall{kind, std::string(name)});
}

void RecordingAudioManager::playSoundGroup(std::string_view group) {
    record(AudioCall::Kind::PLAY_GROUP, group);
    // An empty name is still listed here and in the log; it just gets no voice.
    _playedSinceTake.emplace_back(group);
    // The empty name addresses no group, as an unknown name would on a real device.
    if (!group.empty()) ++_voices[std::string(group)];
}

void RecordingAudioManager::stopSoundGroup(std::string_view group) {
    record(AudioCall::Kind::STOP_GROUP, group);
    // Drops the group's whole count: after three plays, one stop leaves the group silent.
    if (auto it = _voices.find(group); it != _voices.end()) _voices.erase(it);
}

bool RecordingAudioManager::isSoundGroupPlaying(std::string_view group) const {
    return _voices.find(group) != _voices.end();
}

void RecordingAudioManager::restartPlaylist(std::string_view playlist) {
    record(AudioCall::Kind::RESTART_PLAYLIST, playlist);
    _playlist = std::string(playlist);
    // Works from any state, so a paused or stopped player starts too.
    _state = PlaylistState::PLAYING;
    ++_restarts;
}

void RecordingAudioManager::pausePlaylist(std::string_view playlist) {
    record(AudioCall::Kind::PAUSE_PLAYLIST, playlist);
    // A pause naming another playlist is logged but leaves the current one playing.
    if (_state == PlaylistState::PLAYING && playlist == _playlist) _state = PlaylistState::PAUSED;
}

void RecordingAudioManager::pausePlaylist() {
    record(AudioCall::Kind::PAUSE_PLAYLIST, "");
    if (_state == PlaylistState::PLAYING) _state = PlaylistState::PAUSED;
}

void RecordingAudioManager::unpausePlaylist(std::string_view playlist) {
    record(AudioCall::Kind::UNPAUSE_PLAYLIST, playlist);
    // Resumes only from PAUSED; once stopped, the player needs `restartPlaylist`.
    if (_state == PlaylistState::PAUSED && playlist == _playlist) _state = PlaylistState::PLAYING;
}

void RecordingAudioManager::stopPlaylist() {
    record(AudioCall::Kind::STOP_PLAYLIST, "");
    // `_playlist` keeps its name, so `currentPlaylist` still reports it after the stop.
    _state = PlaylistState::STOPPED;
}

void RecordingAudioManager::clearCalls() {
    _calls.clear();
    _playedSinceTake.clear();
}

std::vector<std::string> RecordingAudioManager::takePlayedGroups() {
    std::vector<std::string> taken;
    // The swap empties the member, so the next take holds only later plays; `_calls` is untouched.
    taken.swap(_playedSinceTake);
    return taken;
}

}  // namespace Platform
