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
#include "Scenes/NodeKit.h"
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
// One unit nearer the viewer than kOverlayZ, so a card stands in front of the backdrop. A control
// on a card placed here ends up at -7 - 0.2 = -7.2, nearer still.
constexpr float kPanelZ = -7.0f;
constexpr float kControlZ = -0.2f;  // local, in front of the card
// Both canvases lie at kPanelZ, so their depth does not separate them; these orders do.
constexpr int kGameOverCanvasOrder = 20;
constexpr int kPauseCanvasOrder = 10;

// The exchange panel offers a die of each value below the exploding one, which would be an explosion
// for free.
constexpr int kOfferedDice = Dice::ExplodingValue - Dice::LowestValue;
// Dice 1.3 wide at a pitch of 1.8 leave gaps of 0.5. Three columns centred on -1.8, 0 and 1.8 span
// 4.9, which fits the 7.6 wide card.
constexpr float kOfferSize = 1.3f;
constexpr float kOfferPitch = 1.8f;

// The panels' texts are bold but for their captions.
Engine::TextLabel& Text(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                        std::string text, float size, Engine::Color color, bool bold = true) {
    Engine::TextLabel& label = Label(scene, name, parent, local, std::move(text), size, color);
    label.setBold(bold);
    return label;
}

// Only the dimming picture, with no collider of its own. The caller picks the depth: a root at
// kOverlayZ for the exchange panel, or 0.5 behind the card inside a canvas.
Engine::Node& Backdrop(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                       const InterfaceColors& colors) {
    Engine::Node& node = Child(scene, name, parent, local);
    Shape(node, Engine::ShapeKind::Custom, {40.0f, 40.0f}, colors.dim, "backdrop");
    return node;
}

// The exchange card is a root and is given kPanelZ itself; the other cards sit under a canvas that
// already lies at kPanelZ, so their local z is 0.
Engine::Node& Card(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                   Engine::Vector2 size, const InterfaceColors& colors) {
    Engine::Node& node = Child(scene, name, parent, local);
    Shape(node, Engine::ShapeKind::Custom, size, colors.card, "card").setCornerRadius(0.4f);
    return node;
}

// "Open": the card grows in with a little overshoot; `done` (if any) runs when it has opened.
void DefineOpen(Engine::Node& node, Engine::NodeRef owner, std::function<void()> done = {}) {
    // Adds a new Animations component without looking for an existing one, so this is meant for a
    // fresh node and to be called once on it. `owner` matters only together with `done`; without a
    // callback the tween keeps its default target.
    node.addComponent<Engine::Animations>().define("Open", [owner, done](Engine::Node& n) {
        // The start size is set each time the animation is played, so a panel opened again grows
        // from 0.8 as it did the first time.
        n.setLocalScale(0.8f);
        Engine::Tween t = Engine::Tween::scale(n.ref(), 1.0f, 0.3f).ease(Engine::Ease::OutBack);
        if (done) t.target(owner).onComplete(done);
        return t;
    });
}

// A captioned button whose click runs `onClick` through PanelButton. The shape and the collider
// share one size, so the area that takes the pointer is the area that is drawn.
Engine::Node& InterfaceButton(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                              const char* caption, Engine::Color tint, Engine::Color textColor,
                              std::function<void()> onClick) {
    const Engine::Vector2 size{4.4f, 1.15f};
    Engine::Node& button = Child(scene, name, parent, local);
    Shape(button, Engine::ShapeKind::RoundedRect, size, tint).setCornerRadius(0.5f);
    button.addComponent<Engine::BoxCollider2D>(size);
    button.addComponent<PanelButton>(std::move(onClick));
    Text(scene, "Label", button.ref(), {0.0f, 0.0f, -0.05f}, caption, 0.45f, textColor);
    return button;
}

// Unlike InterfaceButton, this takes no callback: the ClickableButton carries only its `type`. The
// type's name also serves as the name of the art.
Engine::Node& PanelControl(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                           UI::ClickableBtnType type, Engine::Vector2 size, Engine::Color tint) {
    Engine::Node& button = Child(scene, name, parent, local);
    // The temporary string lives until the end of this statement, so the pointer stays valid for
    // the whole Shape call.
    Shape(button, Engine::ShapeKind::Custom, size, tint, std::string(UI::ClickableBtnTypeName(type)).c_str());
    button.addComponent<Engine::BoxCollider2D>(size);
    button.addComponent<UI::ClickableButton>(type);
    return button;
}

