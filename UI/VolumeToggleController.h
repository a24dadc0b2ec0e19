// Ties the music, sound and reminder switches to the stored settings, the sound controller and the daily reminder.
#pragma once

#include "Engine/Component.h"
#include "Platform/LocalNotifications.h"

namespace UI {

class AppInfo;
class ToggleController;

/// The settings' three switch actions. Each click stores and applies the new state at once (the
/// opposite of the switch's `isOn`, which flips only when its animation ends).
class VolumeToggleController : public Engine::Component {
public:
    struct Design {
        ToggleController* _musicToggle = nullptr;
        ToggleController* _soundToggle = nullptr;
        ToggleController* _notifyToggle = nullptr;
        AppInfo* _appInfo = nullptr;
        Platform::LocalNotifications* _localNotifications = nullptr;  ///< none: the reminder is only stored
    };

    /// The reminder's fixed texts and icon names.
    static constexpr const char* NotificationTitle = "Pipfold";
    static constexpr const char* NotificationCategory = "notification.usercategory.everyone";
    static constexpr const char* NotificationSmallIcon = "YOUR_CUSTOM_SMALL_ICON";
    static constexpr const char* NotificationLargeIcon = "YOUR_CUSTOM_LARGE_ICON";

    explicit VolumeToggleController(Design design);

    /// Gives the switches the stored settings (before they take their look) and readies the reminder service.
    void start() override;

    void ClickMusicVolumeButton();
    void ClickSoundVolumeButton();
    void ClickNotifyStateButton();

private:
    void PlaySound(bool value);
    void ScheduleRepeatLocalNotification();
    Platform::NotificationContent PrepareNotificationContent();

    ToggleController* _musicToggle;
    ToggleController* _soundToggle;
    ToggleController* _notifyToggle;
    AppInfo* _appInfo;
    Platform::LocalNotifications* _localNotifications;
};

}  // namespace UI
