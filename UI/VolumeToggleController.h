// Binds the menu's settings switches to the player's settings, and keeps the daily reminder to its switch.
#pragma once

#include <vector>

#include "Engine/Component.h"
#include "Platform/LocalNotifications.h"
#include "Save/PlayerSettings.h"

namespace UI {

class AppInfo;
class ToggleController;

/// The one component behind the settings switches. Each switch is a row: the switch and the setting
/// it shows. A click writes the opposite of the switch's `isOn` (which flips only when its animation
/// ends) through `Save::PlayerOptions::Write`, so everyone who follows that setting hears it, and
/// sounds the click. The reminder's schedule follows the reminder setting.
class VolumeToggleController : public Engine::Component {
public:
    /// One switch and the setting it shows and changes.
    struct Switch {
        ToggleController* toggle = nullptr;
        bool Save::PlayerSettings::*setting = nullptr;
    };

    struct Design {
        std::vector<Switch> _switches;  ///< every switch, top to bottom
        AppInfo* _appInfo = nullptr;
        Platform::LocalNotifications* _localNotifications = nullptr;  ///< none: the reminder is only stored
    };

    /// The reminder's fixed texts and icon names.
    static constexpr const char* NotificationTitle = "Pipfold";
    static constexpr const char* NotificationCategory = "notification.usercategory.everyone";
    static constexpr const char* NotificationSmallIcon = "YOUR_CUSTOM_SMALL_ICON";
    static constexpr const char* NotificationLargeIcon = "YOUR_CUSTOM_LARGE_ICON";

    explicit VolumeToggleController(Design design);

    /// Gives the switches the current settings (before they take their look) and readies the
    /// reminder service when the reminder is on.
    void start() override;
    /// Hears the settings change while it is enabled.
    void onEnable() override;

    /// The click on the switch of `setting`: writes the new state and sounds it; false when the new
    /// state could not be made lasting (it still holds for this run). Nothing for a setting with no switch.
    bool ClickSwitch(bool Save::PlayerSettings::*setting);
    /// The clicks on the music, sound and reminder switches.
    void ClickMusicVolumeButton() { ClickSwitch(&Save::PlayerSettings::music); }
    void ClickSoundVolumeButton() { ClickSwitch(&Save::PlayerSettings::sound); }
    void ClickNotifyStateButton() { ClickSwitch(&Save::PlayerSettings::reminder); }

    /// Schedules the daily reminder when it was turned on, cancels it when it was turned off.
    void SettingsChangedHandler(const Save::PlayerSettings& settings);

private:
    void PlaySound(bool value);
    void ScheduleRepeatLocalNotification();
    Platform::NotificationContent PrepareNotificationContent();

    std::vector<Switch> _switches;
    AppInfo* _appInfo;
    Platform::LocalNotifications* _localNotifications;
    bool _reminderOn = false;
};

}  // namespace UI
