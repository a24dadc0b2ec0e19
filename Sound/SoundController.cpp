// The one owner of the game's sound.
#include "Sound/SoundController.h"

#include "Platform/AudioManager.h"
#include "Save/PlayerOptions.h"

namespace Sound {

static_assert(SoundController::TypeName == "Sound::SoundController",
              "the node made on demand is named after the qualified type name");

namespace {
// Starts null, so PlayMusic, PauseMusic and both static effect calls do nothing until
// SetAudioManager has supplied a manager. The pointer is only borrowed; nothing here deletes it.
Platform::AudioManager* audioManager = nullptr;
}

void SoundController::SetAudioManager(Platform::AudioManager* audio) { audioManager = audio; }

Platform::AudioManager* SoundController::Audio() { return audioManager; }

void SoundController::PlaySound(SoundName name) {
    SoundController* controller = instance();
    if (controller == nullptr || !controller->soundIsOn) return;
    if (audioManager != nullptr) audioManager->playSoundGroup(PlayGroupName(name));
}

void SoundController::StopSound(SoundName name) {
    SoundController* controller = instance();
    if (controller == nullptr || !controller->soundIsOn) return;
    if (audioManager != nullptr) audioManager->stopSoundGroup(StopGroupName(name));
}

void SoundController::SetSoundVolume(bool value) { soundIsOn = value; }

// Goes through PlayMusic even when switching off, because that method reads the new value and
// pauses or resumes accordingly.
void SoundController::SetMusicVolume(bool value) {
    musicIsOn = value;
    PlayMusic();
}

void SoundController::PlayMusic() {
    if (audioManager == nullptr) return;
    if (!musicIsOn) {
        audioManager->pausePlaylist(MainPlayList);
        return;
    }
    // A stopped playlist has no position to resume from and must be restarted; one that is merely
    // paused continues where it was.
    if (audioManager->isPlaylistStopped()) {
        audioManager->restartPlaylist(MainPlayList);
    } else {
        audioManager->unpausePlaylist(MainPlayList);
    }
}

void SoundController::PauseMusic() {
    if (audioManager != nullptr) audioManager->pausePlaylist();
}

// Sets both fields directly so that PlayMusic runs once, after the stored values have replaced the
// defaults.
void SoundController::start() {
    soundIsOn = Save::PlayerOptions::Current().sound;
    musicIsOn = Save::PlayerOptions::Current().music;
    PlayMusic();
}

void SoundController::onEnable() {
    subscribe(Save::PlayerOptions::Changed, this, &SoundController::SettingsChangedHandler);
}

void SoundController::SettingsChangedHandler(const Save::PlayerSettings& settings) {
    // Each switch is compared with the value held, so a change of the sound setting alone does not
    // reach PlayMusic and resume music that PauseMusic had paused.
    if (settings.sound != soundIsOn) SetSoundVolume(settings.sound);
    if (settings.music != musicIsOn) SetMusicVolume(settings.music);
}

}  // namespace Sound
