// The build indices and names of the application's scenes (the code relies on these numbers).
#pragma once

namespace Scenes {

/// The scene the application opens first: it reopens the scene of the last save.
inline constexpr int LoadingSceneIndex = 0;
/// The menu with the best score and the play button.
inline constexpr int MenuSceneIndex = 1;
/// The game: the board, the dice and the game manager.
inline constexpr int GameSceneIndex = 2;

inline constexpr const char* LoadingSceneName = "LoadingScene";
inline constexpr const char* MenuSceneName = "MenuScene";
inline constexpr const char* GameSceneName = "GameScene";

}  // namespace Scenes
