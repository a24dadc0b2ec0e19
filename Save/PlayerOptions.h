// The player's comfort switches: less motion and larger text, kept in the save store beside the sound switches.
#pragma once

namespace Save {

/// The stored comfort switches; both default to off.
class PlayerOptions {
public:
    static constexpr const char* ReduceMotionKey = "ReduceMotion";
    static constexpr const char* LargerTextKey = "LargerText";

    static bool LoadReduceMotion();
    static void SaveReduceMotion(bool on);
    static bool LoadLargerText();
    static void SaveLargerText(bool on);
};

}  // namespace Save
