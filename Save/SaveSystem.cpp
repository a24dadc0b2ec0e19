// The facade over the key-value store: fixed keys, their types and their defaults.
#include "Save/SaveSystem.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Engine/Log.h"
#include "Platform/KeyValueStore.h"
#include "Save/DataJson.h"
#include "Save/PlayerSettings.h"
#include "Save/UnusableValues.h"

namespace Save {

namespace {

constexpr const char* DataKey = "Data1";
constexpr const char* BestScoreKey = "BestScore";
constexpr const char* SceneKey = "Scene";
constexpr const char* FirstModeKey = "FirstMode";

// Not owned: whoever sets the store must keep it alive until another one or null is set.
Platform::KeyValueStore* store = nullptr;
// Without a store every write is lost; saying so once is enough to find the missing wiring.
bool droppedWriteReported = false;
bool negativeBestScoreReported = false;

// Gives null when there is no store, so callers test the result before writing. The message names
// only the first key that was lost.
Platform::KeyValueStore* storeForWrite(const char* key) {
    if (!store && !droppedWriteReported) {
        droppedWriteReported = true;
        Engine::Log::error(std::string("No save store is set: \"") + key +
                           "\" and every later save of this run will not be kept.");
    }
    return store;
}

}  // namespace

void SaveSystem::SetStore(Platform::KeyValueStore* newStore) {
    store = newStore;
    droppedWriteReported = false;
    negativeBestScoreReported = false;
    KeepAsideWhatCannotBeRead();
}

Platform::KeyValueStore* SaveSystem::Store() { return store; }

bool SaveSystem::SaveData(const Data& data) {
    auto* target = storeForWrite(DataKey);
    return target && target->setString(DataKey, DataJson::Encode(data));
}

Data SaveSystem::LoadData() {
    // No saved game is an ordinary start: the default record comes back and nothing is logged.
    if (!store || !store->has(DataKey)) return Data{};
    std::string why;
    if (auto data = DataJson::Decode(store->getString(DataKey, ""), &why)) return *data;
    // Done before returning, since the new game's first save goes to the same key. The result
    // decides whether the message may say that a copy exists.
    const bool kept = SetAsideData();
    Engine::Log::warning(std::string("The saved game under \"") + DataKey + "\" cannot be read (" + why + "); " +
                         (kept ? std::string("it is kept under \"") + UnusableDataKey + "\" and " : "") +
                         "a new game starts.");
    return Data{};
}

bool SaveSystem::SetAsideData() {
    if (!store || !store->has(DataKey)) return false;
    for (const Platform::StoredEntry& entry : store->entries())
        if (entry.key == DataKey) return UnusableValues::Keep(*store, DataKey, Platform::storedValueText(entry.value));
    return false;
}

namespace {

// The keys of this facade, the type each holds (the record is JSON text) and what the game reads
// when a key holds another type.
enum class Kind { INT, BOOL, STRING };
struct OwnKey {
    const char* key;
    Kind kind;
    const char* what;
    int byDefault;
};
constexpr OwnKey OwnKeys[] = {
    {DataKey, Kind::STRING, "a saved game", 0},
    {BestScoreKey, Kind::INT, "a whole number", 0},
    {SceneKey, Kind::INT, "a whole number", 2},
    {FirstModeKey, Kind::BOOL, "on or off", 1},
};

// The player's settings are kept in the same store, each a switch (Save/PlayerSettings.h).
std::optional<OwnKey> OwnKeyNamed(std::string_view key) {
    for (const OwnKey& own : OwnKeys)
        if (key == own.key) return own;
    for (const SettingRow& row : SettingRows)
        if (key == row.key) return OwnKey{row.key, Kind::BOOL, "on or off", PlayerSettings{}.*row.field ? 1 : 0};
    return std::nullopt;
}

bool HoldsKind(const Platform::StoredValue& value, Kind kind) {
    switch (kind) {
        case Kind::INT: return std::holds_alternative<int>(value);
        case Kind::BOOL: return std::holds_alternative<bool>(value);
        case Kind::STRING: return std::holds_alternative<std::string>(value);
    }
    return false;
}

void KeepAside(const OwnKey& own, const std::string& text, const std::string& found) {
    const bool kept = UnusableValues::Keep(*store, own.key, text);
    Engine::Log::warning(std::string("The saved value under \"") + own.key + "\" is not " + own.what + " (" + found +
                         "); " + (kept ? "it is kept under \"" + UnusableValues::KeyFor(own.key, 1) + "\" and " : "") +
                         "the game goes on without it.");
}

}  // namespace

void SaveSystem::KeepAsideWhatCannotBeRead() {
    if (!store) return;
    // Left where they are, the game's next write of the key would replace them unseen. The store has
    // already said which keys it could not read; the copies are kept without a second line.
    for (const Platform::StoredEntry& entry : store->unreadableEntries())
        if (OwnKeyNamed(entry.key)) UnusableValues::Keep(*store, entry.key, Platform::storedValueText(entry.value));
    for (const Platform::StoredEntry& entry : store->entries()) {
        const std::optional<OwnKey> own = OwnKeyNamed(entry.key);
        // A record of the wrong type is set aside when the game reads it (`LoadData`).
        if (!own || own->kind == Kind::STRING || HoldsKind(entry.value, own->kind)) continue;
        const std::string text = Platform::storedValueText(entry.value);
        KeepAside(*own, text, "it holds \"" + text.substr(0, 40) + "\"");
        // Written over with what the game now reads there, so that the next start does not keep it again.
        if (own->kind == Kind::INT) store->setInt(own->key, own->byDefault);
        if (own->kind == Kind::BOOL) store->setBool(own->key, own->byDefault != 0);
    }
}

bool SaveSystem::SaveBestScore(int bestScore) {
    auto* target = storeForWrite(BestScoreKey);
    return target && target->setInt(BestScoreKey, bestScore);
}

int SaveSystem::LoadBestScore() {
    const int bestScore = store ? store->getInt(BestScoreKey, 0) : 0;
    // The negative number stays in the store; only the value handed out becomes 0.
    if (bestScore >= 0) return bestScore;
    // No game scores below 0; several scenes read the best score, one line says it once.
    if (!negativeBestScoreReported) {
        negativeBestScoreReported = true;
        Engine::Log::warning("The stored best score " + std::to_string(bestScore) +
                             " is negative; it counts as 0 until a game beats it.");
    }
    return 0;
}

// The volume is a switch, on or off, rather than a level.
bool SaveSystem::SaveMusicVolume(bool volume) {
    auto* target = storeForWrite(MusicVolKey);
    return target && target->setBool(MusicVolKey, volume);
}

bool SaveSystem::LoadMusicVolume() { return store ? store->getBool(MusicVolKey, true) : true; }

bool SaveSystem::SaveSoundVolume(bool volume) {
    auto* target = storeForWrite(SoundVolKey);
    return target && target->setBool(SoundVolKey, volume);
}

bool SaveSystem::LoadSoundVolume() { return store ? store->getBool(SoundVolKey, true) : true; }

bool SaveSystem::SaveNotifyState(bool state) {
    auto* target = storeForWrite(NotifyKey);
    return target && target->setBool(NotifyKey, state);
}

bool SaveSystem::LoadNotifyState() { return store ? store->getBool(NotifyKey, true) : true; }

bool SaveSystem::SaveActiveScene(int sceneIndex) {
    auto* target = storeForWrite(SceneKey);
    return target && target->setInt(SceneKey, sceneIndex);
}

// Scene index 2 is the answer until a scene has been saved.
int SaveSystem::LoadLastScene() { return store ? store->getInt(SceneKey, 2) : 2; }

bool SaveSystem::SaveFirstMode(bool value) {
    auto* target = storeForWrite(FirstModeKey);
    return target && target->setBool(FirstModeKey, value);
}

// True until SaveFirstMode stores false, so a fresh store counts as the first time.
bool SaveSystem::IsFirstMode() { return store ? store->getBool(FirstModeKey, true) : true; }

}  // namespace Save
