// Builds the game scene's score nodes: top-panel labels, confetti, floating texts and the bar's controller.
#pragma once

#include "Engine/NodeRef.h"

namespace Engine {
class Scene;
}

namespace Scenes {

struct GameAssets;
struct GameDesign;

/// Names of the score nodes, so that tools can find them in the scene.
inline constexpr const char* ScoreNodeName = "Score";
inline constexpr const char* ScoreTextNodeName = "TopPanelScoreText";
inline constexpr const char* BestScoreTextNodeName = "TopPanelBestScoreText";
inline constexpr const char* BestScoreCaptionNodeName = "TopPanelBestScoreCaption";
inline constexpr const char* ConfettiNodeName = "Confetti";
inline constexpr const char* PayoffFlashNodeName = "PayoffFlash";

/// Adds to `scene` the top panel's score and best-score labels, the confetti (inactive), the node with
/// the score and floating-text components, and the progress bar's controller on `progressBar`, drawing
/// through `progressBarMiddle` (the bar's sprite). Fills `assets.scoreTextTemplate`.
void BuildScoreNodes(Engine::Scene& scene, GameAssets& assets, const GameDesign& design, Engine::NodeRef progressBar,
                     Engine::NodeRef progressBarMiddle);

}  // namespace Scenes
