// A Web Storage stand-in for the store tests: items in a map, a byte quota, and storage that can refuse.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/WebStorageKeyValueStore.h"

namespace SaveTest {

/// Keeps items as a browser does: text only (it refuses bytes a browser would not keep as they are),
/// within a quota of bytes of names and texts together, or not at all while `refused`.
class FakeTextItems : public Platform::TextItemStorage {
public:
    std::map<std::string, std::string, std::less<>> items;
    std::size_t quota = 1 << 20;
    bool refused = false;
    int writes = 0;

    bool readAll(std::string_view prefix, std::vector<Item>& out, std::string& why) override {
        if (refused) {
            why = "SecurityError";
            return false;
        }
        for (const auto& [name, text] : items)
            if (name.compare(0, prefix.size(), prefix) == 0) out.emplace_back(name, text);
        return true;
    }

    bool write(std::string_view name, std::string_view text, std::string& why) override {
        ++writes;
        if (refused) {
            why = "SecurityError";
            return false;
        }
        for (std::string_view part : {name, text})
            for (char c : part)
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
                    why = "not plain text";
                    return false;
                }
        std::size_t used = name.size() + text.size();
        for (const auto& [otherName, otherText] : items)
            if (otherName != name) used += otherName.size() + otherText.size();
        if (used > quota) {
            why = "QuotaExceededError";
            return false;
        }
        items[std::string(name)] = std::string(text);
        return true;
    }
};

/// A store that owns its fake storage, for tests that only need a store.
class OwnedWebStore : private FakeTextItems, public Platform::WebStorageKeyValueStore {
public:
    OwnedWebStore() : FakeTextItems(), Platform::WebStorageKeyValueStore(static_cast<FakeTextItems&>(*this)) {}
};

}  // namespace SaveTest
