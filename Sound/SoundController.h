// The one owner of the game's sound: the effect and music switches, effects by name, the playlist.
#pragma once

#include <string_view>

#include "Save/PlayerSettings.h"
#include "Sound/Singleton.h"
#include "Sound/SoundName.h"

namespace Platform {
class AudioManager;
}

namespace Sound {

/// Plays and stops the effects of `SoundName` and drives the background playlist, honouring the
/// player's two switches. Game code calls the static `PlaySound` / `StopSound` from anywhere.
class SoundController : public Singleton<SoundController> {
public:
    /// The playlist of the background music.
    static constexpr std::string_view MainPlayList = "MainPlayList";

    /// Sets the audio manager every controller plays through (the frontend's, for the life of the
    /// process); null unsets it, and then nothing is played or stopped.
    static void SetAudioManager(Platform::AudioManager* audio);
    /// The audio manager set last, or null.
    static Platform::AudioManager* Audio();

    /// Plays the group of `name` on the instance (made if none exists) unless sound effects are off.
    static void PlaySound(SoundName name);
    /// Stops every voice of the group of `name` unless sound effects are off.
    static void StopSound(SoundName name);

    /// Turns sound effects on or off; sounds already playing go on (the caller stores the setting).
    void SetSoundVolume(bool value);
    /// Turns music on or off and applies it at once with `PlayMusic`.
    void SetMusicVolume(bool value);
    /// Applies the music switch: off pauses the playlist; on starts it from its first track when the
    /// player is stopped, and otherwise resumes it (a playing playlist keeps playing).
    void PlayMusic();
    /// Pauses the playlist whatever the switch (before an advert); `PlayMusic` undoes it.
    void PauseMusic();

    /// Whether sound effects are on.
    bool IsSoundOn() const { return soundIsOn; }
    /// Whether music is on.
    bool IsMusicOn() const { return musicIsOn; }

    /// Takes both switches from the player's settings, then applies the music switch.
    void start() override;
    /// Follows the settings as they change.
    void onEnable() override;
    /// Applies a changed music or sound switch.
    void SettingsChangedHandler(const Save::PlayerSettings& settings);

private:
    // Both start on, so a controller made on demand plays until its start reads the stored settings.
    bool soundIsOn = true;
    bool musicIsOn = true;
};

}  // namespace Sound
