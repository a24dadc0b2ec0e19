// The audio service the game plays through: named sound groups and one playlist player.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// What the single playlist player is doing.
enum class PlaylistState {
    STOPPED,  ///< never played, or stopped: nothing to resume
    PLAYING,
    PAUSED,  ///< holds its track and position; `unpausePlaylist` continues from there
};

/// Plays the game's sound effects by group name and its music through one playlist player.
///
/// A sound group is a named set of clips; playing it starts one new voice (several voices of the
/// same group may overlap). The player holds at most one current playlist at a time. Names the
/// implementation does not know are ignored without a report: the game never checks them. All
/// calls come from the engine's main thread. Implementations: OpenAL with synthesised sounds on
/// desktop and web, `RecordingAudioManager` for tests and the headless simulator.
class AudioManager {
public:
    virtual ~AudioManager() = default;

    /// Starts one voice of `group` at full volume with no delay; "" or an unknown group plays nothing.
    virtual void playSoundGroup(std::string_view group) = 0;

    /// Stops every playing voice of `group`; "" or an unknown group stops nothing.
    virtual void stopSoundGroup(std::string_view group) = 0;

    /// True while at least one voice of `group` is still sounding.
    virtual bool isSoundGroupPlaying(std::string_view group) const = 0;

    /// Makes `playlist` current and plays it from its first track, whatever the player was doing.
    virtual void restartPlaylist(std::string_view playlist) = 0;

    /// Pauses the player if `playlist` is the current one and it is playing; otherwise nothing.
    virtual void pausePlaylist(std::string_view playlist) = 0;

    /// Pauses the player's current playlist if it is playing; otherwise nothing.
    virtual void pausePlaylist() = 0;

    /// Continues `playlist` where it was paused if it is the current one; a playing or stopped
    /// player, or another playlist, is left as it is.
    virtual void unpausePlaylist(std::string_view playlist) = 0;

    /// Stops the player; the next start must be `restartPlaylist`.
    virtual void stopPlaylist() = 0;

    /// The player's state.
    virtual PlaylistState playlistState() const = 0;

    /// The current playlist's name ("" before the first `restartPlaylist`); kept while stopped.
    virtual std::string currentPlaylist() const = 0;

    /// True when the player is stopped (it has never played, or has been stopped).
    bool isPlaylistStopped() const { return playlistState() == PlaylistState::STOPPED; }
};

}  // namespace Platform
