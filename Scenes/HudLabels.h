// Builds the game screen's captions: what the next group is, what the ring earns, and "+1 exchange" when it fills.
#pragma once

namespace Engine {
class Scene;
}

namespace Scenes {

struct GameAssets;
struct GameDesign;

/// Names of the caption nodes, so that tools can find them in the scene.
inline constexpr const char* NextCaptionNodeName = "NextCaption";
inline constexpr const char* RingIconNodeName = "RingIcon";
inline constexpr const char* RingFilledNoteNodeName = "RingFilledNote";

/// Adds the "NEXT" caption over the next group, the exchange icon inside the ring and the note that
/// pops up by the ring each time it fills.
void BuildHudLabels(Engine::Scene& scene, GameAssets& assets, const GameDesign& design);

}  // namespace Scenes
