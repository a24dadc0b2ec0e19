// Builds the loading scene and the menu scene (best score, play, leaderboard/share/star, settings switches).
#include "Scenes/MenuScenes.h"

#include <functional>
#include <string>

#include "Engine/Application.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Collider2D.h"
#include "Engine/Input.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Loading/LoadingProgressBar.h"
#include "Loading/LoadingSceneManager.h"
#include "Save/PlayerOptions.h"
#include "Save/SaveSystem.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/PanelButton.h"
#include "Scenes/TutorialReplay.h"
#include "Sound/SoundController.h"
#include "UI/AppInfoUIController.h"
#include "UI/CameraScript.h"
#include "UI/ClickAction.h"
#include "UI/LeaderboardOverlayController.h"
#include "UI/MenuController.h"
#include "UI/ToastController.h"
#include "UI/ToggleController.h"
#include "UI/VolumeToggleController.h"
#include "Vocabulary/GameState.h"

namespace Scenes {

namespace {

Engine::Node& Child(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local = {}) {
    Engine::Node& node = scene.createNode(name, parent);
    node.setLocalPosition(local);
    return node;
}

Engine::Node& Label(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                    const char* text, float size, Engine::Color color = Engine::Color::white()) {
    Engine::Node& node = Child(scene, name, parent, local);
    node.addComponent<Engine::TextLabel>(text, size, color);
    return node;
}

// A clickable panel with a label; its click runs what is bound to its ClickAction.
UI::ClickAction& Button(Engine::Scene& scene, const char* name, Engine::Vector3 position, Engine::Vector2 size,
                        Engine::Color tint, const char* text, float textSize) {
    Engine::Node& button = scene.createNode(name);
    button.setPosition(position);
    auto& sprite = button.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, size, tint);
    sprite.setCornerRadius(size.y * 0.3f);
    button.addComponent<Engine::BoxCollider2D>(size);
    Label(scene, (std::string(name) + "Label").c_str(), button.ref(), {0.0f, 0.0f, -0.1f}, text, textSize);
    button.addComponent<PressFeedback>();
    return button.addComponent<UI::ClickAction>();
}

// One switch: the background with the collider, the handle, and the on and off icons inside the ends.
UI::ToggleController& Switch(Engine::Scene& scene, const char* name, const char* caption, Engine::Vector3 rowPosition,
                             const MenuDesign& m, bool on = true) {
    Engine::Node& caption_ = scene.createNode((std::string(name) + "Caption").c_str());
    caption_.setPosition({rowPosition.x - 1.0f, rowPosition.y, rowPosition.z});
    caption_.addComponent<Engine::TextLabel>(caption, 0.36f).setAlignment(Engine::TextAlignment::Right);

    Engine::Node& background = scene.createNode(name);
    background.setPosition({rowPosition.x + 1.4f, rowPosition.y, rowPosition.z});
    auto& backSprite =
        background.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, m.switchSize, m.switchBackground);
    backSprite.setCornerRadius(m.switchSize.y * 0.5f);
    background.addComponent<Engine::BoxCollider2D>(m.switchSize);

    const float iconX = m.switchSize.x * 0.5f - m.switchHandleSize * 0.5f - m.switchHandleOffset;
    Engine::Node& onIcon = Label(scene, "OnIcon", background.ref(), {-iconX, 0.0f, -0.05f}, "ON", 0.26f);
    onIcon.addComponent<Engine::CanvasGroup>(1.0f);
    Engine::Node& offIcon = Label(scene, "OffIcon", background.ref(), {iconX, 0.0f, -0.05f}, "OFF", 0.26f);
    offIcon.addComponent<Engine::CanvasGroup>(1.0f);

    Engine::Node& handle = Child(scene, "Handle", background.ref(), {0.0f, 0.0f, -0.1f});
    auto& handleSprite = handle.addComponent<Engine::Sprite>(
        Engine::ShapeKind::Circle, Engine::Vector2{m.switchHandleSize, m.switchHandleSize}, m.switchOnColor);

