// Builds the game scene's panels: the exchange button's badges and panel, the game-over and pause panels.
#include "Scenes/PanelNodes.h"

#include <algorithm>
#include <string>

#include "Dice/DiceComponent.h"
#include "Engine/Animations.h"
#include "Engine/Canvas.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Save/SaveSystem.h"
#include "Scenes/CloseFade.h"
#include "Scenes/ControlAnswers.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/PanelButton.h"
#include "Score/ScoreData.h"
#include "Sound/SoundController.h"
#include "UI/BonusCanvasController.h"
#include "UI/ClickableButton.h"
#include "UI/GameOverCanvasController.h"
#include "UI/PauseCanvasController.h"
#include "Vocabulary/DieValues.h"

namespace Scenes {

namespace {

// Panels are drawn over the board; their controls lie nearest the viewer so they take the pointer.
constexpr float kOverlayZ = -6.0f;
constexpr float kPanelZ = -7.0f;
constexpr float kControlZ = -0.2f;  // local, in front of the card
constexpr int kGameOverCanvasOrder = 20;
constexpr int kPauseCanvasOrder = 10;

const Engine::Color kCard = Engine::Color::fromHex(0xF7F4FF);
const Engine::Color kInk = Engine::Color::fromHex(0x2A2F5E);
const Engine::Color kBackdrop = Engine::Color{0.0f, 0.0f, 0.0f, 0.55f};

// The exchange panel offers a die of each value below the exploding one, which would be an explosion
// for free.
constexpr int kOfferedDice = Dice::ExplodingValue - Dice::LowestValue;
constexpr float kOfferSize = 1.3f;
constexpr float kOfferPitch = 1.8f;

Engine::Node& Child(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local = {}) {
    Engine::Node& node = scene.createNode(name, parent);
    node.setLocalPosition(local);
    return node;
}

Engine::Sprite& Shape(Engine::Node& node, Engine::ShapeKind kind, Engine::Vector2 size, Engine::Color tint,
                      const char* art) {
    auto& sprite = node.addComponent<Engine::Sprite>(kind, size, tint);
    if (art != nullptr) sprite.setArt(art);
    return sprite;
}

Engine::TextLabel& Text(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                        std::string text, float size, Engine::Color color, bool bold = true) {
    Engine::Node& node = Child(scene, name, parent, local);
    auto& label = node.addComponent<Engine::TextLabel>(std::move(text), size, color);
    label.setBold(bold);
    return label;
}

Engine::Node& Backdrop(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local) {
    Engine::Node& node = Child(scene, name, parent, local);
    Shape(node, Engine::ShapeKind::Custom, {40.0f, 40.0f}, kBackdrop, "backdrop");
    return node;
}

Engine::Node& Card(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                   Engine::Vector2 size) {
    Engine::Node& node = Child(scene, name, parent, local);
    Shape(node, Engine::ShapeKind::Custom, size, kCard, "card").setCornerRadius(0.4f);
    return node;
}

// "Open": the card grows in with a little overshoot; `done` (if any) runs when it has opened.
void DefineOpen(Engine::Node& node, Engine::NodeRef owner, std::function<void()> done = {}) {
    node.addComponent<Engine::Animations>().define("Open", [owner, done](Engine::Node& n) {
        n.setLocalScale(0.8f);
        Engine::Tween t = Engine::Tween::scale(n.ref(), 1.0f, 0.3f).ease(Engine::Ease::OutBack);
        if (done) t.target(owner).onComplete(done);
        return t;
    });
}

Engine::Node& InterfaceButton(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                              const char* caption, Engine::Color tint, std::function<void()> onClick) {
    const Engine::Vector2 size{4.4f, 1.15f};
    Engine::Node& button = Child(scene, name, parent, local);
    Shape(button, Engine::ShapeKind::RoundedRect, size, tint, nullptr).setCornerRadius(0.5f);
    button.addComponent<Engine::BoxCollider2D>(size);
    button.addComponent<PanelButton>(std::move(onClick));
    Text(scene, "Label", button.ref(), {0.0f, 0.0f, -0.05f}, caption, 0.45f, Engine::Color::white());
    return button;
}

Engine::Node& PanelControl(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                           UI::ClickableBtnType type, Engine::Vector2 size, Engine::Color tint) {
    Engine::Node& button = Child(scene, name, parent, local);
    Shape(button, Engine::ShapeKind::Custom, size, tint, std::string(UI::ClickableBtnTypeName(type)).c_str());
    button.addComponent<Engine::BoxCollider2D>(size);
    button.addComponent<UI::ClickableButton>(type);
    return button;
}

void DefinePress(Engine::Node& node, float down, float seconds) {
    auto* animations = node.getComponent<Engine::Animations>();
    if (animations == nullptr) animations = &node.addComponent<Engine::Animations>();
    animations->define("Down",
                       [down, seconds](Engine::Node& n) { return Engine::Tween::scale(n.ref(), down, seconds); });
    animations->define("Up", [seconds](Engine::Node& n) { return Engine::Tween::scale(n.ref(), 1.0f, seconds); });
}

// A badge's number keeps inside its circle: two digits and more are drawn smaller.
class FitInBadge : public Engine::Component {
public:
    FitInBadge(float oneDigit, float more) : _oneDigit(oneDigit), _more(more) {}
    void update() override {
        if (auto* label = getComponent<Engine::TextLabel>())
            label->setFontSize(label->text().size() >= 2 ? _more : _oneDigit);
    }
    double secondsUntilDue() const override { return Engine::kNeverDue; }

private:
    float _oneDigit, _more;
};

// "Active": a badge pops when it is shown.
Engine::Node& Badge(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                    Engine::Color tint) {
    Engine::Node& badge = Child(scene, name, parent, local);
    Shape(badge, Engine::ShapeKind::Custom, {0.5f, 0.5f}, tint, "badge");
    badge.addComponent<Engine::Animations>().define("Active", [](Engine::Node& n) {
        n.setLocalScale(1.0f);
        return Engine::Tween::punchScale(n.ref(), Engine::Vector3{0.3f, 0.3f, 0.0f}, 0.3f, 6, 1.0f);
    });
    return badge;
}

// ---- The exchange button's badges and the exchange panel ----

void BuildChangePanel(Engine::Scene& scene, GameAssets& assets, const GameDesign& design,
                      Platform::AdvertService* adverts, Engine::NodeRef changeButton, Engine::NodeRef gameMode) {
    const InterfaceColors& colors = design.interfaceColors;
    UI::BonusCanvasController::Design d;
    d._changeIconTr = changeButton;
    d._changeCount = &assets.changeCount;
    d._adsCount = &assets.adsCount;
    d._gameState = &assets.gameState;
    d._diceData = &assets.diceData;
    d._advertService = adverts;
    d._activeIconColor = Engine::Color::white();
    d._deactiveIconColor = Engine::Color::white().withAlpha(0.35f);

    if (Engine::Node* icon = changeButton.get()) {
        auto* animations = icon->getComponent<Engine::Animations>();
        if (animations == nullptr) animations = &icon->addComponent<Engine::Animations>();
        const float down = design.layout.buttonPressScale, time = design.layout.buttonPressTime;
        animations->define("Select",
                           [down, time](Engine::Node& n) { return Engine::Tween::scale(n.ref(), down, time); });
        animations->define("Drop", [time](Engine::Node& n) { return Engine::Tween::scale(n.ref(), 1.0f, time); });

        const float corner = design.layout.changeButtonSize * 0.42f;
        Engine::Node& count =
            Badge(scene, ChangeCountAreaNodeName, changeButton, {corner, corner, -0.1f}, Engine::Color::white());
        Text(scene, ChangeCountTextNodeName, count.ref(), {0.0f, 0.0f, -0.05f}, "0", 0.3f, Engine::Color::white());
        count.find(ChangeCountTextNodeName)->addComponent<FitInBadge>(0.3f, 0.2f);
        count.setActive(false);
        Engine::Node& ads =
            Badge(scene, ChangeAdsIconNodeName, changeButton, {corner, corner, -0.1f}, colors.alternative);
        Text(scene, "Label", ads.ref(), {0.0f, 0.0f, -0.05f}, "AD", 0.22f, Engine::Color::white());
        ads.setActive(false);
        d._changeCountAreaTr = count.ref();
        d._changeCountText = count.find(ChangeCountTextNodeName);
        d._adsIconTr = ads.ref();
    }

    const Engine::Vector3 centre{0.0f, 0.6f, kPanelZ};
    Engine::Node& overlay = Backdrop(scene, ChangeOverlayNodeName, {}, {0.0f, 0.0f, kOverlayZ});
    AddCloseFade(scene, overlay);
    overlay.setActive(false);
    Engine::Node& panel = Card(scene, ChangePanelNodeName, {}, centre, {7.6f, 7.4f});
    DefineOpen(panel, gameMode);
    Text(scene, "Title", panel.ref(), {0.0f, 2.9f, kControlZ}, "CHOOSE A DIE", 0.5f, kInk);

    Engine::Node& dice = Child(scene, "ChangePanelDices", panel.ref(), {0.0f, 0.8f, kControlZ});
    for (int v = 1; v <= kOfferedDice; ++v) {
        const int column = (v - 1) % 3, row = (v - 1) / 3;
        const Engine::Vector3 at{(static_cast<float>(column) - 1.0f) * kOfferPitch, row == 0 ? 0.9f : -0.9f, 0.0f};
        Engine::Node& die =
            PanelControl(scene, ("Dice" + std::to_string(v)).c_str(), dice.ref(), at, UI::ClickableBtnType::DICE,
                         {kOfferSize, kOfferSize}, design.dice.colors[static_cast<size_t>(v - 1)]);
        die.getComponent<Engine::Sprite>()->setInt("value", v);
        die.addComponent<Dice::DiceComponent>(v);
    }
    Engine::Node& marker = Child(scene, ChangeSelectMarkerNodeName, dice.ref(), {0.0f, 0.0f, -1.0f});
    Shape(marker, Engine::ShapeKind::Ring, {kOfferSize * 1.25f, kOfferSize * 1.25f}, kInk, nullptr).setThickness(0.09f);
    marker.addComponent<Engine::Animations>().define("Anim", [](Engine::Node& n) {
        n.setLocalScale(1.0f);
        return Engine::Tween::sequence(n.ref())
            .append(Engine::Tween::scale(n.ref(), 1.08f, 0.4f).ease(Engine::Ease::InOutSine))
            .append(Engine::Tween::scale(n.ref(), 1.0f, 0.4f).ease(Engine::Ease::InOutSine))
            .loops(-1);
    });
    marker.setActive(false);

    Engine::Node& gotIt = PanelControl(scene, "GotItButton", panel.ref(), {1.3f, -2.6f, kControlZ},
                                       UI::ClickableBtnType::GOTIT, {3.2f, 1.1f}, colors.action);
    DefinePress(gotIt, design.layout.buttonPressScale, design.layout.buttonPressTime);
    PanelControl(scene, "PreviewButton", panel.ref(), {-2.2f, -2.6f, kControlZ}, UI::ClickableBtnType::PREVIEW,
                 {1.1f, 1.1f}, colors.alternative);
    PanelControl(scene, "CloseButton", panel.ref(), {3.35f, 3.25f, kControlZ}, UI::ClickableBtnType::CLOSE,
                 {0.8f, 0.8f}, kInk);
    AddCloseFade(scene, panel);
    panel.setActive(false);

    d._panel = panel.ref();
    d._fluPanel = overlay.ref();
    d._diceParent = dice.ref();
    d._selectSprite = marker.ref();
    if (Engine::Node* owner = gameMode.get())
        BuildControlAnswers(scene, assets, owner->addComponent<UI::BonusCanvasController>(d), gotIt.ref());
}

// ---- The game-over canvas ----

// As the game-over card opens it already shows the best score (never a 0 for a moment), and a
// "NEW BEST" ribbon when the game just ended set it.
class GameOverBestLook : public Engine::Component {
public:
    GameOverBestLook(const Score::ScoreData* scoreData, Engine::NodeRef bestText, Engine::NodeRef ribbon)
        : _scoreData(scoreData), _bestText(bestText), _ribbon(ribbon) {}

