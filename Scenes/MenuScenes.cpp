// Builds the loading scene and the menu scene (best score, play, leaderboard/share/star, settings switches).
#include "Scenes/MenuScenes.h"

#include "Engine/Canvas.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Loading/LoadingProgressBar.h"
#include "Loading/LoadingSceneManager.h"
#include "Save/SaveSystem.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/MenuButton.h"
#include "Scenes/MenuPanels.h"
#include "Scenes/MenuSwitches.h"
#include "Scenes/NodeKit.h"
#include "Scenes/TutorialReplay.h"
#include "Sound/SoundController.h"
#include "UI/AppInfoUIController.h"
#include "UI/CameraScript.h"
#include "UI/ClickAction.h"
#include "UI/MenuController.h"
#include "UI/ToastController.h"
#include "Vocabulary/GameState.h"

namespace Scenes {

void AddCameraScript(Engine::Scene& scene) { scene.createNode("CameraScript").addComponent<UI::CameraScript>(); }

namespace {

// The veil clears on game time from the scene's first frame, then goes out of the way.
class FadeIn : public Engine::Component {
public:
    FadeIn(Engine::Color color, float seconds) : _color(color), _seconds(seconds) {}
    // The share of time left, squared, becomes the opacity: halfway through, left is 0.5 and the
    // veil is at 0.25. It thus clears fast at first and slowly towards the end.
    void update() override {
        _elapsed += app().time().deltaTime;
        // A time of zero or less gives 0 at once, which avoids the division and removes the veil
        // on the first update.
        const float left = _seconds > 0.0f ? 1.0f - _elapsed / _seconds : 0.0f;
        if (left <= 0.0f) {
            // The elapsed time is never reset, so the veil works once: if it were made active
            // again, the next update would hide it again.
            node().setActive(false);
            return;
        }
        if (auto* sprite = getComponent<Engine::Sprite>()) sprite->setTint(_color.withAlpha(left * left));
    }

private:
    Engine::Color _color;
    float _seconds;
    float _elapsed = 0.0f;
};

constexpr int kFadeInCanvasOrder = 100;

// The look of a menu button of `size`: its corners round off a third of its height.
MenuButtonLook Look(Engine::Vector2 size, Engine::Color tint, float textSize, const InterfaceColors& colors) {
    // A button 0.7 high gets a corner radius of 0.21. The caption's depth is not listed, so it
    // keeps the default of MenuButtonLook.
    return {size, size.y * 0.3f, tint, textSize, colors.text};
}

// The title and the best score with its caption; returns the best score's label.
Engine::TextLabel& BuildHeading(Engine::Scene& scene, const GameDesign& design) {
    const MenuDesign& m = design.effects.menu;
    const InterfaceColors& colors = design.interfaceColors;
    Label(scene, "Title", {}, m.titlePosition, "Pipfold", 1.1f, colors.text).setBold(true);
    Engine::TextLabel& best = Label(scene, MenuBestScoreNodeName, {}, m.bestScorePosition, "0", 1.0f, colors.text);
    // The caption is a child of the score's label, 0.9 above it, so moving the best score in the
    // design moves both.
    Label(scene, "Caption", best.node().ref(), {0.0f, 0.9f, 0.0f}, "BEST", 0.36f, colors.titleCaption);
    return best;
}

// Play (which says what it does: a stored game that is still on goes on) and how to play.
void BuildPlayButtons(Engine::Scene& scene, const GameDesign& design, UI::MenuController& menu) {
    const MenuDesign& m = design.effects.menu;
    const InterfaceColors& colors = design.interfaceColors;
    // The save is read once, while the scene is built; the caption does not follow later changes
    // to it.
    const Save::Data stored = Save::SaveSystem::LoadData();
    // Both conditions count: a save without a board has nothing to go on with, and a board whose
    // game is over must still offer "PLAY".
    const bool resumes = stored.diceMatrix != nullptr && stored.gameState != Game::State::GAMEOVER;
    const MenuButtonLook play = Look(m.playButtonSize, colors.action, resumes ? 0.42f : 0.5f, colors);
    // The stored game changes only the caption and its size, smaller for the longer word. The
    // click calls the same method in both cases, so the choice between resuming and starting anew
    // is not made here.
    MenuButton(scene, MenuPlayButtonNodeName, {}, m.playButtonPosition, resumes ? "CONTINUE" : "PLAY", play)
        .bind([&menu] { menu.ClickPlayButton(); });
    const MenuButtonLook howTo = Look(m.howToPlaySize, colors.alternative, 0.34f, colors);
    MenuButton(scene, MenuHowToPlayButtonNodeName, {}, m.howToPlayPosition, "HOW TO PLAY", howTo).bind([&menu] {
        StartTutorialReplay(menu.app());
    });
}

// The row of the leaderboard, share and star buttons.
void BuildAppButtons(Engine::Scene& scene, Engine::Node& menu, GameAssets& assets, const GameDesign& design,
                     const Services& services) {
    const MenuDesign& m = design.effects.menu;
    // The design carries plain pointers into assets, so assets must outlive the menu scene.
    UI::AppInfoUIController::Design d;
    d._appInfo = &assets.appInfo;
    d._scoreData = &assets.scoreData;
    d._gameServices = services.gameServices;
    d._shareService = services.share;
    d._linkOpener = services.links;
    d._leaderboardId = design.effects.appInfo.leaderboardId;
    auto& appInfo = menu.addComponent<UI::AppInfoUIController>(d);
    const InterfaceColors& colors = design.interfaceColors;
    // One square look serves all three buttons; only the text size changes between them, smaller
    // for "SHARE", which has a letter more than the others.
    MenuButtonLook look = Look({m.appButtonSize, m.appButtonSize}, colors.alternative, 0.3f, colors);
    const Engine::Vector3 row = m.appButtonsPosition;
    // The design gives the centre of the row, where "SHARE" stands. With a centre of 0 and a
    // spacing of 2, the buttons are at -2, 0 and 2.
    MenuButton(scene, MenuLeaderboardButtonNodeName, {}, {row.x - m.appButtonSpacing, row.y, row.z}, "RANK", look)
        .bind([&appInfo] { appInfo.ClickLeaderBoardButton(); });
    look.textSize = 0.28f;
    MenuButton(scene, MenuShareButtonNodeName, {}, row, "SHARE", look).bind([&appInfo] { appInfo.ClickShareButton(); });
    look.textSize = 0.3f;
    MenuButton(scene, MenuStarButtonNodeName, {}, {row.x + m.appButtonSpacing, row.y, row.z}, "RATE", look)
        .bind([&appInfo] { appInfo.ClickStarButton(); });
}

// Where the game can end itself: a quit button, and the back key, both asking first.
void BuildQuit(Engine::Scene& scene, Engine::Node& menu, const GameDesign& design) {
    // The button below and the back key work on this one component, so either can close what the
    // other opened.
    QuitQuestion& ask = BuildQuitQuestion(scene, menu, design);
    const InterfaceColors& colors = design.interfaceColors;
    const MenuButtonLook look = Look({1.5f, 0.7f}, colors.alternative, 0.3f, colors);
    MenuButton(scene, MenuQuitButtonNodeName, {}, design.effects.menu.quitButtonPosition, "QUIT", look).bind([&ask] {
        ask.Toggle();
    });
}

// The short messages at the bottom (a copied link, an unavailable service).
void BuildToast(Engine::Scene& scene, Engine::Node& menu, const GameDesign& design) {
    const MenuDesign& m = design.effects.menu;
    Engine::Node& toast = Child(scene, MenuToastNodeName, {}, m.toastPosition);
    Shape(toast, Engine::ShapeKind::RoundedRect, {5.6f, 0.8f}, design.interfaceColors.menuToast).setCornerRadius(0.4f);
    Label(scene, "Text", toast.ref(), {0.0f, 0.0f, -0.1f}, "", 0.3f, design.interfaceColors.text);
    toast.setActive(false);
    // The controller sits on the menu because the toast node is inactive until there is a message
    // to show. It gets the node and the time from the design.
    menu.addComponent<UI::ToastController>(UI::ToastController::Design{toast.ref(), m.toastTime});
}

}  // namespace

void AddSceneFadeIn(Engine::Scene& scene, Engine::Color color, float seconds) {
    Engine::Node& veil = scene.createNode(SceneFadeInNodeName);
    // The veil has a canvas of its own with a high order, and stands far forward at z -9.5, to
    // cover the rest of the scene.
    veil.addComponent<Engine::Canvas>(kFadeInCanvasOrder);
    veil.setPosition({0.0f, 0.0f, -9.5f});
    // The shape has the full colour from the start, so the scene is covered even before FadeIn's
    // first update.
    Shape(veil, Engine::ShapeKind::Custom, {60.0f, 60.0f}, color, "backdrop");
    veil.addComponent<FadeIn>(color, seconds);
}

void BuildLoadingScene(Engine::Scene& scene, const InterfaceColors& colors) {
    Engine::Node& loading = scene.createNode("Loading");
    loading.addComponent<Engine::TextLabel>("Loading", 0.6f, colors.text);
    loading.addComponent<Loading::LoadingSceneManager>();
    // A thin bar under the word fills with the load's progress.
    constexpr float kBarWidth = 4.0f, kBarHeight = 0.16f;
    Engine::Node& track = Child(scene, "LoadingBar", loading.ref(), {0.0f, -0.8f, 0.0f});
    Shape(track, Engine::ShapeKind::RoundedRect, {kBarWidth, kBarHeight}, colors.loadingTrack)
        .setCornerRadius(kBarHeight * 0.5f);
    // The fill starts at the track's left end, x = -2 for a width of 4, and slightly in front of
    // it.
    Engine::Node& fill = Child(scene, "LoadingBarFill", track.ref(), {-0.5f * kBarWidth, 0.0f, -0.01f});
    // A width scale of 0 makes the bar start empty; the height keeps its full scale.
    fill.setLocalScale({0.0f, 1.0f, 1.0f});
    Shape(fill, Engine::ShapeKind::RoundedRect, {kBarWidth, kBarHeight}, colors.loadingFill)
        .setCornerRadius(kBarHeight * 0.5f);
    // The full width goes along with the node, since the node's scale alone does not tell how long
    // the bar is.
    loading.addComponent<Loading::LoadingProgressBar>(Loading::LoadingProgressBar::Design{fill.ref(), kBarWidth});
}

void BuildMenuScene(Engine::Scene& scene, GameAssets& assets, const GameDesign& design, const Services& services) {
    // First of all: the settings must give the switches their state before the switches start.
    Engine::Node& settings = scene.createNode("Settings");
    scene.createNode("SoundController").addComponent<Sound::SoundController>().keepAlive = true;
    // Built before the menu controller, which takes a pointer to this label.
    Engine::TextLabel& bestText = BuildHeading(scene, design);

    Engine::Node& menu = scene.createNode("Menu");
    UI::MenuController& menuController = menu.addComponent<UI::MenuController>(UI::MenuController::Design{&bestText});
    BuildPlayButtons(scene, design, menuController);
    BuildAppButtons(scene, menu, assets, design, services);
    // The settings node made at the top is only handed over here; creating it at this point
    // instead would break the order described there.
    BuildMenuSwitches(scene, settings, assets, design, services);
    // Without canQuit there is no quit button, no question and no QuitQuestion to listen for the
    // back key.
    if (services.canQuit) BuildQuit(scene, menu, design);
    BuildToast(scene, menu, design);
    BuildLeaderboardPanel(scene, menu, design);
}

}  // namespace Scenes
