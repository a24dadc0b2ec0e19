// The game channels whose arguments the probe records, as ["Owner.Channel", args...] entries.
#pragma once

#include <nlohmann/json.hpp>

namespace Sim {

/// Adds (and removes) the probe's recorders on the channels that carry game facts.
class ProbeEvents {
public:
    ProbeEvents() = delete;

    /// Appends one entry to `record` on each raise of a recorded channel; `key` identifies the hooks.
    static void Hook(const void* key, nlohmann::json& record);
    /// Removes the hooks added under `key`.
    static void Unhook(const void* key);
};

}  // namespace Sim
