// The key-value save store the game keeps everything between runs in: typed values under string keys.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

/// A stored value: one of the three types the store keeps.
using StoredValue = std::variant<int, bool, std::string>;

/// One key with the value stored under it (for dumps and tools).
struct StoredEntry {
    std::string key;
    StoredValue value;
};

/// The value as plain text: an int in decimal, a bool as "true"/"false", a string as it stands.
inline std::string storedValueText(const StoredValue& value) {
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    return std::get<std::string>(value);
}

/// Keeps int, bool and string values under string keys, one value per key, across runs.
///
/// A set replaces whatever the key held before, of any type, and has reached lasting storage
/// when it returns. A get returns `defaultValue` when the key is absent or holds a value of
/// another type. Keys are any text, the empty one included. No call throws: an implementation
/// that cannot write still keeps the value for the rest of the run, logs why, and returns false
/// from the set (the game ignores it; tools may not). All calls come from the main thread.
/// Implementations: `MemoryKeyValueStore` (tests, the browser for now), `SqliteKeyValueStore`.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// Stores `value` under `key`; false when it could not be made lasting (kept for this run only).
    virtual bool setInt(std::string_view key, int value) = 0;
    /// Stores `value` under `key`; false when it could not be made lasting (kept for this run only).
    virtual bool setBool(std::string_view key, bool value) = 0;
    /// Stores `value` under `key`; false when it could not be made lasting (kept for this run only).
    virtual bool setString(std::string_view key, std::string_view value) = 0;

    /// The int under `key`, or `defaultValue` when it is absent or not an int.
    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    /// The bool under `key`, or `defaultValue` when it is absent or not a bool.
    virtual bool getBool(std::string_view key, bool defaultValue) const = 0;
    /// The string under `key`, or `defaultValue` when it is absent or not a string.
    virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;

    /// True when `key` holds a value of any type.
    virtual bool has(std::string_view key) const = 0;

    /// Every stored key with its value, in ascending byte order of the keys.
    virtual std::vector<StoredEntry> entries() const = 0;

    /// The values found stored in a form the store cannot read (they read as absent), each as text,
    /// so that the caller can keep them aside before its next write replaces them.
    virtual std::vector<StoredEntry> unreadableEntries() const { return {}; }
};

}  // namespace Platform
