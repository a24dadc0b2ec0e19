// The design-time references that the game's and the tutorial's mode components share.
#pragma once

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/BaseDiceRotateController.h"
#include "Game/BaseManager.h"

namespace Scenes {

struct GameAssets;
struct GameSceneNodes;

/// The spawner's references: the same shared assets and board nodes in both modes.
Dice::AbstractBaseDiceSpawnController::Design SpawnerDesign(GameAssets& assets, const GameSceneNodes& nodes);

/// The rotation's references: the current group, its orientation and the turn arrow.
Dice::BaseDiceRotateController::Design RotateDesign(GameAssets& assets, const GameSceneNodes& nodes);

/// The manager's references to the shared values that a game record is loaded into.
Game::BaseManager::Design ManagerDesign(GameAssets& assets);

}  // namespace Scenes
