// Builds the menu's panels over everything: the question before the game quits, and the local leaderboard.
#include "Scenes/MenuPanels.h"

#include <string>

#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Input.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Scenes/GameDesign.h"
#include "Scenes/MenuButton.h"
#include "Scenes/MenuScenes.h"
#include "Scenes/NodeKit.h"
#include "Sound/SoundController.h"
#include "UI/ClickAction.h"
#include "UI/LeaderboardOverlayController.h"

namespace Scenes {

namespace {

// A panel of the menu: its dark card before all that stands on it, over a dimmed screen that takes
// every touch.
Engine::Node& MenuPanel(Engine::Scene& scene, const char* name, Engine::Vector3 at, Engine::Vector2 size,
                        const InterfaceColors& colors, bool cardFirst) {
    Engine::Node& panel = Child(scene, name, {}, at);
    // The card is held in a lambda so that cardFirst can choose whether it is made before or after
    // the dim child and the collider. The panel has the same parts either way; only the order in
    // which they are made differs.
    auto card = [&] { Shape(panel, Engine::ShapeKind::RoundedRect, size, colors.sheet).setCornerRadius(0.5f); };
    if (cardFirst) card();
    // As a child of the panel the dim layer shows and hides with it; its positive z puts it behind
    // the card.
    Shape(Child(scene, "Dim", panel.ref(), {0.0f, 0.0f, 0.05f}), Engine::ShapeKind::RoundedRect, {40.0f, 40.0f},
          colors.dim);
    // The collider sits on the panel itself and is as large as the dim layer, so touches beside
    // the card land on the panel too.
    panel.addComponent<Engine::BoxCollider2D>(Engine::Vector2{40.0f, 40.0f});
    if (!cardFirst) card();
    return panel;
}

}  // namespace

void QuitQuestion::update() {
    if (app().input().backKeyDown()) Toggle();
}

// Whether the question is open is read from the panel's own active flag, with no second copy to
// keep in step. The back key, "STAY" and the menu's quit button can therefore all call this in any
// order. If the panel is gone, nothing happens, not even the sound.
void QuitQuestion::Toggle() {
    Engine::Node* panel = _panel.get();
    if (panel == nullptr) return;
    const bool open = !panel->activeSelf();
    panel->setActive(open);
    Sound::SoundController::PlaySound(open ? Sound::SoundName::CLICKOPEN : Sound::SoundName::CLICKCLOSE);
    if (open) {
        // Opening springs from 0.85 to full size; closing has no animation. Setting the scale
        // first makes each opening start alike.
        panel->setLocalScale(0.85f);
        Engine::Tween::scale(panel->ref(), 1.0f, 0.25f).ease(Engine::Ease::OutBack).target(panel->ref());
    }
}

QuitQuestion& BuildQuitQuestion(Engine::Scene& scene, Engine::Node& menu, const GameDesign& design) {
    const InterfaceColors& colors = design.interfaceColors;
    // At z -4 the question stands in front of the leaderboard, which is at -3.
    Engine::Node& question = MenuPanel(scene, MenuQuitPanelNodeName, {0.0f, 0.5f, -4.0f}, {6.4f, 3.8f}, colors, false);
    Label(scene, "Title", question.ref(), {0.0f, 1.05f, -0.1f}, "Quit Pipfold?", 0.42f, colors.text);
    // The component goes on the menu and not on the panel, because it has to hear the back key
    // while the panel is inactive.
    auto& ask = menu.addComponent<QuitQuestion>(question.ref());
    // Staying is the answer the question leads to; quitting stays within reach but does not call out.
    MenuButtonLook look{{2.4f, 0.95f}, 0.3f, colors.action, 0.34f, colors.text, -0.05f};
    MenuButton(scene, MenuQuitNoButtonNodeName, question.ref(), {-1.4f, -0.6f, -0.1f}, "STAY", look).bind([&ask] {
        ask.Toggle();
    });
    // Size and corner are kept from "STAY", so the two buttons differ only in their colours and
    // caption.
    look.tint = colors.quiet;
    look.textColor = colors.toastText;
    Engine::Application& app = scene.app();
    MenuButton(scene, MenuQuitYesButtonNodeName, question.ref(), {1.4f, -0.6f, -0.1f}, "QUIT", look).bind([&app] {
        app.requestQuit();
    });
    // Starting inactive is what makes the first Toggle open the question.
    question.setActive(false);
    return ask;
}

void BuildLeaderboardPanel(Engine::Scene& scene, Engine::Node& menu, const GameDesign& design) {
    const InterfaceColors& colors = design.interfaceColors;
    Engine::Node& board =
        MenuPanel(scene, MenuLeaderboardPanelNodeName, {0.0f, 0.3f, -3.0f}, {7.8f, 10.4f}, colors, true);
    Label(scene, "Title", board.ref(), {0.0f, 4.5f, -0.1f}, "LEADERBOARD", 0.4f, colors.text);
    auto text = [&](const char* name, float x, float y, const char* shown, float size, Engine::Color color,
                    Engine::TextAlignment alignment = Engine::TextAlignment::Center) {
        Engine::TextLabel& label = Label(scene, name, board.ref(), {x, y, -0.1f}, shown, size, color);
        label.setAlignment(alignment);
        return &label;
    };
    // Makes a fixed heading and, below it, one empty label for the whole column. Only the empty
    // label is returned, as the controller has to fill that one.
    auto column = [&](const char* name, float x, Engine::TextAlignment alignment, const char* heading) {
        text((std::string(name) + "Heading").c_str(), x, 2.55f, heading, 0.2f, colors.caption, alignment);
        return text(name, x, -0.35f, "", 0.28f, colors.text, alignment);
    };
    UI::LeaderboardOverlayController::Design d;
    d._panelTr = board.ref();
    d._bestScoreText = text("Best", 0.0f, 3.55f, "0", 0.6f, colors.action);
    text(MenuLeaderboardCaptionNodeName, 0.0f, 3.0f, design.effects.menu.leaderboardCaption.c_str(), 0.2f,
         colors.caption);
    // For the right-aligned columns x is the right edge: the dates end at 3.45, inside the card's
    // half width of 3.9.
    d._placesText = column(MenuLeaderboardPlacesNodeName, -2.95f, Engine::TextAlignment::Right, "#");
    d._scoresText = column(MenuLeaderboardScoresNodeName, -0.75f, Engine::TextAlignment::Right, "SCORE");
    d._diceText = column(MenuLeaderboardDiceNodeName, 0.3f, Engine::TextAlignment::Center, "DIE");
    d._datesText = column(MenuLeaderboardDatesNodeName, 3.45f, Engine::TextAlignment::Right, "DATE");
    d._currentGameText = text(MenuLeaderboardCurrentNodeName, 0.0f, -3.75f, "", 0.26f, colors.text);
    text("Hint", 0.0f, -4.55f, "Tap to close", 0.22f, colors.caption);
    board.setActive(false);
    // The controller is added once d holds all its labels, and on the menu, so that it stays
    // active while the board is hidden.
    auto& overlay = menu.addComponent<UI::LeaderboardOverlayController>(d);
    // The board's own collider is the 40 by 40 one from MenuPanel, so a tap on the card or beside
    // it reaches this action.
    board.addComponent<UI::ClickAction>().bind([&overlay] { overlay.Close(); });
}

}  // namespace Scenes
