// Fuzzes the saved-game record: decoding, the check before use, and encoding a usable record again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Game/BaseManager.h"
#include "Save/DataJson.h"
#include "Vocabulary/CellSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string why;
    const auto data = Save::DataJson::Decode(text, &why);
    if (!data) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    static const Cell::CellSettings board(5, 5);
    if (!Game::BaseManager::IsUsableRecord(*data, board, why)) return 0;

    // A record the game would play is written back as it was read.
    const auto again = Save::DataJson::Decode(Save::DataJson::Encode(*data));
    if (!again || Save::DataJson::Encode(*again) != Save::DataJson::Encode(*data)) std::abort();
    return 0;
}
