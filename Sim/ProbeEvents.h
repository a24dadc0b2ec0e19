// The game channels whose arguments the probe records, as ["Owner.Channel", args...] entries.
#pragma once

#include <nlohmann/json.hpp>

#include "Events/Subscriptions.h"

namespace Sim {

/// Adds the probe's recorders to the channels that carry game facts.
class ProbeEvents {
public:
    ProbeEvents() = delete;

    /// Appends one entry to `record` on each raise of a recorded channel, until `hooks` is cleared.
    static void Hook(Events::Subscriptions& hooks, nlohmann::json& record);
};

}  // namespace Sim
