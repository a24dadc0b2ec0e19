// The browser's localStorage as the text items the Web Storage key-value store keeps its values in.
#pragma once

#include "Platform/WebStorageKeyValueStore.h"

namespace Frontends::Web {

/// Reads and writes `window.localStorage` (synchronous: a write has been handed to the browser's disk
/// store when it returns). Reaching the storage at all may throw in a browser that refuses it; every
/// such error comes back as false with the error's name.
class LocalStorageItems : public Platform::TextItemStorage {
public:
    bool readAll(std::string_view prefix, std::vector<Item>& items, std::string& why) override;
    bool write(std::string_view name, std::string_view text, std::string& why) override;
};

}  // namespace Frontends::Web
