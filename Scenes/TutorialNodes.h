// Builds the guided first game's node into the game scene: its components, the step masks and the hand.
#pragma once

#include "Engine/NodeRef.h"

namespace Engine {
class Scene;
}

namespace Scenes {

struct GameAssets;
struct GameDesign;
struct GameSceneNodes;

/// The name of the tutorial hand's node.
inline constexpr const char* TutorialHandNodeName = "TutorialHand";
inline constexpr const char* TutorialCaptionNodeName = "TutorialCaption";

/// Builds the tutorial manager's node (inactive; the mode chooser brings it alive on the first start)
/// over the board, dice and arrow of `nodes`, and returns it; none when the design has no tutorial.
Engine::NodeRef BuildTutorialNodes(Engine::Scene& scene, GameAssets& assets, const GameDesign& design,
                                   const GameSceneNodes& nodes);

}  // namespace Scenes