// A badge's number keeps inside its circle: two digits and more are drawn smaller.
class FitInBadge : public Engine::Component {
public:
    FitInBadge(float oneDigit, float more) : _oneDigit(oneDigit), _more(more) {}
    void update() override {
        // The label's text is set from elsewhere, so the size is worked out again on every update
        // instead of when the text changes. With the sizes 0.3 and 0.2, "9" is drawn at 0.3 and
        // "10" at 0.2.
        if (auto* label = getComponent<Engine::TextLabel>())
            label->setFontSize(label->text().size() >= 2 ? _more : _oneDigit);
    }
    // Nothing here runs on a timer; the size depends only on the label's text.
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
        // Back to full size first, so that a pop started while an earlier one is still swinging
        // does not take the swollen scale as its base.
        n.setLocalScale(1.0f);
        return Engine::Tween::punchScale(n.ref(), Engine::Vector3{0.3f, 0.3f, 0.0f}, 0.3f, 6, 1.0f);
    });
    return badge;
}

// ---- The exchange button's badges and the exchange panel ----

// The exchange button's "Select" and "Drop" presses, and its count and advert badges in its corner.
void BuildChangeBadges(Engine::Scene& scene, const GameDesign& design, Engine::NodeRef changeButton,
                       UI::BonusCanvasController::Design& d) {
    Engine::Node* icon = changeButton.get();
    // Without the button there is nothing to hang the badges on. The badge references in `d` then
    // stay at their defaults, and the caller still goes on to build the panel.
    if (icon == nullptr) return;
    const InterfaceColors& colors = design.interfaceColors;
    // The button may already carry animations of its own, so "Select" and "Drop" are added to that
    // component when there is one.
    auto* animations = icon->getComponent<Engine::Animations>();
    if (animations == nullptr) animations = &icon->addComponent<Engine::Animations>();
    const float down = design.layout.buttonPressScale, time = design.layout.buttonPressTime;
    animations->define("Select", [down, time](Engine::Node& n) { return Engine::Tween::scale(n.ref(), down, time); });
    animations->define("Drop", [time](Engine::Node& n) { return Engine::Tween::scale(n.ref(), 1.0f, time); });

    // The button's edge is at 0.5 of its size, so 0.42 puts the badge's centre just inside the
    // corner. For a button of size 2 that is 0.84 from the middle, and the 0.5 wide badge reaches
    // 1.09, a little past the edge.
    const float corner = design.layout.changeButtonSize * 0.42f;
    // The count and the advert badge take the same corner, so they are meant to be shown one at a
    // time. Both start hidden, and the controller gets references to them through `d`.
    Engine::Node& count = Badge(scene, ChangeCountAreaNodeName, changeButton, {corner, corner, -0.1f}, colors.art);
    Text(scene, ChangeCountTextNodeName, count.ref(), {0.0f, 0.0f, -0.05f}, "0", 0.3f, colors.text)
        .node()
        .addComponent<FitInBadge>(0.3f, 0.2f);
    count.setActive(false);
    Engine::Node& ads = Badge(scene, ChangeAdsIconNodeName, changeButton, {corner, corner, -0.1f}, colors.alternative);
    Text(scene, "Label", ads.ref(), {0.0f, 0.0f, -0.05f}, "AD", 0.22f, colors.text);
    ads.setActive(false);
    d._changeCountAreaTr = count.ref();
    // The chain that made the text ends in addComponent and so yields the FitInBadge, not the
    // node; the node is therefore looked up by the name it was given.
    d._changeCountText = count.find(ChangeCountTextNodeName);
    d._adsIconTr = ads.ref();
}