    UI::ToggleController::Design d;
    d.isOn = on;
    d.onColorHandle = m.switchOnColor;
    d.offColorHandle = m.switchOffColor;
    d.handleImage = &handleSprite;
    d.toggle = background.ref();
    d.handle = handle.ref();
    d.handleOffset = m.switchHandleOffset;
    d.onIcon = onIcon.ref();
    d.offIcon = offIcon.ref();
    d.speed = m.switchSpeed;
    return background.addComponent<UI::ToggleController>(d);
}

// The back key in the menu asks before the game quits: the question opens, a second back closes it.
class QuitQuestion : public Engine::Component {
public:
    explicit QuitQuestion(Engine::NodeRef panel) : _panel(panel) {}

    void update() override {
        if (app().input().backKeyDown()) Toggle();
    }
    double secondsUntilDue() const override { return Engine::kNeverDue; }
    void Toggle() {
        if (Engine::Node* panel = _panel.get()) {
            const bool open = !panel->activeSelf();
            panel->setActive(open);
            Sound::SoundController::PlaySound(open ? Sound::SoundName::CLICKOPEN : Sound::SoundName::CLICKCLOSE);
            if (open) {
                panel->setLocalScale(0.85f);
                Engine::Tween::scale(panel->ref(), 1.0f, 0.25f).ease(Engine::Ease::OutBack).target(panel->ref());
            }
        }
    }

private:
    Engine::NodeRef _panel;
};

}  // namespace

void AddCameraScript(Engine::Scene& scene) { scene.createNode("CameraScript").addComponent<UI::CameraScript>(); }

