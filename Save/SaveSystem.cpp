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
constexpr const char* MusicVolKey = "MusicVol";
constexpr const char* SoundVolKey = "SoundVol";
constexpr const char* NotifyKey = "Notify";
constexpr const char* SceneKey = "Scene";
constexpr const char* FirstModeKey = "FirstMode";

Platform::KeyValueStore* store = nullptr;
// Without a store every write is lost; saying so once is enough to find the missing wiring.
bool droppedWriteReported = false;
bool negativeBestScoreReported = false;

Platform::KeyValueStore* storeForWrite(const char* key) {
    if (!store && !droppedWriteReported) {
        droppedWriteReported = true;
        Engine::Log::error(std::string("No save store is set: \"") + key + "\" and every later save of this run will not be kept.");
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

void SaveSystem::SaveData(const Data& data) {
    if (auto* target = storeForWrite(DataKey)) target->setString(DataKey, DataJson::Encode(data));
}

Data SaveSystem::LoadData() {
    if (!store || !store->has(DataKey)) return Data{};
    std::string why;
    if (auto data = DataJson::Decode(store->getString(DataKey, ""), &why)) return *data;
    Engine::Log::warning(std::string("The saved game under \"") + DataKey + "\" cannot be read (" + why +
            "); it is ignored and a new game starts.");
    return Data{};
}

void SaveSystem::SaveBestScore(int bestScore) {
    if (auto* target = storeForWrite(BestScoreKey)) target->setInt(BestScoreKey, bestScore);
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

void SaveSystem::SaveMusicVolume(bool volume) {
    if (auto* target = storeForWrite(MusicVolKey)) target->setBool(MusicVolKey, volume);
}

bool SaveSystem::LoadMusicVolume() { return store ? store->getBool(MusicVolKey, true) : true; }

void SaveSystem::SaveSoundVolume(bool volume) {
    if (auto* target = storeForWrite(SoundVolKey)) target->setBool(SoundVolKey, volume);
}

bool SaveSystem::LoadSoundVolume() { return store ? store->getBool(SoundVolKey, true) : true; }

void SaveSystem::SaveNotifyState(bool state) {
    if (auto* target = storeForWrite(NotifyKey)) target->setBool(NotifyKey, state);
}

bool SaveSystem::LoadNotifyState() { return store ? store->getBool(NotifyKey, true) : true; }

void SaveSystem::SaveActiveScene(int sceneIndex) {
    if (auto* target = storeForWrite(SceneKey)) target->setInt(SceneKey, sceneIndex);
}

int SaveSystem::LoadLastScene() { return store ? store->getInt(SceneKey, 2) : 2; }

void SaveSystem::SaveFirstMode(bool value) {
    if (auto* target = storeForWrite(FirstModeKey)) target->setBool(FirstModeKey, value);
}

bool SaveSystem::IsFirstMode() { return store ? store->getBool(FirstModeKey, true) : true; }

}  // namespace Save