// The dice the panel offers, two rows of three, each with its value; returns their parent.
Engine::Node& BuildOfferedDice(Engine::Scene& scene, const GameDesign& design, Engine::NodeRef panel) {
    Engine::Node& dice = Child(scene, "ChangePanelDices", panel, {0.0f, 0.8f, kControlZ});
    // `v` is both the die's value and its place in the layout. Counting from 1 matches the offered
    // values as long as LowestValue is 1, and the colour table needs an entry for each of them.
    for (int v = 1; v <= kOfferedDice; ++v) {
        // For v = 5, column = 4 % 3 = 1 and row = 4 / 3 = 1, so the die stands at x = 0, y = -0.9.
        // The layout holds six dice: a seventh would get row 2, which also maps to -0.9, and would
        // cover the fourth.
        const int column = (v - 1) % 3, row = (v - 1) / 3;
        const Engine::Vector3 at{(static_cast<float>(column) - 1.0f) * kOfferPitch, row == 0 ? 0.9f : -0.9f, 0.0f};
        Engine::Node& die =
            PanelControl(scene, ("Dice" + std::to_string(v)).c_str(), dice.ref(), at, UI::ClickableBtnType::DICE,
                         {kOfferSize, kOfferSize}, design.dice.colors[static_cast<size_t>(v - 1)]);
        // PanelControl has just added the sprite, so the result needs no null check. The value
        // goes both to the sprite, for drawing, and to the DiceComponent.
        die.getComponent<Engine::Sprite>()->setInt("value", v);
        die.addComponent<Dice::DiceComponent>(v);
    }
    return dice;
}

// The ring round the chosen die, which breathes while it is shown.
Engine::Node& BuildSelectMarker(Engine::Scene& scene, const InterfaceColors& colors, Engine::NodeRef dice) {
    // A child of the dice's parent, so it shares their coordinates: a die's local x and y put the
    // ring round that die. At z = -1 it lies in front of them.
    Engine::Node& marker = Child(scene, ChangeSelectMarkerNodeName, dice, {0.0f, 0.0f, -1.0f});
    Shape(marker, Engine::ShapeKind::Ring, {kOfferSize * 1.25f, kOfferSize * 1.25f}, colors.ink).setThickness(0.09f);
    marker.addComponent<Engine::Animations>().define("Anim", [](Engine::Node& n) {
        // One cycle takes 0.8 seconds and ends at the scale it began with, so the endless loop has
        // no jump. The reset covers a replay after the ring was hidden in mid-breath.
        n.setLocalScale(1.0f);
        return Engine::Tween::sequence(n.ref())
            .append(Engine::Tween::scale(n.ref(), 1.08f, 0.4f).ease(Engine::Ease::InOutSine))
            .append(Engine::Tween::scale(n.ref(), 1.0f, 0.4f).ease(Engine::Ease::InOutSine))
            .loops(-1);
    });
    marker.setActive(false);
    return marker;
}

// Gathers the references in `d` while the nodes are built and creates the controller last, because
// it is constructed from `d` and a field set afterwards would not reach it. If `gameMode` no
// longer refers to a node, the panel is built and stays hidden, with no controller.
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
    d._activeIconColor = colors.art;
    d._deactiveIconColor = colors.idleArt;
    BuildChangeBadges(scene, design, changeButton, d);

    // The backdrop is a root of its own and not a child of the card, so the two are shown and
    // hidden separately and the card's opening growth does not scale the backdrop.
    Engine::Node& overlay = Backdrop(scene, ChangeOverlayNodeName, {}, {0.0f, 0.0f, kOverlayZ}, colors);
    AddCloseFade(scene, overlay);
    overlay.setActive(false);
    Engine::Node& panel = Card(scene, ChangePanelNodeName, {}, {0.0f, 0.6f, kPanelZ}, {7.6f, 7.4f}, colors);
    DefineOpen(panel, gameMode);
    Text(scene, "Title", panel.ref(), {0.0f, 2.9f, kControlZ}, "CHOOSE A DIE", 0.5f, colors.ink);
    Engine::Node& dice = BuildOfferedDice(scene, design, panel.ref());
    Engine::Node& marker = BuildSelectMarker(scene, colors, dice.ref());

    // Of the panel's controls, this one alone gets the "Down" and "Up" animations, and its
    // reference goes to BuildControlAnswers below.
    Engine::Node& gotIt = PanelControl(scene, "GotItButton", panel.ref(), {1.3f, -2.6f, kControlZ},
                                       UI::ClickableBtnType::GOTIT, {3.2f, 1.1f}, colors.action);
    DefinePress(gotIt, design.layout.buttonPressScale, design.layout.buttonPressTime);
    PanelControl(scene, "PreviewButton", panel.ref(), {-2.2f, -2.6f, kControlZ}, UI::ClickableBtnType::PREVIEW,
                 {1.1f, 1.1f}, colors.alternative);
    // The card's half size is 3.8 by 3.7. The button's far corner is at 3.35 + 0.4 = 3.75 and 3.25
    // + 0.4 = 3.65, so it stays just inside the card's corner.
    PanelControl(scene, "CloseButton", panel.ref(), {3.35f, 3.25f, kControlZ}, UI::ClickableBtnType::CLOSE,
                 {0.8f, 0.8f}, colors.ink);
    AddCloseFade(scene, panel);
    panel.setActive(false);

    d._panel = panel.ref();
    d._fluPanel = overlay.ref();
    d._diceParent = dice.ref();
    d._selectSprite = marker.ref();
    if (Engine::Node* owner = gameMode.get())
        BuildControlAnswers(scene, assets, colors, owner->addComponent<UI::BonusCanvasController>(d), gotIt.ref());
}

