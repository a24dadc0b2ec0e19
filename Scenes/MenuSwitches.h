// Builds the menu's settings switches, one row each, and the one component that binds them to the settings.
#pragma once

namespace Engine {
class Node;
class Scene;
}  // namespace Engine

namespace Scenes {

struct GameAssets;
struct GameDesign;
struct Services;

/// Adds one switch a row under the menu's switches position, and on `settings` (a node made before
/// the switches, so that it starts first) the component that gives them their state and writes
/// their clicks.
void BuildMenuSwitches(Engine::Scene& scene, Engine::Node& settings, GameAssets& assets, const GameDesign& design,
                       const Services& services);

}  // namespace Scenes
