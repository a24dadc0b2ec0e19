// Ties the music, sound and reminder switches to the stored settings, the sound controller and the daily reminder.
#include "UI/VolumeToggleController.h"

#include "Engine/Application.h"
#include "Engine/Random.h"
#include "Save/SaveSystem.h"
#include "Sound/SoundController.h"
#include "UI/AppInfo.h"
#include "UI/ToggleController.h"

namespace UI {

// Loads the three stored settings into their switches, then on each click stores the new state,
// applies it and plays a click sound. The handlers never write isOn; they take its opposite as the
// new value and leave the flip to the switch's own animation. A second click while the animation
// runs therefore computes and stores the same value again instead of undoing the first. A switch
// missing from the design is skipped.
VolumeToggleController::VolumeToggleController(Design design)
    : _musicToggle(design._musicToggle), _soundToggle(design._soundToggle), _notifyToggle(design._notifyToggle),
      _appInfo(design._appInfo), _localNotifications(design._localNotifications) {}

void VolumeToggleController::start() {
    if (_musicToggle != nullptr) _musicToggle->isOn = Save::SaveSystem::LoadMusicVolume();
    if (_soundToggle != nullptr) _soundToggle->isOn = Save::SaveSystem::LoadSoundVolume();
    if (_notifyToggle != nullptr) _notifyToggle->isOn = Save::SaveSystem::LoadNotifyState();
    // Only readies the service; the reminder itself is scheduled when the switch is clicked on.
    if (_notifyToggle != nullptr && _notifyToggle->isOn && _localNotifications != nullptr) {
        _localNotifications->initialize();
    }
}

void VolumeToggleController::ClickMusicVolumeButton() {
    if (_musicToggle == nullptr) return;
    const bool value = !_musicToggle->isOn;
    Save::SaveSystem::SaveMusicVolume(value);
    // The setting is saved even when no sound controller exists to apply it.
    if (auto* sound = Sound::SoundController::instance()) sound->SetMusicVolume(value);
    PlaySound(value);
}

void VolumeToggleController::ClickSoundVolumeButton() {
    if (_soundToggle == nullptr) return;
    const bool value = !_soundToggle->isOn;
    Save::SaveSystem::SaveSoundVolume(value);
    if (auto* sound = Sound::SoundController::instance()) sound->SetSoundVolume(value);
    PlaySound(value);
}

void VolumeToggleController::ClickNotifyStateButton() {
    if (_notifyToggle == nullptr) return;
    const bool wasOn = _notifyToggle->isOn;
    Save::SaveSystem::SaveNotifyState(!wasOn);
    PlaySound(!wasOn);
    // Without a notification service the click still saves the state and plays its sound.
    if (_localNotifications == nullptr) return;
    if (wasOn) {
        _localNotifications->cancelAllPending();
    } else {
        // start initialises the service only if the reminder was stored as on, so turning it on
        // here has to do so before scheduling.
        _localNotifications->initialize();
        ScheduleRepeatLocalNotification();
    }
}

void VolumeToggleController::PlaySound(bool value) {
    Sound::SoundController::PlaySound(value ? Sound::SoundName::CLICKOPEN : Sound::SoundName::CLICKCLOSE);
}

void VolumeToggleController::ScheduleRepeatLocalNotification() {
    // Clears earlier reminders first, so that turning the switch on again leaves one daily
    // reminder, not several. The caller has already checked _localNotifications for null.
    _localNotifications->cancelAllPending();
    _localNotifications->schedule(Platform::NotificationDelay{12, 0, 0}, PrepareNotificationContent(),
                                  Platform::RepeatInterval::EVERY_DAY);
}

Platform::NotificationContent VolumeToggleController::PrepareNotificationContent() {
    Platform::NotificationContent content;
    content.title = NotificationTitle;
    content.subtitle = "";
    // Design data promises at least one text; with none the reminder still comes, with an empty body.
    if (_appInfo != nullptr && !_appInfo->Descriptions().empty()) {
        const int count = static_cast<int>(_appInfo->Descriptions().size());
        // The index must stay below count: three texts allow 0 to 2. The text is picked once per
        // scheduling, when the content is built.
        content.body = _appInfo->Descriptions()[static_cast<std::size_t>(app().random().range(0, count))];
    }
    content.categoryIdentifier = NotificationCategory;
    content.smallIcon = NotificationSmallIcon;
    content.largeIcon = NotificationLargeIcon;
    return content;
}

}  // namespace UI
