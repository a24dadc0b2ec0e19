// Binds the menu's settings switches to the player's settings, and keeps the daily reminder to its switch.
#include "UI/VolumeToggleController.h"

#include "Engine/Application.h"
#include "Engine/Random.h"
#include "Save/PlayerOptions.h"
#include "Sound/SoundController.h"
#include "UI/AppInfo.h"
#include "UI/ToggleController.h"

namespace UI {

// Carries settings between the stored record and the switches, in both directions. At the start
// the record sets each switch; after that a click edits a copy of the record and writes it, and
// the change comes back through the `Changed` channel. The handler there compares the reminder
// with `_reminderOn`, the last value it saw, and calls the notification service only when the two
// differ.
VolumeToggleController::VolumeToggleController(Design design)
    : _switches(std::move(design._switches)), _appInfo(design._appInfo),
      _localNotifications(design._localNotifications) {}

void VolumeToggleController::start() {
    const Save::PlayerSettings& settings = Save::PlayerOptions::Current();
    for (const Switch& row : _switches)
        if (row.toggle != nullptr) row.toggle->isOn = settings.*row.setting;
    if (settings.reminder && _localNotifications != nullptr) _localNotifications->initialize();
}

void VolumeToggleController::onEnable() {
    // Taken before subscribing, so the first change heard is compared with the stored value, not
    // the default false.
    _reminderOn = Save::PlayerOptions::Current().reminder;
    subscribe(Save::PlayerOptions::Changed, this, &VolumeToggleController::SettingsChangedHandler);
}

bool VolumeToggleController::ClickSwitch(bool Save::PlayerSettings::*setting) {
    for (const Switch& row : _switches) {
        if (row.setting != setting || row.toggle == nullptr) continue;
        // A copy of the whole record, so the other settings are written back unchanged.
        Save::PlayerSettings next = Save::PlayerOptions::Current();
        // With `isOn` true this writes false; a second click before the animation ends writes
        // false again.
        next.*setting = !row.toggle->isOn;
        const bool kept = Save::PlayerOptions::Write(next);
        // Sounds the requested state, even when the write returned false.
        PlaySound(next.*setting);
        return kept;
    }
    return true;
}

void VolumeToggleController::SettingsChangedHandler(const Save::PlayerSettings& settings) {
    // A music or sound click ends here, leaving the reminder's schedule untouched.
    if (settings.reminder == _reminderOn) return;
    _reminderOn = settings.reminder;
    if (_localNotifications == nullptr) return;
    if (_reminderOn) {
        _localNotifications->initialize();
        ScheduleRepeatLocalNotification();
    } else {
        _localNotifications->cancelAllPending();
    }
}

void VolumeToggleController::PlaySound(bool value) {
    Sound::SoundController::PlaySound(value ? Sound::SoundName::CLICKOPEN : Sound::SoundName::CLICKCLOSE);
}

void VolumeToggleController::ScheduleRepeatLocalNotification() {
    // Clearing first keeps repeated calls from stacking daily reminders.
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
        content.body = _appInfo->Descriptions()[static_cast<std::size_t>(app().random().range(0, count))];
    }
    content.categoryIdentifier = NotificationCategory;
    content.smallIcon = NotificationSmallIcon;
    content.largeIcon = NotificationLargeIcon;
    return content;
}

}  // namespace UI
