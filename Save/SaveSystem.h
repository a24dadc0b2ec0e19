// The facade through which the game keeps its saved game, best score and progress between runs.
#pragma once

#include "Vocabulary/Data.h"

namespace Platform {
class KeyValueStore;
}

namespace Save {

/// Static operations only: each is one typed write or one read (with its default) of a fixed key
/// in the key-value store the frontend set. A write returns whether it reached lasting storage (the
/// store has logged why when it did not); without a store, reads give their defaults and writes are
/// dropped with one log line.
class SaveSystem {
public:
    SaveSystem() = delete;

    /// Sets the store every operation uses (the frontend's, for the life of the process); null unsets.
    static void SetStore(Platform::KeyValueStore* store);
    /// The store set last, or null.
    static Platform::KeyValueStore* Store();

    /// Stores the record under "Data1", replacing the previous one.
    static bool SaveData(const Data& data);
    /// The record under "Data1"; the all-zero record when none was saved or it cannot be decoded
    /// (then the undecodable text is set aside first, see `SetAsideData`).
    static Data LoadData();
    /// Copies the stored "Data1" as it stands to "Data1.unusable" (the two set aside before it move to
    /// "Data1.unusable.2" and ".3", see `UnusableValues`), so that a record the game cannot use is kept
    /// beside the new game that replaces it at the next save; false when it cannot be.
    static bool SetAsideData();
    /// The key that holds the last record set aside.
    static constexpr const char* UnusableDataKey = "Data1.unusable";
    /// Sets aside each of these keys that the store holds in a form it cannot read, or as a value of
    /// another type (a best score stored as text), with one log line each; a mistyped one is then
    /// written over with its default. `SetStore` does this for the store it is given.
    static void KeepAsideWhatCannotBeRead();

    /// "BestScore", default 0; a negative stored value reads as 0 (with one log line per store).
    static bool SaveBestScore(int bestScore);
    static int LoadBestScore();

    /// The keys of the three switches the facade reads and writes (the settings' table names them too).
    static constexpr const char* MusicVolKey = "MusicVol";
    static constexpr const char* SoundVolKey = "SoundVol";
    static constexpr const char* NotifyKey = "Notify";

    /// "MusicVol" (true = music on), default true. The game reads it once a run, through
    /// `PlayerOptions`, like the other switches.
    static bool SaveMusicVolume(bool volume);
    static bool LoadMusicVolume();

    /// "SoundVol" (true = sound effects on), default true.
    static bool SaveSoundVolume(bool volume);
    static bool LoadSoundVolume();

    /// "Notify" (true = daily reminder on), default true.
    static bool SaveNotifyState(bool state);
    static bool LoadNotifyState();

    /// "Scene": build index of the scene to reopen at the next start, default 2 (the game scene).
    static bool SaveActiveScene(int sceneIndex);
    static int LoadLastScene();

    /// "FirstMode": true until the first start of the game scene has run the tutorial, default true.
    static bool SaveFirstMode(bool value);
    static bool IsFirstMode();
};

}  // namespace Save