// ---- The game-over canvas ----

// As the game-over card opens it already shows the best score (never a 0 for a moment), and a
// "NEW BEST" ribbon when the game just ended set it.
class GameOverBestLook : public Engine::Component {
public:
    GameOverBestLook(const Score::ScoreData* scoreData, Engine::NodeRef bestText, Engine::NodeRef ribbon)
        : _scoreData(scoreData), _bestText(bestText), _ribbon(ribbon) {}

    // Runs when the panel is enabled and reads the shared score data afresh each time, so one
    // component serves game after game.
    void onEnable() override {
        // Takes the higher of the best score in memory and the saved one, so either may lag
        // behind. With 120 in memory and 150 saved, the card shows 150, and a game that ended on
        // 120 gets no ribbon.
        const int best = std::max(_scoreData->BestScore, Save::SaveSystem::LoadBestScore());
        if (Engine::Node* text = _bestText.get())
            if (auto* label = text->getComponent<Engine::TextLabel>()) label->setText(std::to_string(best));
        if (Engine::Node* ribbon = _ribbon.get()) {
            // The best score is raised only by this game's own gains, so a game that holds it set it.
            const bool newBest = _scoreData->Score > 0 && _scoreData->Score == best;
            // Set in both cases, so a ribbon left from an earlier game is hidden again. A score of
            // 0 never earns it, even when the best score is 0 too.
            ribbon->setActive(newBest);
            if (newBest) {
                // Applied at once, before the tween's 0.2 second delay, so the ribbon waits at
                // half size and does not flash at full size first.
                ribbon->setLocalScale(0.5f);
                Engine::Tween::scale(ribbon->ref(), 1.0f, 0.45f)
                    .ease(Engine::Ease::OutBack)
                    .delay(0.2f)
                    .target(ribbon->ref());
            }
        }
    }

private:
    // Not owned; the score data must outlive this component, which reads it at each enable.
    const Score::ScoreData* _scoreData;
    Engine::NodeRef _bestText;
    Engine::NodeRef _ribbon;
};

// The message waits off screen (where the panel puts it back once open); "Left" slides it in from
// the right. Narrower than the narrowest screen, on a band of its own so it reads over the full board.
constexpr Engine::Vector3 kMessageAt{0.0f, 4.2f, 0.0f};
// Also where the play button puts the message when it cuts the panel's opening short.
constexpr Engine::Vector3 kMessageAway{-1500.0f, 120.0f, 0.0f};

Engine::Node& BuildNoSpaceMessage(Engine::Scene& scene, const InterfaceColors& colors, Engine::NodeRef canvas) {
    // The text node is itself the message that moves. The band is its child, 0.05 behind the
    // letters, so it travels along and stays under them.
    Engine::Node& message =
        Text(scene, NoSpaceTextNodeName, canvas, kMessageAway, "NO SPACE LEFT", 0.56f, colors.text).node();
    Shape(Child(scene, "Band", message.ref(), {0.0f, 0.0f, 0.05f}), Engine::ShapeKind::RoundedRect, {6.6f, 1.2f},
          colors.messageBand)
        .setCornerRadius(0.6f);
    return message;
}

