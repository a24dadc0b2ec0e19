// The audio manager the game talks to while the sound device is still being opened.
#pragma once

#include <string>
#include <string_view>

#include "Platform/AudioManager.h"

namespace Platform {

/// Stands in for the real audio manager from the first frame on, so that opening the sound device (which
/// can take a while on a desktop's sound server, and in a browser waits for the first touch) never
/// delays the first picture. Until `attach`, effects
/// play nothing (no device could sound them) and the playlist's state is kept as a player would keep it;
/// `attach` hands that state to the real manager (a playlist that was started starts there) and from then
/// on every call goes straight through.
class LateAudio final : public AudioManager {
public:
    /// Sends every call to `audio` from now on, after giving it the playlist's state so far.
    void attach(AudioManager* audio);
    bool isAttached() const { return _audio != nullptr; }

    void playSoundGroup(std::string_view group) override;
    void stopSoundGroup(std::string_view group) override;
    bool isSoundGroupPlaying(std::string_view group) const override;
    void restartPlaylist(std::string_view playlist) override;
    void pausePlaylist(std::string_view playlist) override;
    void pausePlaylist() override;
    void unpausePlaylist(std::string_view playlist) override;
    void stopPlaylist() override;
    PlaylistState playlistState() const override;
    std::string currentPlaylist() const override;

private:
    AudioManager* _audio = nullptr;
    PlaylistState _state = PlaylistState::STOPPED;
    std::string _playlist;
};

}  // namespace Platform
