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
#include "Scenes/PanelNodes.h"
#include "Scenes/ScoreNodes.h"
#include "Scenes/TutorialNodes.h"
#include "Scenes/TutorialReplay.h"
#include "Scenes/UndoToast.h"
#include "Sound/SoundController.h"
#include "UI/ClickableButton.h"

namespace Scenes {

namespace {

// Registers a builder callback for each of the three scenes and fills a scene with nodes and
// components when its callback runs. Each build first resets the shared camera; the menu and the
// game end with the larger-text pass and a fade-in. The game build creates nodes before the
// components that refer to them: it keeps their handles in _game and copies these, with pointers
// to the shared assets, into the components' Design structs. The callbacks capture the SceneSetup
// itself, so it must outlive every scene build.
Engine::Node& Child(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local = {}) {
    Engine::Node& node = scene.createNode(name, parent);
    node.setLocalPosition(local);
    return node;
}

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

// Reads the option at build time, so a change of the setting shows when a scene is next built.
// Only nodes that already exist are reached, which is why callers run it after their builders.
void EnlargeTextsIfAsked(Engine::Scene& scene) {
    if (!Save::PlayerOptions::LoadLargerText()) return;
    for (Engine::Node* root : scene.roots()) EnlargeTexts(*root);
}

void DefinePress(Engine::Node& node, float down, float seconds) {
    auto& animations = node.addComponent<Engine::Animations>();
    animations.define("Down",
                      [down, seconds](Engine::Node& n) { return Engine::Tween::scale(n.ref(), down, seconds); });
    // "Up" goes to a scale of exactly 1 rather than to the scale before the press, so a node given
    // these animations has to rest at scale 1.
    animations.define("Up", [seconds](Engine::Node& n) { return Engine::Tween::scale(n.ref(), 1.0f, seconds); });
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

// Has no larger-text pass and no fade-in, unlike the other two scenes.
void SceneSetup::BuildLoading(Engine::Scene& scene) {
    SetUpCamera(scene.app());
    AddCameraScript(scene);
    BuildLoadingScene(scene);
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

// Builds the board as a tree of rows and cells and records each cell's handle in _cells, so that
// _cells[r][c] is the cell in row r and column c.
void SceneSetup::BuildBoard(Engine::Scene& scene) {
    const BoardDesign& b = _design.board;
    Engine::Node& board = scene.createNode("Board");
    board.setPosition(b.centre);
    _game.board = board.ref();
    // Replaces whatever an earlier build left with one empty list per row; otherwise the push_back
    // below would append to old handles.
    _cells.assign(static_cast<size_t>(b.rows), {});
    for (int r = 0; r < b.rows; ++r) {
        // The board node stands at the centre, so the centre is subtracted to get local positions.
        // The row carries only the y offset and each cell only its x offset; together they give
        // the cell's place.
        const Engine::Vector3 rowCentre = b.cellPosition(r, 0) - b.centre;
        Engine::Node& row = Child(scene, ("Row" + std::to_string(r)).c_str(), board.ref(), {0.0f, rowCentre.y, 0.0f});
        for (int c = 0; c < b.cols; ++c) {
            const Engine::Vector3 cellCentre = b.cellPosition(r, c) - b.centre;
            Engine::Node& cell =
                Child(scene, ("Cell" + std::to_string(c)).c_str(), row.ref(), {cellCentre.x, 0.0f, 0.0f});
            cell.setTag(_assets.tags.Cell());
            auto& sprite = cell.addComponent<Engine::Sprite>(
                Engine::ShapeKind::RoundedRect, Engine::Vector2{b.cellSize, b.cellSize}, b.inactiveHintColor);
            sprite.setCornerRadius(b.cellSize * 0.16f);
            sprite.setArt("cell");
            cell.addComponent<Engine::BoxCollider2D>(Engine::Vector2{b.cellSize, b.cellSize});
            _cells[static_cast<size_t>(r)].push_back(cell.ref());
        }
    }
    // The grid node's last child is not a row: the panel behind the cells.
    const float width = static_cast<float>(b.cols) * b.cellPitch + b.panelMargin;
    // Both sides count whole pitches, gaps included, plus one margin shared by the two edges: five
    // rows at a pitch of 1 with a margin of 0.2 give a height of 5.2.
    const float height = static_cast<float>(b.rows) * b.cellPitch + b.panelMargin;
    // Created after the loop, so that child r of the board is still row r.
    Engine::Node& panel = Child(scene, "Panel", board.ref(), {0.0f, 0.0f, b.panelZ});
    auto& panelSprite = panel.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect,
                                                           Engine::Vector2{width, height}, b.panelColor);
    panelSprite.setCornerRadius(0.35f);
    panelSprite.setArt("board");
}

// Builds a button whose type decides both its art and what its ClickableButton is told. Collider
// and sprite share the same square size, so the touch area matches the picture at rest.
Engine::Node& SceneSetup::BuildButton(Engine::Scene& scene, const char* name, UI::ClickableBtnType type,
                                      Engine::Vector3 position, float size) {
    Engine::Node& button = scene.createNode(name);
    button.setPosition(position);
    button.setTag(_assets.tags.Button());
    auto& sprite = button.addComponent<Engine::Sprite>(Engine::ShapeKind::Custom, Engine::Vector2{size, size},
                                                       Engine::Color::white());
    // The art's name is the type's name, so a new button type needs art under that name.
    sprite.setArt(std::string(UI::ClickableBtnTypeName(type)));
    button.addComponent<Engine::BoxCollider2D>(Engine::Vector2{size, size});
    button.addComponent<UI::ClickableButton>(type);
    DefinePress(button, _design.layout.buttonPressScale, _design.layout.buttonPressTime);
    return button;
}

// Builds the game scene in order of dependence: board and plain nodes first, then the game
// manager's node, the components shared by both modes, the tutorial, and the chooser after both
// managers' nodes. Moving a step up can hand a component an empty handle, because handles are
// copied into each Design when it is filled.
void SceneSetup::BuildGame(Engine::Scene& scene) {
    Engine::Application& app = scene.app();
    SetUpCamera(app);
    AddCameraScript(scene);
    const LayoutDesign& l = _design.layout;
    const SpawnDesign& s = _design.spawn;
    // Has to come before BuildBoard, which stores the board's handle here; a later reset would
    // wipe it.
    _game = GameSceneNodes{};

    BuildBoard(scene);

    Engine::Node& spawnArea = scene.createNode("SpawnArea");
    spawnArea.setPosition({s.currentDicePosition.x, s.currentDicePosition.y, 0.0f});
    spawnArea.setTag(_assets.tags.SpawnArea());
    spawnArea.addComponent<Engine::BoxCollider2D>(s.areaSize);
    _game.spawnArea = spawnArea.ref();

    Engine::Node& diceParent = scene.createNode("Dices");
    _game.diceParent = diceParent.ref();
    Engine::Node& pool = scene.createNode("DicePoolParent");
    pool.setPosition(l.poolPosition);
    _game.dicePool = pool.ref();

    Engine::Node& bar = scene.createNode("ScroolBar");
    bar.setPosition(l.progressBarPosition);
    _game.progressBar = bar.ref();
    Engine::Node& middle = Child(scene, "Middle", bar.ref());
    auto& arc = middle.addComponent<Engine::Sprite>(Engine::ShapeKind::RadialArc,
                                                    Engine::Vector2{l.progressBarRadius * 2, l.progressBarRadius * 2},
                                                    _design.interfaceColors.progress);
    arc.setThickness(l.progressBarRadius * 0.22f);
    // The arc starts from the amount held in the shared asset, which outlives the scene, and not
    // from zero.
    arc.setInt("_Arc2", _assets.scroolBarAmount.Value());
    _game.progressBarMiddle = middle.ref();
    // The bar's pulse on every arrival.
    auto& barAnimations = bar.addComponent<Engine::Animations>();
    barAnimations.define("Pulse", [](Engine::Node& n) {
        // Back to full size first: a pulse that begins during another would otherwise take a
        // half-punched scale as its starting point.
        n.setLocalScale(1.0f);
        return Engine::Tween::punchScale(n.ref(), Engine::Vector3{0.12f, 0.12f, 0.0f}, 0.25f, 6, 1.0f);
    });

    // Needs the bar's handles set above: it adds the bar's controller to that node, and skips this
    // if the handle is empty. It also fills the shared template for the floating score texts.
    BuildScoreNodes(scene, _assets, _design, _game.progressBar, _game.progressBarMiddle);

    Engine::Node& arrow = scene.createNode("Arrow");
    arrow.setPosition(l.arrowPosition);
    arrow.addComponent<Engine::Sprite>(Engine::ShapeKind::Arrow, Engine::Vector2{l.arrowSize, l.arrowSize},
                                       Engine::Color::white().withAlpha(0.5f));
    // Starts hidden; its handle goes to BuildDragLook further down.
    arrow.setActive(false);
    _game.arrow = arrow.ref();

    _game.pauseButton =
        BuildButton(scene, "PauseButton", UI::ClickableBtnType::PAUSE, l.pauseButtonPosition, l.buttonSize).ref();
    _game.backButton =
        BuildButton(scene, "BackButton", UI::ClickableBtnType::BACK, l.backButtonPosition, l.buttonSize).ref();
    // Must exist before BuildPanelNodes, which hangs the count and advert badges on this button.
    _game.changeButton =
        BuildButton(scene, "ChangeButton", UI::ClickableBtnType::CHANGE, l.changeButtonPosition, l.changeButtonSize)
            .ref();

    Engine::Node& sound = scene.createNode("SoundController");
    sound.addComponent<Sound::SoundController>().keepAlive = true;

    // The game's own components sit on the game manager's node, the cells first: their grid must
    // exist before the manager's start rebuilds a saved board onto it.
    // The mode chooser brings one manager's node alive when it is created; until then both are inactive.
    Engine::Node& gameMode = scene.createNode("GameManager");
    // Switched off before any component is added, so that the game's components do not go live
    // while the rest of the scene is still being built.
    gameMode.setActive(false);
    _game.gameMode = gameMode.ref();
    {
        Cell::CellController::Design d;
        d._gridTransform = _game.board;
        d._cellSettings = &_assets.cellSettings;
        d._cellMatrixTr = &_assets.cellMatrixTr;
        d._diceParentTr = _game.diceParent;
        d._tags = &_assets.tags;
        d._diceData = &_assets.diceData;
        gameMode.addComponent<Cell::CellController>(d);
    }
    // This and the next call read handles from _game. By now all of them are set except demoMode,
    // which is filled near the end.
    gameMode.addComponent<Dice::DiceSpawnController>(SpawnerDesign(_assets, _game));
    gameMode.addComponent<Dice::DiceRotateController>(RotateDesign(_assets, _game));
    {
        Game::Manager::Design d;
        // Assigns through a reference to the base type, so only the BaseManager part of d is
        // filled; the remaining fields are set one by one below.
        static_cast<Game::BaseManager::Design&>(d) = ManagerDesign(_assets);
        d._demoMode = &_assets.demoMode;
        d._cellSettings = &_assets.cellSettings;
        d._advertService = _services.adverts;
        gameMode.addComponent<Game::Manager>(d);
    }
    // Puts the exchange and game-over controllers on the manager's node too, behind the components
    // added above, so they are switched on and off with it. The advert service may be null.
    BuildPanelNodes(scene, _assets, _design, _services.adverts, _game.changeButton, gameMode.ref());

    // Components of both modes: touch input, drag, drop and the merge engine.
    Engine::Node& gameplay = scene.createNode("Gameplay");
    gameplay.addComponent<Inp::InputController>();
    {
        Dice::DiceMovementController::Design d;
        d._tags = &_assets.tags;
        d._gameStat = &_assets.gameState;
        d._diceData = &_assets.diceData;
        d._moveSpeed = &_assets.moveSpeed;
        gameplay.addComponent<Dice::DiceMovementController>(d);
    }
    {
        Dice::DiceDropController::Design d;
        d._diceData = &_assets.diceData;
        d._diceSpawnSetting = &_assets.diceSpawnSettings;
        // The drop and collect controllers are given the same two matrix assets, so both work on
        // one state of the board. The best-games keeper below also points at the integer matrix.
        d._diceMatrixTr = &_assets.diceMatrixTr;
        d._diceMatrixInt = &_assets.diceMatrixInt;
        d._diceParent = _game.diceParent;
        gameplay.addComponent<Dice::DiceDropController>(d);
    }
    {
        Dice::DiceCollectController::Design d;
        d._diceMatrixInt = &_assets.diceMatrixInt;
        d._dicematrixTr = &_assets.diceMatrixTr;
        // Uses the bar's outer node, which carries the "Pulse" animation, and not the "Middle"
        // child with the arc.
        d._scroolBarTr = _game.progressBar;
        gameplay.addComponent<Dice::DiceCollectController>(d);
    }

    BuildDragLook(scene, _assets, _design, _game.arrow);
    BuildHudLabels(scene, _assets, _design);
    BuildUndoToast(scene);
    BuildTutorialReplayEnd(scene, &_assets.demoMode);
    {
        BestGamesKeeper::Design d;
        d.scoreData = &_assets.scoreData;
        d.board = &_assets.diceMatrixInt;
        d.demoMode = &_assets.demoMode;
        d.clock = _services.clock;
        scene.createNode("BestGamesKeeper").addComponent<BestGamesKeeper>(d);
    }
    BuildEffectNodes(scene, _assets, _design);

    // Comes after the other handles are set, since it is passed _game, and before the chooser,
    // which needs the handle it returns.
    _game.demoMode = BuildTutorialNodes(scene, _assets, _design, _game);

    Engine::Node& chooser = scene.createNode("LoadingManager");
    Game::LoadingManager::Design chooserDesign;
    chooserDesign._demoMode = &_assets.demoMode;
    chooserDesign._maskIndex = &_assets.maskIndex;
    // The chooser gets the handles of both managers' nodes, so both nodes must be built by this
    // point.
    chooserDesign._manager = gameMode.ref();
    chooserDesign._demoManager = _game.demoMode;
    chooser.addComponent<Game::LoadingManager>(chooserDesign);

    // Runs once the scene's labels exist. Floating score texts are built later from their
    // template, so they keep the sizes given there.
    EnlargeTextsIfAsked(scene);
    AddSceneFadeIn(scene, Engine::lerp(_design.layout.backgroundTop, _design.layout.backgroundBottom, 0.5f),
                   kSceneFadeTime);
}

}  // namespace Scenes