    void onEnable() override {
        const int best = std::max(_scoreData->BestScore, Save::SaveSystem::LoadBestScore());
        if (Engine::Node* text = _bestText.get())
            if (auto* label = text->getComponent<Engine::TextLabel>()) label->setText(std::to_string(best));
        if (Engine::Node* ribbon = _ribbon.get()) {
            // The best score is raised only by this game's own gains, so a game that holds it set it.
            const bool newBest = _scoreData->Score > 0 && _scoreData->Score == best;
            ribbon->setActive(newBest);
            if (newBest) {
                ribbon->setLocalScale(0.5f);
                Engine::Tween::scale(ribbon->ref(), 1.0f, 0.45f)
                    .ease(Engine::Ease::OutBack)
                    .delay(0.2f)
                    .target(ribbon->ref());
            }
        }
    }

private:
    const Score::ScoreData* _scoreData;
    Engine::NodeRef _bestText;
    Engine::NodeRef _ribbon;
};

void BuildGameOverCanvas(Engine::Scene& scene, GameAssets& assets, const InterfaceColors& colors,
                         Platform::AdvertService* adverts, Engine::NodeRef gameMode) {
    Engine::Node* owner = gameMode.get();
    if (owner == nullptr) return;
    Engine::Node& canvas = scene.createNode("GameOverCanvas");
    canvas.addComponent<Engine::Canvas>(kGameOverCanvasOrder);
    canvas.setPosition({0.0f, 0.0f, kPanelZ});

    Engine::Node& backdrop = Backdrop(scene, GameOverBackdropNodeName, canvas.ref(), {0.0f, 0.0f, 0.5f});
    AddCloseFade(scene, backdrop);
    backdrop.setActive(false);

    // The message waits off screen (where the panel puts it back once open); "Left" slides it in from
    // the right.
    const Engine::Vector3 messageAt{0.0f, 4.2f, 0.0f};
    const Engine::Vector3 messageAway{-1500.0f, 120.0f, 0.0f};
    Engine::Node& message = Child(scene, NoSpaceTextNodeName, canvas.ref(), messageAway);
    // Narrower than the narrowest screen, on a band of its own so it reads over the full board.
    message.addComponent<Engine::TextLabel>("NO SPACE LEFT", 0.56f, Engine::Color::white()).setBold(true);
    Child(scene, "Band", message.ref(), {0.0f, 0.0f, 0.05f})
        .addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{6.6f, 1.2f},
                                      Engine::Color::fromHex(0x11132A, 0.9f))
        .setCornerRadius(0.6f);

