// Fuzzes the design data: the input replaces one embedded design file, and the whole design is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scenes/DesignFiles.h"
#include "Scenes/GameDesign.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto embedded = Scenes::embeddedDesignFiles();
    if (size == 0 || embedded.empty()) return 0;
    // The first byte picks the file, so that every file's keys get their turn.
    std::vector<Scenes::DesignFile> files(embedded.begin(), embedded.end());
    const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    files[bytes[0] % files.size()].text = text;

    Scenes::GameDesign design;
    std::string error;
    Scenes::GameDesign::fromFiles(files, nlohmann::json::object(), design, error);
    return 0;
}
