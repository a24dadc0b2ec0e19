// localStorage reached from the module through small JavaScript functions.
#include "Frontends/Web/LocalStorageItems.h"

#include <emscripten.h>

#include <cstdlib>

// Takes a snapshot of the items whose names start with the prefix (the page keeps it until the next
// call) and returns how many there are, or -1 when the storage cannot be reached (its error's name is
// then the snapshot's one entry).
// The JavaScript bodies below are kept as written: the C++ formatter would break them.
// clang-format off
EM_JS(int, pipfold_local_storage_snapshot, (const char* prefixText), {
    var prefix = UTF8ToString(prefixText);
    var items = [];
    try {
        var storage = window.localStorage;
        for (var i = 0; i < storage.length; ++i) {
            var name = storage.key(i);
            if (name !== null && name.lastIndexOf(prefix, 0) === 0) items.push([name, storage.getItem(name) || ""]);
        }
        Module.pipfoldStorageSnapshot = items;
        return items.length;
    } catch (e) {
        Module.pipfoldStorageSnapshot = [[e && e.name ? e.name : String(e), ""]];
        return -1;
    }
});

// The name (part 0) or the text (part 1) of a snapshot item, malloc'ed for the caller to free.
EM_JS(char*, pipfold_local_storage_item, (int index, int part), {
    var text = Module.pipfoldStorageSnapshot[index][part];
    var bytes = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(bytes);
    stringToUTF8(text, buffer, bytes);
    return buffer;
});

namespace {

std::string takeString(char* text) {
    std::string copy(text);
    std::free(text);
    return copy;
}

// Returns 0 when the item was written, else a malloc'ed string with the error's name.
EM_JS(char*, pipfold_local_storage_write, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (e) {
        var why = e && e.name ? e.name : String(e);
        var bytes = lengthBytesUTF8(why) + 1;
        var buffer = _malloc(bytes);
        stringToUTF8(why, buffer, bytes);
        return buffer;
    }
});
// clang-format on

}  // namespace

namespace Frontends::Web {

bool LocalStorageItems::readAll(std::string_view prefix, std::vector<Item>& items, std::string& why) {
    const int count = pipfold_local_storage_snapshot(std::string(prefix).c_str());
    if (count < 0) {
        why = takeString(pipfold_local_storage_item(0, 0));
        return false;
    }
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        items.emplace_back(takeString(pipfold_local_storage_item(i, 0)), takeString(pipfold_local_storage_item(i, 1)));
    return true;
}

bool LocalStorageItems::write(std::string_view name, std::string_view text, std::string& why) {
    char* error = pipfold_local_storage_write(std::string(name).c_str(), std::string(text).c_str());
    if (!error) return true;
    why = takeString(error);
    return false;
}

}  // namespace Frontends::Web