    Engine::Node& panel = Card(scene, GameOverPanelNodeName, canvas.ref(), {0.0f, 0.2f, 0.0f}, {7.0f, 6.4f});
    Text(scene, "Title", panel.ref(), {0.0f, 2.3f, kControlZ}, "GAME OVER", 0.7f, kInk);
    Text(scene, "ScoreCaption", panel.ref(), {0.0f, 1.3f, kControlZ}, "SCORE", 0.35f, kInk, false);
    Engine::TextLabel& score =
        Text(scene, GameOverScoreTextNodeName, panel.ref(), {0.0f, 0.5f, kControlZ}, "0", 1.0f, kInk);
    Text(scene, "BestCaption", panel.ref(), {0.0f, -0.5f, kControlZ}, "BEST", 0.35f, kInk, false);
    Engine::TextLabel& best =
        Text(scene, GameOverBestScoreTextNodeName, panel.ref(), {0.0f, -1.1f, kControlZ}, "0", 0.6f, kInk);
    Engine::Node& ribbon = Child(scene, GameOverNewBestNodeName, panel.ref(), {2.2f, 0.95f, kControlZ * 2.0f});
    ribbon.setLocalRotation({0.0f, 0.0f, -12.0f});
    Shape(ribbon, Engine::ShapeKind::RoundedRect, {2.3f, 0.62f}, colors.highlight, nullptr).setCornerRadius(0.31f);
    Text(scene, "Label", ribbon.ref(), {0.0f, 0.0f, -0.05f}, "NEW BEST", 0.28f, kInk);
    ribbon.setActive(false);
    panel.addComponent<GameOverBestLook>(&assets.scoreData, best.node().ref(), ribbon.ref());

