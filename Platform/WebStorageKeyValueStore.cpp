// The key-value store over Web Storage items.
#include "Platform/WebStorageKeyValueStore.h"

#include <charconv>

#include "Engine/Log.h"

namespace Platform {

namespace {

// Loads the stored items into a copy in memory once, at construction, and from then on sends each
// change both to that copy and to the storage. The three setters meet in `write`, which turns the
// value into text with `encode` and the key into an item name with `escape`. Loading runs the same
// path backwards through `unescape` and `decode`, so a change to one side of either pair needs the
// matching change to the other, or saved items stop reading back.
constexpr std::string_view kIntTag = "i:";
constexpr std::string_view kBoolTag = "b:";
constexpr std::string_view kStringTag = "s:";

// `substr` cuts at the end of `text`, so a text shorter than `start` simply compares unequal.
bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

WebStorageKeyValueStore::WebStorageKeyValueStore(TextItemStorage& storage) : _storage(storage) {
    std::vector<TextItemStorage::Item> items;
    std::string why;
    _reachable = _storage.readAll(ItemPrefix, items, why);
    if (!_reachable) {
        Engine::Log::warning("The browser's storage cannot be used (" + why +
                             "); the game plays on, but nothing is kept after this page closes.");
        // `_reachable` stays false for the run, so each later `write` stops after updating memory.
        return;
    }
    std::string unreadable;
    for (const auto& [name, text] : items) {
        // Checked before the prefix is cut off: `substr` throws when the name is shorter than the
        // prefix.
        if (!startsWith(name, ItemPrefix)) continue;
        const std::string_view escapedKey = std::string_view(name).substr(ItemPrefix.size());
        const std::optional<std::string> key = unescape(escapedKey);
        std::optional<StoredValue> value = decode(text);
        if (key && value) {
            _values.set(*key, std::move(*value));
            continue;
        }
        unreadable += (unreadable.empty() ? "\"" : ", \"") + std::string(escapedKey) + "\"";
        // Its text as it stands, for the game to keep aside before it writes the key again.
        if (key) _unreadable.push_back({*key, text});
    }
    if (!unreadable.empty())
        Engine::Log::warning("The browser's storage holds unreadable values under " + unreadable +
                             "; they read as their defaults until saved again.");
}

bool WebStorageKeyValueStore::setInt(std::string_view key, int value) { return write(key, value); }
bool WebStorageKeyValueStore::setBool(std::string_view key, bool value) { return write(key, value); }
bool WebStorageKeyValueStore::setString(std::string_view key, std::string_view value) {
    return write(key, std::string(value));
}

bool WebStorageKeyValueStore::write(std::string_view key, StoredValue value) {
    // Encoded first, because the next line moves `value` away.
    const std::string text = encode(value);
    // Memory is set before the storage is tried, so reads give the new value even when this
    // returns false.
    _values.set(key, std::move(value));
    if (!_reachable) return false;
    std::string why;
    const std::string name = std::string(ItemPrefix) + escape(key);
    if (_storage.write(name, text, why)) return true;
    if (!_writeFailureReported) {
        _writeFailureReported = true;
        Engine::Log::warning("The browser did not keep a save (" + why +
                             "); the game plays on, and what is not kept lasts until this page closes.");
    }
    return false;
}

std::string WebStorageKeyValueStore::encode(const StoredValue& value) {
    if (std::holds_alternative<int>(value)) return std::string(kIntTag) + storedValueText(value);
    if (std::holds_alternative<bool>(value)) return std::string(kBoolTag) + storedValueText(value);
    // Only strings need escaping. `std::get` throws if `StoredValue` holds yet another type, so a
    // new type needs its own branch above.
    return std::string(kStringTag) + escape(std::get<std::string>(value));
}

std::optional<StoredValue> WebStorageKeyValueStore::decode(std::string_view text) {
    if (startsWith(text, kStringTag)) {
        // `s:` with nothing after it is a stored empty string, not an unreadable item.
        std::optional<std::string> bytes = unescape(text.substr(kStringTag.size()));
        if (!bytes) return std::nullopt;
        return StoredValue(std::move(*bytes));
    }
    if (startsWith(text, kBoolTag)) {
        const std::string_view flag = text.substr(kBoolTag.size());
        if (flag == "true") return StoredValue(true);
        if (flag == "false") return StoredValue(false);
        return std::nullopt;
    }
    if (startsWith(text, kIntTag)) {
        const std::string_view digits = text.substr(kIntTag.size());
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole text must be one number that fits an int: `42` passes, `42x` stops early at
        // `x`, and `99999999999` is out of range.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
        return StoredValue(number);
    }
    return std::nullopt;
}

std::string WebStorageKeyValueStore::escape(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        // Unsigned, so that bytes from 0x80 up give table indexes of 0 to 15 below; a newline,
        // 0x0A, becomes `%0A`.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '%') {
            text += c;
        } else {
            text += '%';
            text += kHex[u >> 4];
            text += kHex[u & 0xF];
        }
    }
    return text;
}

std::optional<std::string> WebStorageKeyValueStore::unescape(std::string_view text) {
    auto hexDigit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        // Capitals only, as `escape` writes them: `%0a` is refused.
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 || u >= 0x7F) return std::nullopt;  // never written so: not this store's
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must be there: in `ab%4`, `i` is 2 and the size 4, so the text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // `%25` gives 2 * 16 + 5 = 37, the percent sign itself.
        bytes += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own `++i` steps past the `%`.
        i += 2;
    }
    return bytes;
}

}  // namespace Platform
