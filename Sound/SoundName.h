// The game's sound effects and the audio-manager sound groups that play and stop them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Sound {

/// Every sound effect the game plays, by role.
enum class SoundName : std::int32_t {
    CLICKOPEN = 0,
    CLICKCLOSE = 1,
    INSERT = 2,
    MERGE = 3,
    PLAY = 4,
    RETURN = 5,
    DICEUP = 6,
    GAMEOVER = 7,
    BESTSCORE = 8,
    ROTATE = 9,
    SHOCK = 10,
    CHANGE = 11,
    UNLOCK = 12,
    INCREASESCORE = 13,
};

/// The number of enumerators (values 0 to SoundNameCount - 1).
inline constexpr std::int32_t SoundNameCount = 14;

/// The sound-group name of each enumerator, indexed by its value.
inline constexpr std::array<std::string_view, SoundNameCount> SoundGroupNames = {
    "ClickOpen", "ClickClose", "InsertDice", "Pipfold", "PlayDice",   "ReturnFirstPos", "DiceUp",
    "GameOver",  "BestScore",  "Rotate",     "Shock",   "ChangeDice", "Unlock",         "IncreaseScore",
};

/// The group that `name` plays; "" (nothing plays) for a value outside the enumeration.
constexpr std::string_view PlayGroupName(SoundName name) {
    const auto index = static_cast<std::int32_t>(name);
    if (index < 0 || index >= SoundNameCount) return "";
    return SoundGroupNames[static_cast<std::size_t>(index)];
}

/// The group that stopping `name` stops; "" (nothing stops) for a value outside the enumeration.
///
/// No caller stops the click and exchange sounds; stopping them stops their own group, as for every
/// other effect, so that a future caller gets the obvious result.
constexpr std::string_view StopGroupName(SoundName name) { return PlayGroupName(name); }

}  // namespace Sound
