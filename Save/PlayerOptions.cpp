// The one home of the player's settings: loaded once per run, written through one call, announced on one channel.
#include "Save/PlayerOptions.h"

#include "Engine/Log.h"
#include "Platform/KeyValueStore.h"
#include "Save/SaveSystem.h"

namespace Save {

namespace {

PlayerSettings current;
// Without a store no change lasts; saying so once a run is enough to find the missing wiring.
bool droppedWriteReported = false;

}  // namespace

PlayerSettings PlayerOptions::Read(const Platform::KeyValueStore* store) {
    PlayerSettings settings;
    if (store == nullptr) return settings;
    for (const SettingRow& row : SettingRows) settings.*row.field = store->getBool(row.key, settings.*row.field);
    return settings;
}

void PlayerOptions::Load() {
    const Platform::KeyValueStore* store = SaveSystem::Store();
    current = PlayerSettings{};
    // The facade's own switches are read through its operations (the same keys and defaults).
    if (store != nullptr)
        for (const SettingRow& row : SettingRows)
            current.*row.field = row.load != nullptr ? row.load() : store->getBool(row.key, current.*row.field);
    droppedWriteReported = false;
}

const PlayerSettings& PlayerOptions::Current() { return current; }

bool PlayerOptions::Write(const PlayerSettings& next) {
    if (next == current) return true;
    Platform::KeyValueStore* store = SaveSystem::Store();
    bool kept = store != nullptr;
    if (!kept && !droppedWriteReported) {
        droppedWriteReported = true;
        Engine::Log::error("No save store is set: the changed settings hold for this run only.");
    }
    for (const SettingRow& row : SettingRows) {
        if (next.*row.field == current.*row.field || store == nullptr) continue;
        const bool rowKept = row.save != nullptr ? row.save(next.*row.field) : store->setBool(row.key, next.*row.field);
        kept = rowKept && kept;
    }
    current = next;
    Changed.raise(current);
    return kept;
}

}  // namespace Save
