// The game thrown away by a new game from the pause panel, kept in the store so that it can be undone.
#include "Save/AbandonedGame.h"

#include <optional>
#include <string>

#include "Platform/KeyValueStore.h"
#include "Save/DataJson.h"
#include "Save/SaveSystem.h"
#include "Vocabulary/GameState.h"

namespace Save {

namespace {

// Moves a saved record between two store keys. Both directions decode the text first, so a record
// that cannot be read counts as no game. Keeping reads the game in progress and writes it under
// the other key; restoring goes back through SaveSystem, which owns the main key.
constexpr const char* StoredGameKey = "Data1";

std::optional<Data> Read(const char* key) {
    const Platform::KeyValueStore* store = SaveSystem::Store();
    if (store == nullptr) return std::nullopt;
    const std::string text = store->getString(key, "");
    // Empty text means nothing is kept, which is how a restored game is forgotten below.
    if (text.empty()) return std::nullopt;
    return DataJson::Decode(text);
}

}  // namespace

bool AbandonedGame::KeepStoredGame(const char* key) {
    Platform::KeyValueStore* store = SaveSystem::Store();
    std::optional<Data> game = Read(StoredGameKey);
    // A game without a grid, or one already over, leaves whatever is kept under `key` untouched.
    if (store == nullptr || !game || game->diceMatrix == nullptr || game->gameState == Game::State::GAMEOVER)
        return false;
    game->gameState = Game::State::PLAY;
    return store->setString(key, DataJson::Encode(*game));
}

bool AbandonedGame::IsKept(const char* key) { return Read(key).has_value(); }

bool AbandonedGame::RestoreAsStoredGame(const char* key) {
    Platform::KeyValueStore* store = SaveSystem::Store();
    const std::optional<Data> game = Read(key);
    if (store == nullptr || !game) return false;
    // The save comes before the clearing, so a failed write leaves the kept copy for another try.
    if (!SaveSystem::SaveData(*game)) return false;
    store->setString(key, "");
    return true;
}

}  // namespace Save
