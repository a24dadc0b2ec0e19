// The player's settings as one value, and the table of the keys each one is stored under.
#pragma once

#include "Save/SaveSystem.h"

namespace Save {

/// Every setting the player chooses in the menu; a fresh install starts with these values.
struct PlayerSettings {
    bool music = true;
    bool sound = true;
    bool reminder = true;
    bool reduceMotion = false;
    bool largerText = false;

    bool operator==(const PlayerSettings&) const = default;
};

/// One stored setting: the field it fills and the key it is kept under. A missing value, or one of
/// another type, reads as the field's value in a fresh `PlayerSettings`. The oldest three are the
/// save facade's own keys and go through its operations (`load`, `save`); the others have none.
struct SettingRow {
    bool PlayerSettings::*field;
    const char* key;
    bool (*load)() = nullptr;
    bool (*save)(bool) = nullptr;
};

/// Every stored setting. A new setting is one field above and one row here; the keys are the ones
/// players' stores already hold, so they never change.
inline constexpr SettingRow SettingRows[] = {
    {&PlayerSettings::music, SaveSystem::MusicVolKey, &SaveSystem::LoadMusicVolume, &SaveSystem::SaveMusicVolume},
    {&PlayerSettings::sound, SaveSystem::SoundVolKey, &SaveSystem::LoadSoundVolume, &SaveSystem::SaveSoundVolume},
    {&PlayerSettings::reminder, SaveSystem::NotifyKey, &SaveSystem::LoadNotifyState, &SaveSystem::SaveNotifyState},
    {&PlayerSettings::reduceMotion, "ReduceMotion"},
    {&PlayerSettings::largerText, "LargerText"},
};

}  // namespace Save
