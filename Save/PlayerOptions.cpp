// The player's comfort switches: less motion and larger text, kept in the save store beside the sound switches.
#include "Save/PlayerOptions.h"

#include "Platform/KeyValueStore.h"
#include "Save/SaveSystem.h"

namespace Save {

namespace {

bool Load(const char* key) {
    const Platform::KeyValueStore* store = SaveSystem::Store();
    return store != nullptr && store->getBool(key, false);
}

void Store(const char* key, bool on) {
    if (Platform::KeyValueStore* store = SaveSystem::Store()) store->setBool(key, on);
}

}  // namespace

bool PlayerOptions::LoadReduceMotion() { return Load(ReduceMotionKey); }
void PlayerOptions::SaveReduceMotion(bool on) { Store(ReduceMotionKey, on); }
bool PlayerOptions::LoadLargerText() { return Load(LargerTextKey); }
void PlayerOptions::SaveLargerText(bool on) { Store(LargerTextKey, on); }

}  // namespace Save
