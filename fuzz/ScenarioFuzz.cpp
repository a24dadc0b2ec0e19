// Fuzzes the simulator's scenario files: the whole text read as a run reads it, nothing played.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Sim/ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string error;
    const bool ok = Sim::ReadScenario(std::string_view(reinterpret_cast<const char*>(bytes), size), error);
    // A refused file says why, in one line that a terminal shows as it is.
    if (!ok && (error.empty() || error.find('\n') != error.size() - 1)) std::abort();
    for (size_t i = 0; i + 1 < error.size(); ++i)
        if (static_cast<unsigned char>(error[i]) < 0x20 || error[i] == 0x7f) std::abort();
    return 0;
}
