// Builds the game scene's lightning effect: the line template, the lines' common start point and the controller.
#pragma once

namespace Engine {
class Scene;
}

namespace Scenes {

struct GameAssets;
struct GameDesign;

/// Names of the effect nodes, so that tools can find them in the scene.
inline constexpr const char* LightningStartNodeName = "LightningStart";
inline constexpr const char* LightningEffectNodeName = "LightningEffect";

/// Makes the line template of the pool "LightLinePool" in `assets` (from the design's look) and adds
/// the start point and the lightning controller to `scene`; the controller answers in both modes.
void BuildEffectNodes(Engine::Scene& scene, GameAssets& assets, const GameDesign& design);

}  // namespace Scenes