// The card: the score and the best score with their captions, and the "NEW BEST" ribbon.
Engine::Node& BuildGameOverCard(Engine::Scene& scene, GameAssets& assets, const InterfaceColors& colors,
                                Engine::NodeRef canvas, UI::GameOverCanvasController::Design& d) {
    // Besides building the card, this fills in the two score texts of `d`, so it has to run before
    // the controller is made from `d`. The "0" texts are only starting values.
    Engine::Node& panel = Card(scene, GameOverPanelNodeName, canvas, {0.0f, 0.2f, 0.0f}, {7.0f, 6.4f}, colors);
    const Engine::NodeRef at = panel.ref();
    const Engine::Color ink = colors.ink;
    Text(scene, "Title", at, {0.0f, 2.3f, kControlZ}, "GAME OVER", 0.7f, ink);
    Text(scene, "ScoreCaption", at, {0.0f, 1.3f, kControlZ}, "SCORE", 0.35f, ink, false);
    d._scoreText = Text(scene, GameOverScoreTextNodeName, at, {0.0f, 0.5f, kControlZ}, "0", 1.0f, ink).node().ref();
    Text(scene, "BestCaption", at, {0.0f, -0.5f, kControlZ}, "BEST", 0.35f, ink, false);
    d._bestScoreText =
        Text(scene, GameOverBestScoreTextNodeName, at, {0.0f, -1.1f, kControlZ}, "0", 0.6f, ink).node().ref();
    // Twice the usual control depth, -0.4 against -0.2, because the ribbon reaches in over the
    // area of the score and has to be drawn in front of a wide number.
    Engine::Node& ribbon = Child(scene, GameOverNewBestNodeName, at, {2.2f, 0.95f, kControlZ * 2.0f});
    ribbon.setLocalRotation({0.0f, 0.0f, -12.0f});
    Shape(ribbon, Engine::ShapeKind::RoundedRect, {2.3f, 0.62f}, colors.highlight).setCornerRadius(0.31f);
    Text(scene, "Label", ribbon.ref(), {0.0f, 0.0f, -0.05f}, "NEW BEST", 0.28f, ink);
    ribbon.setActive(false);
    // Sits on the panel itself, so that showing the panel is what triggers its onEnable.
    panel.addComponent<GameOverBestLook>(&assets.scoreData, d._bestScoreText, ribbon.ref());
    return panel;
}

void BuildGameOverCanvas(Engine::Scene& scene, GameAssets& assets, const InterfaceColors& colors,
                         Platform::AdvertService* adverts, Engine::NodeRef gameMode) {
    Engine::Node* owner = gameMode.get();
    // The controller lives on the game mode's node and the callbacks below capture it by
    // reference, so without that node nothing of this canvas is built.
    if (owner == nullptr) return;
    Engine::Node& canvas = Child(scene, "GameOverCanvas", {}, {0.0f, 0.0f, kPanelZ});
    canvas.addComponent<Engine::Canvas>(kGameOverCanvasOrder);
    // Beside the card under the canvas, not inside it, so it can be shown apart from the card and
    // does not grow with it. At 0.5 behind the canvas it lies at z = -6.5.
    Engine::Node& backdrop = Backdrop(scene, GameOverBackdropNodeName, canvas.ref(), {0.0f, 0.0f, 0.5f}, colors);
    AddCloseFade(scene, backdrop);
    backdrop.setActive(false);
    Engine::Node& message = BuildNoSpaceMessage(scene, colors, canvas.ref());

    UI::GameOverCanvasController::Design d;
    Engine::Node& panel = BuildGameOverCard(scene, assets, colors, canvas.ref(), d);
    d._fluPanel = backdrop.ref();
    d._nospaceText = message.ref();
    d._panel = panel.ref();
    d._scoreData = &assets.scoreData;
    d._gameState = &assets.gameState;
    d._advertService = adverts;
    // Every field of `d` must be set by now. The lambdas below keep a plain reference to this
    // controller, so it has to live as long as they can still be called.
    auto& controller = owner->addComponent<UI::GameOverCanvasController>(d);

    message.addComponent<Engine::Animations>().define("Left", [&controller, gameMode](Engine::Node& n) {
        // The slide starts 10 units to the right of the resting place, at x = 10, whatever
        // position the message waited at. ShowInterstitial is called only when the 0.5 second
        // slide completes.
        n.setLocalPosition({kMessageAt.x + 10.0f, kMessageAt.y, kMessageAt.z});
        return Engine::Tween::moveLocal(n.ref(), kMessageAt, 0.5f)
            .ease(Engine::Ease::OutCubic)
            .target(gameMode)
            .onComplete([&controller] { controller.ShowInterstitial(); });
    });
    // The score text is updated once the card has finished its 0.3 second opening, through the
    // `done` callback.
    DefineOpen(panel, gameMode, [&controller] { controller.UpdateScoreTextInGameOverPanel(); });
    // A click before the panel has finished opening must not start the score count over the new game;
    // the message, which the opened panel would have moved away, goes with the panel instead of
    // standing over the next game.
    const Engine::NodeRef panelRef = panel.ref();
    // Node references, unlike the captured controller, can be checked when the click comes; a node
    // that is gone gives null and its step is skipped.
    const Engine::NodeRef messageRef = message.ref();
    InterfaceButton(scene, GameOverPlayButtonNodeName, panel.ref(), {0.0f, -2.3f, kControlZ}, "PLAY", colors.action,
                    colors.text, [&controller, panelRef, messageRef] {
                        if (Engine::Node* p = panelRef.get()) {
                            auto* animations = p->getComponent<Engine::Animations>();
                            // Once "Open" has run to its end, the message has been put away and
                            // the score count started, so there is nothing to cancel.
                            if (animations != nullptr && animations->isPlaying("Open")) {
                                animations->kill("Open");
                                if (Engine::Node* m = messageRef.get()) m->setLocalPosition(kMessageAway);
                            }
                        }
                        // Comes after the cancelling above, so the old card's opening can no
                        // longer complete once the new game is under way.
                        controller.ClickPlayButton();
                    });
    AddCloseFade(scene, panel);
    panel.setActive(false);
}

