// A key-value store held in memory only: for tests, and for builds that have no lasting storage yet.
#pragma once

#include <map>

#include "Platform/KeyValueStore.h"

namespace Platform {

/// Keeps its values for its own lifetime, which is all the lasting it offers: every set returns true.
class MemoryKeyValueStore : public KeyValueStore {
public:
    bool setInt(std::string_view key, int value) override;
    bool setBool(std::string_view key, bool value) override;
    bool setString(std::string_view key, std::string_view value) override;

    int getInt(std::string_view key, int defaultValue) const override;
    bool getBool(std::string_view key, bool defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;

    bool has(std::string_view key) const override;
    std::vector<StoredEntry> entries() const override;

    /// Stores `value` under `key`, whichever type it holds (used to fill the store from elsewhere).
    void set(std::string_view key, StoredValue value);
    /// Removes every key.
    void clear();

private:
    template <class T>
    const T* find(std::string_view key) const;

    // std::less<> so that lookups by string_view need no temporary string.
    std::map<std::string, StoredValue, std::less<>> _values;
};

}  // namespace Platform
