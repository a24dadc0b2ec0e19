// The design-time references that the game's and the tutorial's mode components share.
#include "Scenes/ModeDesigns.h"

#include "Scenes/GameAssets.h"
#include "Scenes/SceneSetup.h"

namespace Scenes {

// Fills the Design structs that the mode components are built from, by copying node references out
// of `nodes` and taking the addresses of members of `assets`. Components built from these designs
// share state through those addresses: the spawner, the rotation and the manager all point at the
// same `diceData`, and the cells and the spawner at the same `cellMatrixTr`. So `assets` has to
// stay at its address for as long as a component uses them.
Cell::BaseCellController::Design CellsDesign(GameAssets& assets, const GameSceneNodes& nodes) {
    Cell::BaseCellController::Design d;
    d._gridTransform = nodes.board;
    d._cellSettings = &assets.cellSettings;
    d._cellMatrixTr = &assets.cellMatrixTr;
    return d;
}

Dice::AbstractBaseDiceSpawnController::Design SpawnerDesign(GameAssets& assets, const GameSceneNodes& nodes) {
    Dice::AbstractBaseDiceSpawnController::Design d;
    d._dicePoolParentTr = nodes.dicePool;
    d._diceParentTr = nodes.diceParent;
    d._scroolBarTr = nodes.progressBar;
    d._diceSpawnSettings = &assets.diceSpawnSettings;
    d._diceData = &assets.diceData;
    d._diceItems = &assets.diceItems;
    d._maxRange = &assets.maxRange;
    d._diceMatrixInt = &assets.diceMatrixInt;
    d._diceMatrixTr = &assets.diceMatrixTr;
    d._rotateData = &assets.rotateData;
    d._cellMatrixTr = &assets.cellMatrixTr;
    d._cellSettings = &assets.cellSettings;
    return d;
}

// The node fields are copied at the call, so `nodes.arrow` must be filled in before this runs.
Dice::BaseDiceRotateController::Design RotateDesign(GameAssets& assets, const GameSceneNodes& nodes) {
    Dice::BaseDiceRotateController::Design d;
    d._diceData = &assets.diceData;
    d._rotateData = &assets.rotateData;
    d._rotateTime = &assets.rotateTime;
    d._arrowTr = nodes.arrow;
    return d;
}

Game::BaseManager::Design ManagerDesign(GameAssets& assets) {
    Game::BaseManager::Design d;
    d._gameState = &assets.gameState;
    d._diceMatrixInt = &assets.diceMatrixInt;
    d._diceData = &assets.diceData;
    d._scroolBarAmount = &assets.scroolBarAmount;
    d._changeCount = &assets.changeCount;
    d._adsCount = &assets.adsCount;
    d._scoreData = &assets.scoreData;
    return d;
}

}  // namespace Scenes