    UI::GameOverCanvasController::Design d;
    d._fluPanel = backdrop.ref();
    d._nospaceText = message.ref();
    d._panel = panel.ref();
    d._scoreText = score.node().ref();
    d._bestScoreText = best.node().ref();
    d._scoreData = &assets.scoreData;
    d._gameState = &assets.gameState;
    d._advertService = adverts;
    auto& controller = owner->addComponent<UI::GameOverCanvasController>(d);

    message.addComponent<Engine::Animations>().define("Left", [&controller, gameMode, messageAt](Engine::Node& n) {
        n.setLocalPosition({messageAt.x + 10.0f, messageAt.y, messageAt.z});
        return Engine::Tween::moveLocal(n.ref(), messageAt, 0.5f)
            .ease(Engine::Ease::OutCubic)
            .target(gameMode)
            .onComplete([&controller] { controller.ShowInterstitial(); });
    });
    DefineOpen(panel, gameMode, [&controller] { controller.UpdateScoreTextInGameOverPanel(); });
    // A click before the panel has finished opening must not start the score count over the new game;
    // the message, which the opened panel would have moved away, goes with the panel instead of
    // standing over the next game.
    const Engine::NodeRef panelRef = panel.ref();
    const Engine::NodeRef messageRef = message.ref();
    InterfaceButton(scene, GameOverPlayButtonNodeName, panel.ref(), {0.0f, -2.3f, kControlZ}, "PLAY", colors.action,
                    [&controller, panelRef, messageRef, messageAway] {
                        if (Engine::Node* p = panelRef.get()) {
                            auto* animations = p->getComponent<Engine::Animations>();
                            if (animations != nullptr && animations->isPlaying("Open")) {
                                animations->kill("Open");
                                if (Engine::Node* m = messageRef.get()) m->setLocalPosition(messageAway);
                            }
                        }
                        controller.ClickPlayButton();
                    });
    AddCloseFade(scene, panel);
    panel.setActive(false);
}

// ---- The pause canvas ----

void BuildPauseCanvas(Engine::Scene& scene, GameAssets& assets, const InterfaceColors& colors) {
    Engine::Node& canvas = scene.createNode("PauseCanvas");
    canvas.addComponent<Engine::Canvas>(kPauseCanvasOrder);
    canvas.setPosition({0.0f, 0.0f, kPanelZ});
    Engine::Node& panel = Child(scene, PausePanelNodeName, canvas.ref());
    Backdrop(scene, "Backdrop", panel.ref(), {0.0f, 0.0f, 0.5f});
    Engine::Node& card = Card(scene, "Card", panel.ref(), {0.0f, 0.6f, 0.0f}, {6.4f, 5.4f});
    DefineOpen(panel, canvas.ref());
    Text(scene, "Title", card.ref(), {0.0f, 1.8f, kControlZ}, "PAUSED", 0.7f, kInk);

    UI::PauseCanvasController::Design d;
    d._pausePanel = panel.ref();
    d._gameState = &assets.gameState;
    d._demoMode = &assets.demoMode;
    d._diceData = &assets.diceData;
    auto& controller = canvas.addComponent<UI::PauseCanvasController>(d);

    const Engine::NodeRef panelRef = panel.ref();
    // The buttons' bindings close the panel; the controller keeps to the game state.
    InterfaceButton(scene, PauseCloseButtonNodeName, card.ref(), {0.0f, 0.3f, kControlZ}, "CONTINUE", colors.action,
                    [&controller, panelRef] {
                        Sound::SoundController::PlaySound(Sound::SoundName::CLICKCLOSE);
                        controller.ClickCloseButton();
                        if (Engine::Node* p = panelRef.get()) p->setActive(false);
                    });
    InterfaceButton(scene, PauseRefreshButtonNodeName, card.ref(), {0.0f, -1.2f, kControlZ}, "NEW GAME",
                    colors.alternative, [&controller, panelRef] {
                        Sound::SoundController::PlaySound(Sound::SoundName::CLICKCLOSE);
                        if (Engine::Node* p = panelRef.get()) p->setActive(false);
                        controller.ClickRefreshButton();
                    });
    AddCloseFade(scene, panel);
    panel.setActive(false);
}

}  // namespace

void BuildPanelNodes(Engine::Scene& scene, GameAssets& assets, const GameDesign& design,
                     Platform::AdvertService* adverts, Engine::NodeRef changeButton, Engine::NodeRef gameMode) {
    BuildChangePanel(scene, assets, design, adverts, changeButton, gameMode);
    BuildGameOverCanvas(scene, assets, design.interfaceColors, adverts, gameMode);
    BuildPauseCanvas(scene, assets, design.interfaceColors);
}

}  // namespace Scenes
