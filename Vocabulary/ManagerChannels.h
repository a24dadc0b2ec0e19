// The managers' announcements that the board, the dice, the score and the panels hear.
#pragma once

#include "Events/EventChannel.h"
#include "Vocabulary/Data.h"

namespace Game {

/// Owner of `BaseManager`'s channel below the folders that hear it; `BaseManager` re-exports it as
/// `BaseManager::DataLoaded`, so hearers keep one channel.
struct BaseManagerChannels {
    /// A game record was loaded; raised before the game state is set from it, so hearers still see
    /// the previous state.
    static inline Events::EventChannel<Save::Data> DataLoaded{"BaseManager.DataLoaded"};
};

/// Owner of `Manager`'s channel below the folders that hear it; re-exported as `Manager::GameClearStarted`.
struct ManagerChannels {
    /// The player asked for a new game: the board is to be cleared.
    static inline Events::EventChannel<> GameClearStarted{"Manager.GameClearStarted"};
};

}  // namespace Game
