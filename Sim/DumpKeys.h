// The keys a scenario can read and a dump prints: one table of {key, getter, description}.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/NodeRef.h"

namespace Engine {
class Application;
}
namespace Frontends::Headless {
class HeadlessFrontend;
}
namespace Scenes {
struct GameAssets;
struct GameSceneNodes;
}  // namespace Scenes

namespace Sim {

class GameProbe;

/// What a getter reads: the frontend, the probe's records, and whether a read of a record empties it.
struct ProbeRead {
    Frontends::Headless::HeadlessFrontend& frontend;
    GameProbe& probe;
    bool consume;

    /// The running game's parts (only for keys that need a game).
    Engine::Application& app() const;
    Scenes::GameAssets& assets() const;
    const Scenes::GameSceneNodes& nodes() const;
    const std::vector<std::vector<Engine::NodeRef>>& cells() const;
};

/// One key of the probe.
struct DumpKey {
    std::string_view key;
    /// Whether the key reads the running game; it reads as null while none runs.
    bool needsGame;
    nlohmann::json (*get)(const ProbeRead& read);
    std::string_view description;
};

/// Every key, in dump order.
std::span<const DumpKey> DumpKeys();
/// The key named by `path` up to its first '.', or none.
const DumpKey* FindDumpKey(std::string_view path);

/// A float to four places, so that expectations can be written as plain decimals.
double Rounded(float value);

}  // namespace Sim
