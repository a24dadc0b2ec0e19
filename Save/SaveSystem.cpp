// The facade over the key-value store: fixed keys, their types and their defaults.
#include "Save/SaveSystem.h"

#include <string>

#include "Engine/Log.h"
#include "Platform/KeyValueStore.h"
#include "Save/DataJson.h"

namespace Save {

namespace {

constexpr const char* DataKey = "Data1";
constexpr const char* BestScoreKey = "BestScore";
constexpr const char* SceneKey = "Scene";
constexpr const char* FirstModeKey = "FirstMode";

Platform::KeyValueStore* store = nullptr;
// Without a store every write is lost; saying so once is enough to find the missing wiring.
bool droppedWriteReported = false;
bool negativeBestScoreReported = false;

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
}

Platform::KeyValueStore* SaveSystem::Store() { return store; }

bool SaveSystem::SaveData(const Data& data) {
    auto* target = storeForWrite(DataKey);
    return target && target->setString(DataKey, DataJson::Encode(data));
}

Data SaveSystem::LoadData() {
    if (!store || !store->has(DataKey)) return Data{};
    std::string why;
    if (auto data = DataJson::Decode(store->getString(DataKey, ""), &why)) return *data;
    const bool kept = SetAsideData();
    Engine::Log::warning(std::string("The saved game under \"") + DataKey + "\" cannot be read (" + why + "); " +
                         (kept ? std::string("it is kept under \"") + UnusableDataKey + "\" and " : "") +
                         "a new game starts.");
    return Data{};
}

bool SaveSystem::SetAsideData() {
    if (!store || !store->has(DataKey)) return false;
    for (const Platform::StoredEntry& entry : store->entries())
        if (entry.key == DataKey) return store->setString(UnusableDataKey, Platform::storedValueText(entry.value));
    return false;
}

bool SaveSystem::SaveBestScore(int bestScore) {
    auto* target = storeForWrite(BestScoreKey);
    return target && target->setInt(BestScoreKey, bestScore);
}

int SaveSystem::LoadBestScore() {
    const int bestScore = store ? store->getInt(BestScoreKey, 0) : 0;
    if (bestScore >= 0) return bestScore;
    // No game scores below 0; several scenes read the best score, one line says it once.
    if (!negativeBestScoreReported) {
        negativeBestScoreReported = true;
        Engine::Log::warning("The stored best score " + std::to_string(bestScore) +
                             " is negative; it counts as 0 until a game beats it.");
    }
    return 0;
}

bool SaveSystem::SaveActiveScene(int sceneIndex) {
    auto* target = storeForWrite(SceneKey);
    return target && target->setInt(SceneKey, sceneIndex);
}

int SaveSystem::LoadLastScene() { return store ? store->getInt(SceneKey, 2) : 2; }

bool SaveSystem::SaveFirstMode(bool value) {
    auto* target = storeForWrite(FirstModeKey);
    return target && target->setBool(FirstModeKey, value);
}

bool SaveSystem::IsFirstMode() { return store ? store->getBool(FirstModeKey, true) : true; }

}  // namespace Save
