// Registers the application's scenes and builds each of them from the design data.
#pragma once

#include <functional>
#include <vector>

#include "Engine/NodeRef.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/SceneIndex.h"
#include "UI/ClickableBtnType.h"

namespace Engine {
class Application;
class Node;
class Scene;
}  // namespace Engine
namespace Platform {
class AdvertService;
class GameServices;
class LinkOpener;
class LocalNotifications;
class ShareService;
}  // namespace Platform

namespace Scenes {

/// The services the scenes' components call (they outlive the application).
struct Services {
    Platform::AdvertService* adverts = nullptr;
    Platform::GameServices* gameServices = nullptr;         ///< none: the leaderboard button does nothing
    Platform::ShareService* share = nullptr;                ///< none: the share button does nothing
    Platform::LinkOpener* links = nullptr;                  ///< none: the star button does nothing
    Platform::LocalNotifications* notifications = nullptr;  ///< none: the reminder is only stored
    std::function<long long()> clock;                       ///< wall-clock seconds; none: finished games go undated
    bool canQuit = false;  ///< the game may end the application itself (the menu's quit; not in a browser)
};

/// Handles of the game scene's nodes that frontends and tools look at; none until the scene is built
/// (and none again once it is unloaded).
struct GameSceneNodes {
    Engine::NodeRef board;       ///< the grid node: one child per row, then the board panel
    Engine::NodeRef spawnArea;   ///< collider tagged "SpawnArea" at the spawn point
    Engine::NodeRef diceParent;  ///< parent of the dice on the board
    Engine::NodeRef dicePool;    ///< parent of the dice that are back in the pool
    Engine::NodeRef progressBar;
    Engine::NodeRef progressBarMiddle;  ///< the bar's sprite, with the "_Arc2" parameter
    Engine::NodeRef arrow;
    Engine::NodeRef pauseButton;
    Engine::NodeRef backButton;
    Engine::NodeRef changeButton;
    Engine::NodeRef gameMode;  ///< the game manager's node (inactive until the mode is chosen)
    Engine::NodeRef demoMode;  ///< the tutorial manager's node; none while the game has no tutorial
};

/// Builds the loading scene (0), the menu (1) and the game scene (2, "GameScene").
///
/// Every position, size, time and speed comes from the design; the shared assets are the ones given,
/// so they keep their values across scene loads as the game expects. Lives as long as the application
/// it registered its scenes on.
class SceneSetup {
public:
    SceneSetup(GameAssets& assets, const GameDesign& design, Services services);

    /// Registers the three scenes on `app` (replacing earlier registrations of their indices).
    void registerScenes(Engine::Application& app);

    /// The services the scenes' components are given.
    const Services& services() const { return _services; }

    /// The game scene's nodes as last built.
    const GameSceneNodes& gameNodes() const { return _game; }

    /// The game scene's cell nodes, [row][col], as last built.
    const std::vector<std::vector<Engine::NodeRef>>& cells() const { return _cells; }

private:
    void BuildLoading(Engine::Scene& scene);
    void BuildMenu(Engine::Scene& scene);
    void BuildGame(Engine::Scene& scene);

    void SetUpCamera(Engine::Application& app);
    void BuildBoard(Engine::Scene& scene);
    void BuildDiceAreas(Engine::Scene& scene);
    void BuildProgressBar(Engine::Scene& scene);
    void BuildControls(Engine::Scene& scene);
    void BuildGameMode(Engine::Scene& scene);
    void BuildGameplay(Engine::Scene& scene);
    void BuildKeeperAndChooser(Engine::Scene& scene);
    Engine::Node& BuildButton(Engine::Scene& scene, const char* name, UI::ClickableBtnType type,
                              Engine::Vector3 position, float size);

    GameAssets& _assets;
    GameDesign _design;
    Services _services;
    GameSceneNodes _game;
    std::vector<std::vector<Engine::NodeRef>> _cells;
};

}  // namespace Scenes
