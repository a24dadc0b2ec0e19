// Registers the application's scenes and builds each of them from the design data.
#include "Scenes/SceneSetup.h"

#include <string>

#include "Cell/CellController.h"
#include "Dice/DiceCollectController.h"
#include "Dice/DiceDropController.h"
#include "Dice/DiceMovementController.h"
#include "Dice/DiceRotateController.h"
#include "Dice/DiceSpawnController.h"
#include "Engine/Animations.h"
#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Game/LoadingManager.h"
#include "Game/Manager.h"
#include "Inp/InputController.h"
#include "Save/PlayerOptions.h"
#include "Scenes/BestGamesKeeper.h"
#include "Scenes/DragLook.h"
#include "Scenes/EffectNodes.h"
#include "Scenes/HudLabels.h"
#include "Scenes/MenuScenes.h"
#include "Scenes/ModeDesigns.h"
#include "Scenes/NodeKit.h"
#include "Scenes/PanelNodes.h"
#include "Scenes/ScoreNodes.h"
#include "Scenes/TutorialNodes.h"
#include "Scenes/TutorialReplay.h"
#include "Scenes/UndoToast.h"
#include "Sound/SoundController.h"
#include "UI/ClickableButton.h"

namespace Scenes {

namespace {

// The larger-text switch: the small labels of a scene (captions, badges, hints) grow by this; the
// large ones (titles, scores, the floating texts) are large enough and keep their places.
constexpr float kLargerText = 1.18f;
constexpr float kLargeText = 0.34f;
// The menu and the game each fade in from the background's colour, so neither follows the other with a cut.
constexpr float kSceneFadeTime = 0.25f;

// Walks the whole subtree, going on through nodes that have no label of their own. It must run
// once per built scene: a label of 0.26 grows to about 0.307, still under the limit, so a second
// pass would enlarge it again.
void EnlargeTexts(Engine::Node& node) {
    if (auto* label = node.getComponent<Engine::TextLabel>(); label != nullptr && label->fontSize() < kLargeText)
        label->setFontSize(label->fontSize() * kLargerText);
    for (Engine::Node* child : node.children()) EnlargeTexts(*child);
}

void EnlargeTextsIfAsked(Engine::Scene& scene) {
    if (!Save::PlayerOptions::Current().largerText) return;
    for (Engine::Node* root : scene.roots()) EnlargeTexts(*root);
}

}  // namespace

// The design is copied, so later changes to the caller's object have no effect here. The assets
// are held by reference and must outlive this object.
SceneSetup::SceneSetup(GameAssets& assets, const GameDesign& design, Services services)
    : _assets(assets), _design(design), _services(services) {}

void SceneSetup::registerScenes(Engine::Application& app) {
    auto& scenes = app.scenes();
    scenes.registerScene(LoadingSceneIndex, LoadingSceneName, [this](Engine::Scene& s) { BuildLoading(s); });
    scenes.registerScene(MenuSceneIndex, MenuSceneName, [this](Engine::Scene& s) { BuildMenu(s); });
    scenes.registerScene(GameSceneIndex, GameSceneName, [this](Engine::Scene& s) { BuildGame(s); });
    // The game scene's handles die with it; forget them so that tools never read another scene's nodes.
    scenes.addSceneUnloadedListener([this](const Engine::Scene& s) {
        if (s.buildIndex() == GameSceneIndex) {
            _game = GameSceneNodes{};
            _cells.clear();
        }
    });
}

void SceneSetup::SetUpCamera(Engine::Application& app) {
    Engine::Camera& camera = app.camera();
    const LayoutDesign& l = _design.layout;
    camera.setPosition(l.cameraPosition);
    camera.setBackgroundColor(l.backgroundTop);
    // The camera outlives scenes here, so its size is set afresh on every build; each scene's
    // CameraScript widens it once when the scene starts.
    camera.setOrthographicSize(l.orthographicSize);
}

void SceneSetup::BuildLoading(Engine::Scene& scene) {
    SetUpCamera(scene.app());
    AddCameraScript(scene);
    BuildLoadingScene(scene, _design.interfaceColors);
}

void SceneSetup::BuildMenu(Engine::Scene& scene) {
    SetUpCamera(scene.app());
    AddCameraScript(scene);
    BuildMenuScene(scene, _assets, _design, _services);
    EnlargeTextsIfAsked(scene);
    // The fade uses one flat colour, halfway between the top and bottom colours of the background.
    AddSceneFadeIn(scene, Engine::lerp(_design.layout.backgroundTop, _design.layout.backgroundBottom, 0.5f),
                   kSceneFadeTime);
}

void SceneSetup::BuildBoard(Engine::Scene& scene) {
    const BoardDesign& b = _design.board;
    Engine::Node& board = scene.createNode("Board");
    board.setPosition(b.centre);
    _game.board = board.ref();
    _cells.assign(static_cast<size_t>(b.rows), {});
    for (int r = 0; r < b.rows; ++r) {
        const Engine::Vector3 rowCentre = b.cellPosition(r, 0) - b.centre;
        Engine::Node& row = Child(scene, ("Row" + std::to_string(r)).c_str(), board.ref(), {0.0f, rowCentre.y, 0.0f});
        for (int c = 0; c < b.cols; ++c) {
            const Engine::Vector3 cellCentre = b.cellPosition(r, c) - b.centre;
            Engine::Node& cell =
                Child(scene, ("Cell" + std::to_string(c)).c_str(), row.ref(), {cellCentre.x, 0.0f, 0.0f});
            cell.setTag(_assets.tags.Cell());
            Shape(cell, Engine::ShapeKind::RoundedRect, {b.cellSize, b.cellSize}, b.inactiveHintColor, "cell")
                .setCornerRadius(b.cellSize * 0.16f);
            cell.addComponent<Engine::BoxCollider2D>(Engine::Vector2{b.cellSize, b.cellSize});
            _cells[static_cast<size_t>(r)].push_back(cell.ref());
        }
    }
    // The grid node's last child is not a row: the panel behind the cells.
    const float width = static_cast<float>(b.cols) * b.cellPitch + b.panelMargin;
    const float height = static_cast<float>(b.rows) * b.cellPitch + b.panelMargin;
    Engine::Node& panel = Child(scene, "Panel", board.ref(), {0.0f, 0.0f, b.panelZ});
    Shape(panel, Engine::ShapeKind::RoundedRect, {width, height}, b.panelColor, "board").setCornerRadius(0.35f);
}

Engine::Node& SceneSetup::BuildButton(Engine::Scene& scene, const char* name, UI::ClickableBtnType type,
                                      Engine::Vector3 position, float size) {
    Engine::Node& button = scene.createNode(name);
    button.setPosition(position);
    button.setTag(_assets.tags.Button());
    Shape(button, Engine::ShapeKind::Custom, {size, size}, _design.interfaceColors.art,
          std::string(UI::ClickableBtnTypeName(type)).c_str());
    button.addComponent<Engine::BoxCollider2D>(Engine::Vector2{size, size});
    button.addComponent<UI::ClickableButton>(type);
    DefinePress(button, _design.layout.buttonPressScale, _design.layout.buttonPressTime);
    return button;
}

// Where the groups wait and go: the spawn area, the dice's parent on the board and the pool's.
void SceneSetup::BuildDiceAreas(Engine::Scene& scene) {
    const SpawnDesign& s = _design.spawn;
    Engine::Node& spawnArea = Child(scene, "SpawnArea", {}, {s.currentDicePosition.x, s.currentDicePosition.y, 0.0f});
    spawnArea.setTag(_assets.tags.SpawnArea());
    spawnArea.addComponent<Engine::BoxCollider2D>(s.areaSize);
    _game.spawnArea = spawnArea.ref();
    _game.diceParent = scene.createNode("Dices").ref();
    _game.dicePool = Child(scene, "DicePoolParent", {}, _design.layout.poolPosition).ref();
}

// The radial bar the collected dice fly to, which pulses on every arrival.
void SceneSetup::BuildProgressBar(Engine::Scene& scene) {
    const LayoutDesign& l = _design.layout;
    Engine::Node& bar = Child(scene, "ScroolBar", {}, l.progressBarPosition);
    _game.progressBar = bar.ref();
    Engine::Node& middle = Child(scene, "Middle", bar.ref());
    auto& arc = Shape(middle, Engine::ShapeKind::RadialArc, {l.progressBarRadius * 2, l.progressBarRadius * 2},
                      _design.interfaceColors.progress);
    arc.setThickness(l.progressBarRadius * 0.22f);
    arc.setInt("_Arc2", _assets.scroolBarAmount.Value());
    _game.progressBarMiddle = middle.ref();
    bar.addComponent<Engine::Animations>().define("Pulse", [](Engine::Node& n) {
        n.setLocalScale(1.0f);
        return Engine::Tween::punchScale(n.ref(), Engine::Vector3{0.12f, 0.12f, 0.0f}, 0.25f, 6, 1.0f);
    });
}

// The turn arrow and the pause, back and exchange buttons.
void SceneSetup::BuildControls(Engine::Scene& scene) {
    const LayoutDesign& l = _design.layout;
    Engine::Node& arrow = Child(scene, "Arrow", {}, l.arrowPosition);
    Shape(arrow, Engine::ShapeKind::Arrow, {l.arrowSize, l.arrowSize}, _design.interfaceColors.arrow);
    arrow.setActive(false);
    _game.arrow = arrow.ref();
    _game.pauseButton =
        BuildButton(scene, "PauseButton", UI::ClickableBtnType::PAUSE, l.pauseButtonPosition, l.buttonSize).ref();
    _game.backButton =
        BuildButton(scene, "BackButton", UI::ClickableBtnType::BACK, l.backButtonPosition, l.buttonSize).ref();
    _game.changeButton =
        BuildButton(scene, "ChangeButton", UI::ClickableBtnType::CHANGE, l.changeButtonPosition, l.changeButtonSize)
            .ref();
}

// The game's own components sit on the game manager's node, the cells first: their grid must exist
// before the manager's start rebuilds a saved board onto it. The mode chooser brings one manager's
// node alive when it is created; until then both are inactive.
void SceneSetup::BuildGameMode(Engine::Scene& scene) {
    Engine::Node& gameMode = scene.createNode("GameManager");
    gameMode.setActive(false);
    _game.gameMode = gameMode.ref();
    Cell::CellController::Design cells;
    static_cast<Cell::BaseCellController::Design&>(cells) = CellsDesign(_assets, _game);
    cells._diceParentTr = _game.diceParent;
    cells._tags = &_assets.tags;
    cells._diceData = &_assets.diceData;
    gameMode.addComponent<Cell::CellController>(cells);
    gameMode.addComponent<Dice::DiceSpawnController>(SpawnerDesign(_assets, _game));
    gameMode.addComponent<Dice::DiceRotateController>(RotateDesign(_assets, _game));
    Game::Manager::Design manager;
    static_cast<Game::BaseManager::Design&>(manager) = ManagerDesign(_assets);
    manager._demoMode = &_assets.demoMode;
    manager._cellSettings = &_assets.cellSettings;
    manager._advertService = _services.adverts;
    gameMode.addComponent<Game::Manager>(manager);
    BuildPanelNodes(scene, _assets, _design, _services.adverts, _game.changeButton, gameMode.ref());
}

// Components of both modes: touch input, drag, drop and the merge engine.
void SceneSetup::BuildGameplay(Engine::Scene& scene) {
    Engine::Node& gameplay = scene.createNode("Gameplay");
    const Inp::InputController& input = gameplay.addComponent<Inp::InputController>();
    Dice::DiceMovementController::Design movement;
    movement._tags = &_assets.tags;
    movement._gameStat = &_assets.gameState;
    movement._diceData = &_assets.diceData;
    movement._moveSpeed = &_assets.moveSpeed;
    gameplay.addComponent<Dice::DiceMovementController>(movement);
    Dice::DiceDropController::Design drop;
    drop._diceData = &_assets.diceData;
    drop._diceSpawnSetting = &_assets.diceSpawnSettings;
    drop._diceMatrixTr = &_assets.diceMatrixTr;
    drop._diceMatrixInt = &_assets.diceMatrixInt;
    drop._diceParent = _game.diceParent;
    drop._input = &input;
    drop._tags = &_assets.tags;
    gameplay.addComponent<Dice::DiceDropController>(drop);
    Dice::DiceCollectController::Design collect;
    collect._diceMatrixInt = &_assets.diceMatrixInt;
    collect._dicematrixTr = &_assets.diceMatrixTr;
    collect._scroolBarTr = _game.progressBar;
    gameplay.addComponent<Dice::DiceCollectController>(collect);
}

// The keeper of the best finished games, and the chooser that brings the game or the tutorial alive.
void SceneSetup::BuildKeeperAndChooser(Engine::Scene& scene) {
    BestGamesKeeper::Design keeper;
    keeper.scoreData = &_assets.scoreData;
    keeper.board = &_assets.diceMatrixInt;
    keeper.demoMode = &_assets.demoMode;
    keeper.gameState = &_assets.gameState;
    keeper.clock = _services.clock;
    scene.createNode("BestGamesKeeper").addComponent<BestGamesKeeper>(keeper);
    BuildEffectNodes(scene, _assets, _design);
    _game.demoMode = BuildTutorialNodes(scene, _assets, _design, _game);
    Game::LoadingManager::Design chooser;
    chooser._demoMode = &_assets.demoMode;
    chooser._maskIndex = &_assets.maskIndex;
    chooser._manager = _game.gameMode;
    chooser._demoManager = _game.demoMode;
    scene.createNode("LoadingManager").addComponent<Game::LoadingManager>(chooser);
}

void SceneSetup::BuildGame(Engine::Scene& scene) {
    SetUpCamera(scene.app());
    AddCameraScript(scene);
    _game = GameSceneNodes{};
    BuildBoard(scene);
    BuildDiceAreas(scene);
    BuildProgressBar(scene);
    BuildScoreNodes(scene, _assets, _design, _game.progressBar, _game.progressBarMiddle);
    BuildControls(scene);
    scene.createNode("SoundController").addComponent<Sound::SoundController>().keepAlive = true;
    BuildGameMode(scene);
    BuildGameplay(scene);
    BuildDragLook(scene, _assets, _design, _game.arrow);
    BuildHudLabels(scene, _assets, _design);
    BuildUndoToast(scene, _design.interfaceColors);
    BuildTutorialReplayEnd(scene, &_assets.demoMode);
    BuildKeeperAndChooser(scene);
    EnlargeTextsIfAsked(scene);
    AddSceneFadeIn(scene, Engine::lerp(_design.layout.backgroundTop, _design.layout.backgroundBottom, 0.5f),
                   kSceneFadeTime);
}

}  // namespace Scenes