// ---- The pause canvas ----

void BuildPauseCanvas(Engine::Scene& scene, GameAssets& assets, const InterfaceColors& colors) {
    // The controller goes on this canvas, which is not hidden here, and not on the panel, which
    // is. Hiding the panel therefore leaves the controller's own node active.
    Engine::Node& canvas = Child(scene, "PauseCanvas", {}, {0.0f, 0.0f, kPanelZ});
    canvas.addComponent<Engine::Canvas>(kPauseCanvasOrder);
    // Holds both the backdrop and the card, so one setActive covers the two. "Open" then scales
    // the backdrop as well: at 0.8 its 40 units are still 32 wide.
    Engine::Node& panel = Child(scene, PausePanelNodeName, canvas.ref());
    Backdrop(scene, "Backdrop", panel.ref(), {0.0f, 0.0f, 0.5f}, colors);
    Engine::Node& card = Card(scene, "Card", panel.ref(), {0.0f, 0.6f, 0.0f}, {6.4f, 5.4f}, colors);
    DefineOpen(panel, canvas.ref());
    Text(scene, "Title", card.ref(), {0.0f, 1.8f, kControlZ}, "PAUSED", 0.7f, colors.ink);

    UI::PauseCanvasController::Design d;
    d._pausePanel = panel.ref();
    d._gameState = &assets.gameState;
    d._demoMode = &assets.demoMode;
    d._diceData = &assets.diceData;
    auto& controller = canvas.addComponent<UI::PauseCanvasController>(d);

    const Engine::NodeRef panelRef = panel.ref();
    // The buttons' bindings close the panel; the controller keeps to the game state.
    InterfaceButton(scene, PauseCloseButtonNodeName, card.ref(), {0.0f, 0.3f, kControlZ}, "CONTINUE", colors.action,
                    colors.text, [&controller, panelRef] {
                        Sound::SoundController::PlaySound(Sound::SoundName::CLICKCLOSE);
                        // The controller acts first here, and the panel is hidden after it.
                        controller.ClickCloseButton();
                        if (Engine::Node* p = panelRef.get()) p->setActive(false);
                    });
    InterfaceButton(scene, PauseRefreshButtonNodeName, card.ref(), {0.0f, -1.2f, kControlZ}, "NEW GAME",
                    colors.alternative, colors.text, [&controller, panelRef] {
                        Sound::SoundController::PlaySound(Sound::SoundName::CLICKCLOSE);
                        // The other way round from CONTINUE: the panel is already hidden when the
                        // controller starts the refresh, and nothing here runs after that call.
                        if (Engine::Node* p = panelRef.get()) p->setActive(false);
                        controller.ClickRefreshButton();
                    });
    AddCloseFade(scene, panel);
    panel.setActive(false);
}

}  // namespace

// `changeButton` and `gameMode` must refer to existing nodes by now, as the badges and two of the
// controllers are attached to them. The exchange controller joins the game mode's node before the
// game-over one; the pause controller sits on its own canvas and needs neither.
void BuildPanelNodes(Engine::Scene& scene, GameAssets& assets, const GameDesign& design,
                     Platform::AdvertService* adverts, Engine::NodeRef changeButton, Engine::NodeRef gameMode) {
    BuildChangePanel(scene, assets, design, adverts, changeButton, gameMode);
    BuildGameOverCanvas(scene, assets, design.interfaceColors, adverts, gameMode);
    BuildPauseCanvas(scene, assets, design.interfaceColors);
}

}  // namespace Scenes
