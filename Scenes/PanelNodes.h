// Builds the game scene's panels: the exchange button's badges and panel, the game-over and pause panels.
#pragma once

#include "Engine/NodeRef.h"

namespace Engine {
class Scene;
}
namespace Platform {
class AdvertService;
}

namespace Scenes {

struct GameAssets;
struct GameDesign;

/// Names of the panel nodes, so that tools can find them in the scene.
inline constexpr const char* ChangePanelNodeName = "ChangePanel";
inline constexpr const char* ChangeOverlayNodeName = "ChangeOverlay";
inline constexpr const char* ChangeSelectMarkerNodeName = "ChangeSelectMarker";
inline constexpr const char* ChangeCountAreaNodeName = "ChangeCountArea";
inline constexpr const char* ChangeCountTextNodeName = "ChangeCountText";
inline constexpr const char* ChangeAdsIconNodeName = "ChangeAdsIcon";
inline constexpr const char* GameOverBackdropNodeName = "GameOverBackdrop";
inline constexpr const char* NoSpaceTextNodeName = "NoSpaceText";
inline constexpr const char* GameOverPanelNodeName = "GameOverPanel";
inline constexpr const char* GameOverScoreTextNodeName = "GameOverScoreText";
inline constexpr const char* GameOverBestScoreTextNodeName = "GameOverBestScoreText";
inline constexpr const char* GameOverNewBestNodeName = "GameOverNewBest";
inline constexpr const char* GameOverPlayButtonNodeName = "GameOverPlayButton";
inline constexpr const char* PausePanelNodeName = "PausePanel";
inline constexpr const char* PauseCloseButtonNodeName = "PauseCloseButton";
inline constexpr const char* PauseRefreshButtonNodeName = "PauseRefreshButton";

/// Adds to `scene` the exchange button's count and advert badges (children of `changeButton`, which
/// gets the "Select" and "Drop" animations), the exchange panel, the game-over canvas and the pause
/// canvas. The exchange and game-over controllers go on `gameMode` (the game manager's node, so they
/// live in game mode only); the pause controller on its own canvas, so that the pause button also
/// answers during the tutorial. `adverts` may be null (no advert is ever ready).
void BuildPanelNodes(Engine::Scene& scene, GameAssets& assets, const GameDesign& design,
                     Platform::AdvertService* adverts, Engine::NodeRef changeButton, Engine::NodeRef gameMode);

}  // namespace Scenes
