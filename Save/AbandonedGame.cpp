// The game thrown away by a new game from the pause panel, kept in the store so that it can be undone.
#include "Save/AbandonedGame.h"

#include <optional>
#include <string>

#include "Game/GameState.h"
#include "Platform/KeyValueStore.h"
#include "Save/DataJson.h"
#include "Save/SaveSystem.h"

namespace Save {

namespace {

constexpr const char* StoredGameKey = "Data1";

std::optional<Data> Read(const char* key) {
    const Platform::KeyValueStore* store = SaveSystem::Store();
    if (store == nullptr) return std::nullopt;
    const std::string text = store->getString(key, "");
    if (text.empty()) return std::nullopt;
    return DataJson::Decode(text);
}

}  // namespace

bool AbandonedGame::KeepStoredGame() {
    Platform::KeyValueStore* store = SaveSystem::Store();
    std::optional<Data> game = Read(StoredGameKey);
    if (store == nullptr || !game || game->diceMatrix == nullptr) return false;
    game->gameState = Game::State::PLAY;
    return store->setString(Key, DataJson::Encode(*game));
}

bool AbandonedGame::IsKept() { return Read(Key).has_value(); }

bool AbandonedGame::RestoreAsStoredGame() {
    Platform::KeyValueStore* store = SaveSystem::Store();
    const std::optional<Data> game = Read(Key);
    if (store == nullptr || !game) return false;
    if (!SaveSystem::SaveData(*game)) return false;
    store->setString(Key, "");
    return true;
}

}  // namespace Save
