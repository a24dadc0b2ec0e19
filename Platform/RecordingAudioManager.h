// An audio manager that plays nothing and records every call, for tests and the headless simulator.
#pragma once

#include "Platform/AudioManager.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// One call made on the audio manager.
struct AudioCall {
    enum class Kind {
        PLAY_GROUP,
        STOP_GROUP,
        RESTART_PLAYLIST,
        PAUSE_PLAYLIST,  ///< `name` is the playlist asked for, "" for the player's own pause
        UNPAUSE_PLAYLIST,
        STOP_PLAYLIST,
    };
    Kind kind;
    std::string name;

    friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

/// The call kind's name ("PLAY_GROUP", ...), for test messages and logs.
std::string_view AudioCallKindName(AudioCall::Kind kind);

/// Records calls in order and keeps the state a real manager would report (voices, playlist).
///
/// A voice keeps "playing" until its group is stopped or `finishVoices` is called, since nothing
/// here has a duration. Calls that change nothing (pausing a stopped player) are recorded too.
class RecordingAudioManager final : public AudioManager {
public:
    void playSoundGroup(std::string_view group) override;
    void stopSoundGroup(std::string_view group) override;
    bool isSoundGroupPlaying(std::string_view group) const override;
    void restartPlaylist(std::string_view playlist) override;
    void pausePlaylist(std::string_view playlist) override;
    void pausePlaylist() override;
    void unpausePlaylist(std::string_view playlist) override;
    void stopPlaylist() override;
    PlaylistState playlistState() const override { return _state; }
    std::string currentPlaylist() const override { return _playlist; }

    /// Every call since construction or the last `clearCalls`, oldest first.
    const std::vector<AudioCall>& calls() const { return _calls; }

    /// Forgets the recorded calls (and the played-group list); the voices and the player keep their state.
    void clearCalls();

    /// The groups played since the previous take (in order, repeats kept), and forgets them.
    std::vector<std::string> takePlayedGroups();

    /// Ends every voice as if each clip had played to its end.
    void finishVoices() { _voices.clear(); }

    /// How many times the player started its playlist from the first track.
    int restartCount() const { return _restarts; }

private:
    void record(AudioCall::Kind kind, std::string_view name);

    std::vector<AudioCall> _calls;
    std::vector<std::string> _playedSinceTake;
    std::map<std::string, int, std::less<>> _voices;  // live voices per group
    PlaylistState _state = PlaylistState::STOPPED;
    std::string _playlist;
    int _restarts = 0;
};

}  // namespace Platform
