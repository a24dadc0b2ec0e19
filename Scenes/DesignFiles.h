// The design data files embedded in the binary (assets/design/*.json, by file name).
#pragma once

#include <span>
#include <string_view>

namespace Scenes {

/// One embedded design file: its name ("board.json") and its whole text.
struct DesignFile {
    std::string_view name;
    std::string_view text;
};

/// Every embedded design file, sorted by name; defined by the generated source of `pipfold_design`.
std::span<const DesignFile> embeddedDesignFiles();

}  // namespace Scenes