namespace {

// The veil clears on game time from the scene's first frame, then goes out of the way.
class FadeIn : public Engine::Component {
public:
    FadeIn(Engine::Color color, float seconds) : _color(color), _seconds(seconds) {}
    void update() override {
        _elapsed += app().time().deltaTime;
        const float left = _seconds > 0.0f ? 1.0f - _elapsed / _seconds : 0.0f;
        if (left <= 0.0f) {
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

}  // namespace

void AddSceneFadeIn(Engine::Scene& scene, Engine::Color color, float seconds) {
    Engine::Node& veil = scene.createNode(SceneFadeInNodeName);
    veil.addComponent<Engine::Canvas>(kFadeInCanvasOrder);
    veil.setPosition({0.0f, 0.0f, -9.5f});
    veil.addComponent<Engine::Sprite>(Engine::ShapeKind::Custom, Engine::Vector2{60.0f, 60.0f}, color)
        .setArt("backdrop");
    veil.addComponent<FadeIn>(color, seconds);
}

void BuildLoadingScene(Engine::Scene& scene) {
    Engine::Node& loading = scene.createNode("Loading");
    loading.addComponent<Engine::TextLabel>("Loading", 0.6f);
    loading.addComponent<Loading::LoadingSceneManager>();
    // A thin bar under the word fills with the load's progress.
    constexpr float kBarWidth = 4.0f, kBarHeight = 0.16f;
    Engine::Node& track = Child(scene, "LoadingBar", loading.ref(), {0.0f, -0.8f, 0.0f});
    track
        .addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{kBarWidth, kBarHeight},
                                      Engine::Color::white().withAlpha(0.15f))
        .setCornerRadius(kBarHeight * 0.5f);
    Engine::Node& fill = Child(scene, "LoadingBarFill", track.ref(), {-0.5f * kBarWidth, 0.0f, -0.01f});
    fill.setLocalScale({0.0f, 1.0f, 1.0f});
    fill.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{kBarWidth, kBarHeight},
                                      Engine::Color::fromHex(0x7FE3B0))
        .setCornerRadius(kBarHeight * 0.5f);
    loading.addComponent<Loading::LoadingProgressBar>(Loading::LoadingProgressBar::Design{fill.ref(), kBarWidth});
}

void BuildMenuScene(Engine::Scene& scene, GameAssets& assets, const GameDesign& design, const Services& services) {
    const MenuDesign& m = design.effects.menu;
    const Engine::Color accent = design.interfaceColors.action;
    const Engine::Color quiet = design.interfaceColors.alternative;

    // First of all: the settings must give the switches their stored state before the switches start.
    Engine::Node& settings = scene.createNode("Settings");
    Engine::Node& sound = scene.createNode("SoundController");
    sound.addComponent<Sound::SoundController>().keepAlive = true;

    Engine::Node& title = scene.createNode("Title");
    title.setPosition(m.titlePosition);
    title.addComponent<Engine::TextLabel>("Pipfold", 1.1f).setBold(true);

    Engine::Node& best = scene.createNode(MenuBestScoreNodeName);
    best.setPosition(m.bestScorePosition);
    auto& bestText = best.addComponent<Engine::TextLabel>("0", 1.0f);
    Label(scene, "Caption", best.ref(), {0.0f, 0.9f, 0.0f}, "BEST", 0.36f, Engine::Color::white().withAlpha(0.7f));

    Engine::Node& menu = scene.createNode("Menu");
    UI::MenuController& menuController = menu.addComponent<UI::MenuController>(UI::MenuController::Design{&bestText});
    // The button says what it does: a stored game that is still on goes on.
    const Save::Data stored = Save::SaveSystem::LoadData();
    const bool resumes = stored.diceMatrix != nullptr && stored.gameState != Game::State::GAMEOVER;
    Button(scene, MenuPlayButtonNodeName, m.playButtonPosition, m.playButtonSize, accent, resumes ? "CONTINUE" : "PLAY",
           resumes ? 0.42f : 0.5f)
        .bind([&menuController] { menuController.ClickPlayButton(); });
    Button(scene, MenuHowToPlayButtonNodeName, m.howToPlayPosition, m.howToPlaySize, quiet, "HOW TO PLAY", 0.34f)
        .bind([&menuController] { StartTutorialReplay(menuController.app()); });

    UI::AppInfoUIController::Design appDesign;
    appDesign._appInfo = &assets.appInfo;
    appDesign._scoreData = &assets.scoreData;
    appDesign._gameServices = services.gameServices;
    appDesign._shareService = services.share;
    appDesign._linkOpener = services.links;
    appDesign._leaderboardId = design.effects.appInfo.leaderboardId;
    auto& appInfo = menu.addComponent<UI::AppInfoUIController>(appDesign);
    const Engine::Vector2 appSize{m.appButtonSize, m.appButtonSize};
    const Engine::Vector3 row = m.appButtonsPosition;
    Button(scene, MenuLeaderboardButtonNodeName, {row.x - m.appButtonSpacing, row.y, row.z}, appSize, quiet, "RANK",
           0.3f)
        .bind([&appInfo] { appInfo.ClickLeaderBoardButton(); });
    Button(scene, MenuShareButtonNodeName, row, appSize, quiet, "SHARE", 0.28f).bind([&appInfo] {
        appInfo.ClickShareButton();
    });
    Button(scene, MenuStarButtonNodeName, {row.x + m.appButtonSpacing, row.y, row.z}, appSize, quiet, "RATE", 0.3f)
        .bind([&appInfo] { appInfo.ClickStarButton(); });

    const Engine::Vector3 s = m.switchesPosition;
    UI::ToggleController& music = Switch(scene, MenuMusicSwitchNodeName, "Music", s, m);
    UI::ToggleController& effects =
        Switch(scene, MenuSoundSwitchNodeName, "Sound", {s.x, s.y - m.switchSpacing, s.z}, m);
    UI::ToggleController& notify =
        Switch(scene, MenuNotifySwitchNodeName, "Reminder", {s.x, s.y - 2.0f * m.switchSpacing, s.z}, m);
    UI::ToggleController& lessMotion =
        Switch(scene, MenuReduceMotionSwitchNodeName, "Less motion", {s.x, s.y - 3.0f * m.switchSpacing, s.z}, m,
               Save::PlayerOptions::LoadReduceMotion());
    UI::ToggleController& largerText =
        Switch(scene, MenuLargerTextSwitchNodeName, "Larger text", {s.x, s.y - 4.0f * m.switchSpacing, s.z}, m,
               Save::PlayerOptions::LoadLargerText());

    UI::VolumeToggleController::Design volumeDesign;
    volumeDesign._musicToggle = &music;
    volumeDesign._soundToggle = &effects;
    volumeDesign._notifyToggle = &notify;
    volumeDesign._appInfo = &assets.appInfo;
    volumeDesign._localNotifications = services.notifications;
    auto& volume = settings.addComponent<UI::VolumeToggleController>(volumeDesign);
    // Each switch's click starts its animation and applies the new setting.
    auto bindSwitch = [](UI::ToggleController& toggle, std::function<void()> action) {
        auto& click = toggle.node().addComponent<UI::ClickAction>();
        click.bind([&toggle] { toggle.Switching(); });
        click.bind(std::move(action));
    };
    bindSwitch(music, [&volume] { volume.ClickMusicVolumeButton(); });
    bindSwitch(effects, [&volume] { volume.ClickSoundVolumeButton(); });
    bindSwitch(notify, [&volume] { volume.ClickNotifyStateButton(); });
    // The comfort switches store the new state (the switch still shows the old one) and click like the others.
    auto comfort = [](UI::ToggleController& toggle, void (*store)(bool)) {
        return [&toggle, store] {
            const bool on = !toggle.isOn;
            store(on);
            Sound::SoundController::PlaySound(on ? Sound::SoundName::CLICKOPEN : Sound::SoundName::CLICKCLOSE);
        };
    };
    bindSwitch(lessMotion, comfort(lessMotion, &Save::PlayerOptions::SaveReduceMotion));
    bindSwitch(largerText, comfort(largerText, &Save::PlayerOptions::SaveLargerText));

    // Where the game can end itself: a quit button, and the back key, both asking first.
    if (services.canQuit) {
        Engine::Node& question = scene.createNode(MenuQuitPanelNodeName);
        question.setPosition({0.0f, 0.5f, -4.0f});
        Child(scene, "Dim", question.ref(), {0.0f, 0.0f, 0.05f})
            .addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{40.0f, 40.0f},
                                          Engine::Color::fromHex(0x000000, 0.55f));
        question.addComponent<Engine::BoxCollider2D>(Engine::Vector2{40.0f, 40.0f});
        auto& card = question.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{6.4f, 3.8f},
                                                           Engine::Color::fromHex(0x1B1E3C));
        card.setCornerRadius(0.5f);
        Label(scene, "Title", question.ref(), {0.0f, 1.05f, -0.1f}, "Quit Pipfold?", 0.42f);
        auto& ask = menu.addComponent<QuitQuestion>(question.ref());
        auto choice = [&](const char* name, float x, Engine::Color tint, const char* text) -> UI::ClickAction& {
            Engine::Node& button = Child(scene, name, question.ref(), {x, -0.6f, -0.1f});
            const Engine::Vector2 size{2.4f, 0.95f};
            button.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, size, tint).setCornerRadius(0.3f);
            button.addComponent<Engine::BoxCollider2D>(size);
            Label(scene, (std::string(name) + "Label").c_str(), button.ref(), {0.0f, 0.0f, -0.05f}, text, 0.34f);
            button.addComponent<PressFeedback>();
            return button.addComponent<UI::ClickAction>();
        };
        choice(MenuQuitNoButtonNodeName, -1.4f, quiet, "STAY").bind([&ask] { ask.Toggle(); });
        choice(MenuQuitYesButtonNodeName, 1.4f, accent, "QUIT").bind([&menuController] {
            menuController.app().requestQuit();
        });
        question.setActive(false);
        Button(scene, MenuQuitButtonNodeName, m.quitButtonPosition, {1.5f, 0.7f}, quiet, "QUIT", 0.3f).bind([&ask] {
            ask.Toggle();
        });
    }

    Engine::Node& toast = scene.createNode(MenuToastNodeName);
    toast.setPosition(m.toastPosition);
    auto& toastBack = toast.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{5.6f, 0.8f},
                                                         Engine::Color::fromHex(0x11132A, 0.85f));
    toastBack.setCornerRadius(0.4f);
    Label(scene, "Text", toast.ref(), {0.0f, 0.0f, -0.1f}, "", 0.3f);
    toast.setActive(false);
    menu.addComponent<UI::ToastController>(UI::ToastController::Design{toast.ref(), m.toastTime});

    // The local leaderboard's view, over everything; a tap anywhere closes it. The best score, then
    // the ten best finished games in four columns, then where the game in progress would stand.
    Engine::Node& board = scene.createNode(MenuLeaderboardPanelNodeName);
    board.setPosition({0.0f, 0.3f, -3.0f});
    auto& boardBack = board.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{7.8f, 10.4f},
                                                         Engine::Color::fromHex(0x1B1E3C));
    boardBack.setCornerRadius(0.5f);
    Child(scene, "Dim", board.ref(), {0.0f, 0.0f, 0.05f})
        .addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{40.0f, 40.0f},
                                      Engine::Color::fromHex(0x000000, 0.55f));
    board.addComponent<Engine::BoxCollider2D>(Engine::Vector2{40.0f, 40.0f});
    const Engine::Color faint = Engine::Color::white().withAlpha(0.6f);
    Label(scene, "Title", board.ref(), {0.0f, 4.5f, -0.1f}, "LEADERBOARD", 0.4f);
    Engine::Node& boardBest = Label(scene, "Best", board.ref(), {0.0f, 3.55f, -0.1f}, "0", 0.6f, accent);
    auto column = [&](const char* name, float x, Engine::TextAlignment alignment, const char* heading) {
        Label(scene, (std::string(name) + "Heading").c_str(), board.ref(), {x, 2.55f, -0.1f}, heading, 0.2f, faint)
            .getComponent<Engine::TextLabel>()
            ->setAlignment(alignment);
        auto* label = Label(scene, name, board.ref(), {x, -0.35f, -0.1f}, "", 0.28f).getComponent<Engine::TextLabel>();
        label->setAlignment(alignment);
        return label;
    };
    UI::LeaderboardOverlayController::Design overlayDesign;
    overlayDesign._panelTr = board.ref();
    overlayDesign._bestScoreText = boardBest.getComponent<Engine::TextLabel>();
    overlayDesign._placesText = column(MenuLeaderboardPlacesNodeName, -2.95f, Engine::TextAlignment::Right, "#");
    overlayDesign._scoresText = column(MenuLeaderboardScoresNodeName, -0.75f, Engine::TextAlignment::Right, "SCORE");
    overlayDesign._diceText = column(MenuLeaderboardDiceNodeName, 0.3f, Engine::TextAlignment::Center, "DIE");
    overlayDesign._datesText = column(MenuLeaderboardDatesNodeName, 3.45f, Engine::TextAlignment::Right, "DATE");
    overlayDesign._currentGameText =
        Label(scene, MenuLeaderboardCurrentNodeName, board.ref(), {0.0f, -3.75f, -0.1f}, "", 0.26f)
            .getComponent<Engine::TextLabel>();
    Label(scene, "Hint", board.ref(), {0.0f, -4.55f, -0.1f}, "Tap to close", 0.22f, faint);
    board.setActive(false);
    auto& overlay = menu.addComponent<UI::LeaderboardOverlayController>(overlayDesign);
    board.addComponent<UI::ClickAction>().bind([&overlay] { overlay.Close(); });
}

}  // namespace Scenes
