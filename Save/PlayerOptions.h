// The one home of the player's settings: loaded once per run, written through one call, announced on one channel.
#pragma once

#include "Events/EventChannel.h"
#include "Save/PlayerSettings.h"

namespace Platform {
class KeyValueStore;
}

namespace Save {

/// The settings of this run. The session loads them from the save store when a run starts; after
/// that the store is only written, never read again: whoever needs a setting takes `Current()` or
/// hears `Changed`.
class PlayerOptions {
public:
    PlayerOptions() = delete;

    /// Raised once by every `Write` that changes anything, with the new settings (already current).
    static inline Events::EventChannel<const PlayerSettings&> Changed{"PlayerOptions.Changed"};

    /// The settings `store` holds, row by row (a missing or unreadable value gives its default; no
    /// store gives every default).
    static PlayerSettings Read(const Platform::KeyValueStore* store);
    /// Makes the save store's settings current, without raising `Changed` (a run's start).
    static void Load();
    /// The settings as loaded and written since.
    static const PlayerSettings& Current();
    /// Makes `next` current: stores each changed row and raises `Changed` once when any changed.
    /// Returns whether every changed row reached lasting storage; when not, the new settings still
    /// hold for the rest of the run (the store has logged why).
    static bool Write(const PlayerSettings& next);
};

}  // namespace Save
