// The game thrown away by a new game from the pause panel, kept in the store so that it can be undone.
#pragma once

namespace Save {

/// One kept game under its own key, beside the game in progress ("Data1"); a later abandoned game
/// replaces it, and an undo puts it back as the game in progress.
class AbandonedGame {
public:
    static constexpr const char* Key = "AbandonedGame";

    /// Copies the stored game in progress under `Key`, in play (it was abandoned from the pause
    /// panel, which an undo does not reopen); false when no usable game is stored.
    static bool KeepStoredGame();
    /// Whether a game is kept.
    static bool IsKept();
    /// Stores the kept game as the game in progress and forgets it; false when none is kept.
    static bool RestoreAsStoredGame();
};

}  // namespace Save
