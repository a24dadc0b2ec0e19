// The key-value store kept as text items in a browser's Web Storage (localStorage): one item per key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/MemoryKeyValueStore.h"

namespace Platform {

/// A list of named text items that lasts across runs: the browser's localStorage, or a fake in tests.
class TextItemStorage {
public:
    using Item = std::pair<std::string, std::string>;
    virtual ~TextItemStorage() = default;

    /// Every item whose name starts with `prefix`; false with a reason when the storage cannot be
    /// reached at all (a browser that refuses it, as some do in private windows).
    virtual bool readAll(std::string_view prefix, std::vector<Item>& items, std::string& why) = 0;
    /// Writes one item, lasting when it returns; false with a reason (a full quota, refused storage).
    virtual bool write(std::string_view name, std::string_view text, std::string& why) = 0;
};

/// Keeps every value as the item `pipfold:<key>` with the text `i:<decimal>`, `b:true`/`b:false` or
/// `s:<text>`, and serves reads from a copy held in memory. Keys and string values are any bytes, while
/// the browser keeps text: so in item names and texts every byte outside printable ASCII, and `%`, is
/// written as `%XX` (two hex digits), and the items are plain ASCII that reads back byte for byte.
///
/// Every set is written through at once (Web Storage writes are synchronous). Storage that cannot be
/// reached at opening leaves the store in memory for the run; a write that fails (a full quota) keeps
/// the value in memory and returns false. Each of these, and stored items that do not decode, get one
/// log line per run; the game plays on. An item that does not decode reads as absent until the game
/// writes its key again. Items of other names (another page of the same site) are left alone.
class WebStorageKeyValueStore : public KeyValueStore {
public:
    /// The names of this store's items begin with this.
    static constexpr std::string_view ItemPrefix = "pipfold:";

    /// Reads every item of `storage` (which outlives the store).
    explicit WebStorageKeyValueStore(TextItemStorage& storage);

    bool setInt(std::string_view key, int value) override;
    bool setBool(std::string_view key, bool value) override;
    bool setString(std::string_view key, std::string_view value) override;

    int getInt(std::string_view key, int defaultValue) const override { return _values.getInt(key, defaultValue); }
    bool getBool(std::string_view key, bool defaultValue) const override { return _values.getBool(key, defaultValue); }
    std::string getString(std::string_view key, std::string_view defaultValue) const override {
        return _values.getString(key, defaultValue);
    }
    bool has(std::string_view key) const override { return _values.has(key); }
    std::vector<StoredEntry> entries() const override { return _values.entries(); }
    std::vector<StoredEntry> unreadableEntries() const override { return _unreadable; }

    /// False when the storage could not be reached at opening (the values last for this run only).
    bool isPersistent() const { return _reachable; }

    /// An item's text for `value`.
    static std::string encode(const StoredValue& value);
    /// The value an item's text holds; none when it is not one this store writes.
    static std::optional<StoredValue> decode(std::string_view text);
    /// `bytes` with every byte outside printable ASCII, and `%`, as `%XX`.
    static std::string escape(std::string_view bytes);
    /// The bytes an escaped text stands for; none when an escape is malformed.
    static std::optional<std::string> unescape(std::string_view text);

private:
    bool write(std::string_view key, StoredValue value);

    TextItemStorage& _storage;
    MemoryKeyValueStore _values;
    std::vector<StoredEntry> _unreadable;  // items that could not be read, as they stand
    bool _reachable = false;
    bool _writeFailureReported = false;
};

}  // namespace Platform
