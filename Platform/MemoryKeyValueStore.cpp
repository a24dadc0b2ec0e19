// A key-value store held in memory only.
#include "Platform/MemoryKeyValueStore.h"

namespace Platform {

// Gives null both for an absent key and for a value of another type, which is how each getter
// falls back to its default with one test. The pointer leads into the map, so it holds only until
// that entry is set again or the map is cleared.
template <class T>
const T* MemoryKeyValueStore::find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryKeyValueStore::set(std::string_view key, StoredValue value) {
    auto it = _values.find(key);
    // A key string is built only for a new entry; assigning to an existing one also switches the
    // type, so an int stored over a bool leaves no bool behind.
    if (it == _values.end()) _values.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
}

bool MemoryKeyValueStore::setInt(std::string_view key, int value) {
    set(key, value);
    return true;
}

bool MemoryKeyValueStore::setBool(std::string_view key, bool value) {
    set(key, value);
    return true;
}

// Copies the text, so the caller's buffer may go away after the call.
bool MemoryKeyValueStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
    return true;
}

int MemoryKeyValueStore::getInt(std::string_view key, int defaultValue) const {
    const int* value = find<int>(key);
    return value ? *value : defaultValue;
}

bool MemoryKeyValueStore::getBool(std::string_view key, bool defaultValue) const {
    const bool* value = find<bool>(key);
    return value ? *value : defaultValue;
}

std::string MemoryKeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool MemoryKeyValueStore::has(std::string_view key) const { return _values.find(key) != _values.end(); }

// The map already iterates in ascending key order, so no sort is needed.
std::vector<StoredEntry> MemoryKeyValueStore::entries() const {
    std::vector<StoredEntry> list;
    list.reserve(_values.size());
    for (const auto& [key, value] : _values) list.push_back({key, value});
    return list;
}

void MemoryKeyValueStore::clear() { _values.clear(); }

}  // namespace Platform
