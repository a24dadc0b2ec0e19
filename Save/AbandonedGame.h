// The game thrown away by a new game from the pause panel, kept in the store so that it can be undone.
#pragma once

namespace Save {

/// One kept game under its own key, beside the game in progress ("Data1"); a later abandoned game
/// replaces it, and an undo puts it back as the game in progress.
class AbandonedGame {
public:
    static constexpr const char* Key = "AbandonedGame";
    /// Where the game in progress waits while "How to play" replays the tutorial over it.
    static constexpr const char* BeforeTutorialKey = "GameBeforeTutorial";

    /// Copies the stored game in progress under `key`, in play (it was abandoned from the pause
    /// panel, which an undo does not reopen); false when no game that is still on is stored.
    static bool KeepStoredGame(const char* key = Key);
    /// Whether a game is kept under `key`.
    static bool IsKept(const char* key = Key);
    /// Stores the game kept under `key` as the game in progress and forgets it; false when none is kept.
    static bool RestoreAsStoredGame(const char* key = Key);
};

}  // namespace Save
