// Builds the loading scene and the menu scene (best score, play, leaderboard/share/star, settings switches).
#pragma once

#include "Engine/Math.h"

#include "Scenes/SceneSetup.h"

namespace Engine {
class Scene;
}

namespace Scenes {

struct GameAssets;
struct GameDesign;
struct InterfaceColors;

/// Names of the menu's nodes, so that tools can find them in the scene.
inline constexpr const char* MenuBestScoreNodeName = "BestScore";
inline constexpr const char* MenuPlayButtonNodeName = "PlayButton";
inline constexpr const char* MenuLeaderboardButtonNodeName = "LeaderboardButton";
inline constexpr const char* MenuShareButtonNodeName = "ShareButton";
inline constexpr const char* MenuStarButtonNodeName = "StarButton";
inline constexpr const char* MenuMusicSwitchNodeName = "MusicSwitch";
inline constexpr const char* MenuSoundSwitchNodeName = "SoundSwitch";
inline constexpr const char* MenuNotifySwitchNodeName = "NotifySwitch";
inline constexpr const char* MenuReduceMotionSwitchNodeName = "ReduceMotionSwitch";
inline constexpr const char* MenuLargerTextSwitchNodeName = "LargerTextSwitch";
inline constexpr const char* MenuHowToPlayButtonNodeName = "HowToPlayButton";
inline constexpr const char* MenuQuitButtonNodeName = "QuitButton";
inline constexpr const char* MenuQuitPanelNodeName = "QuitPanel";
inline constexpr const char* MenuQuitYesButtonNodeName = "QuitYesButton";
inline constexpr const char* MenuQuitNoButtonNodeName = "QuitNoButton";
inline constexpr const char* MenuToastNodeName = "Toast";
inline constexpr const char* MenuLeaderboardPanelNodeName = "LeaderboardPanel";
inline constexpr const char* MenuLeaderboardPlacesNodeName = "LeaderboardPlaces";
inline constexpr const char* MenuLeaderboardScoresNodeName = "LeaderboardScores";
inline constexpr const char* MenuLeaderboardDiceNodeName = "LeaderboardDice";
inline constexpr const char* MenuLeaderboardDatesNodeName = "LeaderboardDates";
inline constexpr const char* MenuLeaderboardCurrentNodeName = "LeaderboardCurrentGame";
inline constexpr const char* MenuLeaderboardCaptionNodeName = "LeaderboardCaption";

/// Adds the camera fit to `scene` (every scene has one; the scene sets the camera's base size first).
void AddCameraScript(Engine::Scene& scene);

/// Name of the veil that a new menu or game scene fades in from, so that tools can find it.
inline constexpr const char* SceneFadeInNodeName = "SceneFadeIn";

/// Adds a veil of `color` over the whole of `scene` that clears in `seconds` from its first frame: the
/// menu and the game follow each other without a hard cut. It takes no touches.
void AddSceneFadeIn(Engine::Scene& scene, Engine::Color color, float seconds);

/// Fills `scene` with the loading scene: a label and the routine that reopens the last scene.
void BuildLoadingScene(Engine::Scene& scene, const InterfaceColors& colors);

/// Fills `scene` with the menu. The buttons and switches are world nodes with colliders, each click
/// bound to its actions; the settings come before the switches, so they set the switches' state before
/// the switches take their look. A missing service leaves its button without effect.
void BuildMenuScene(Engine::Scene& scene, GameAssets& assets, const GameDesign& design, const Services& services);

}  // namespace Scenes
