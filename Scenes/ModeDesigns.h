// The design-time references that the game's and the tutorial's mode components share.
#pragma once

#include "Cell/BaseCellController.h"
#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/BaseDiceRotateController.h"
#include "Game/BaseManager.h"

namespace Scenes {

struct GameAssets;
struct GameSceneNodes;

/// The cells' references: the grid node, the hint colours and the grid of cell nodes.
Cell::BaseCellController::Design CellsDesign(GameAssets& assets, const GameSceneNodes& nodes);

/// The spawner's references: the same shared assets and board nodes in both modes.
Dice::AbstractBaseDiceSpawnController::Design SpawnerDesign(GameAssets& assets, const GameSceneNodes& nodes);

/// The rotation's references: the current group, its orientation and the turn arrow.
Dice::BaseDiceRotateController::Design RotateDesign(GameAssets& assets, const GameSceneNodes& nodes);

/// The manager's references to the shared values that a game record is loaded into.
Game::BaseManager::Design ManagerDesign(GameAssets& assets);

}  // namespace Scenes
