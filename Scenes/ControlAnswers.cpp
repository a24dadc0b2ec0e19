// The game screen's answers to taps on controls that cannot act now: a shake and a line that says why.
#include "Scenes/ControlAnswers.h"

#include "BaseSO/BoolValue.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/NodeKit.h"
#include "Sound/SoundController.h"
#include "UI/BonusCanvasController.h"
#include "UI/ClickableButton.h"
#include "Vocabulary/GameState.h"

namespace Scenes {

namespace {

constexpr float kDisabledAlpha = 0.4f;
constexpr Engine::Vector3 kShake{0.0f, 0.0f, 14.0f};
constexpr float kShakeTime = 0.35f;

}  // namespace

// Both events are needed for one tap: the press records whether the confirm had a die, and the
// click that follows turns that record into an answer.
void ControlAnswers::onEnable() {
    subscribe(UI::ClickableButton::ButtonSelected, this, &ControlAnswers::PressHandle);
    subscribe(UI::ClickableButton::ButtonClicked, this, &ControlAnswers::ClickHandle);
}

// Tints are worked out afresh on each update instead of on events, so a button brightens by itself
// once the tutorial ends or a die is chosen. Only the alpha is replaced; the sprite's colour
// stays.
void ControlAnswers::update() {
    const bool tutorial = _design.demoMode != nullptr && _design.demoMode->Value;
    for (const Engine::NodeRef& ref : _design.idleInTutorial)
        if (Engine::Node* button = ref.get())
            if (auto* sprite = button->getComponent<Engine::Sprite>())
                sprite->setTint(sprite->tint().withAlpha(tutorial ? kDisabledAlpha : 1.0f));
    Engine::Node* gotIt = _design.gotIt.get();
    if (gotIt == nullptr || _design.bonus == nullptr) return;
    if (auto* sprite = gotIt->getComponent<Engine::Sprite>()) {
        const bool chosen = _design.bonus->SelectedDiceId() != 0;
        const Engine::Color tint = sprite->tint();
        sprite->setTint(tint.withAlpha(chosen ? 1.0f : kDisabledAlpha));
    }
}

// What the confirm can do is judged on the press, before the panel's own handlers have acted on the click.
void ControlAnswers::PressHandle(Engine::NodeRef, UI::ClickableBtnType type) {
    if (type != UI::ClickableBtnType::GOTIT) return;
    // Overwritten on every confirm press, so an earlier press that never became a click leaves
    // nothing behind.
    _confirmPressedWithoutChoice =
        _design.gameState->Stat == Game::State::CHANGE && _design.bonus->SelectedDiceId() == 0;
}

void ControlAnswers::ClickHandle(Engine::NodeRef button, UI::ClickableBtnType type) {
    const Game::State state = _design.gameState->Stat;
    switch (type) {
        case UI::ClickableBtnType::CHANGE:
            // No answer when the exchange can go ahead, or outside PLAY. Past this line the button
            // is refused for one of two reasons: active but not usable at this moment, or not
            // active at all.
            if (state != Game::State::PLAY || _design.bonus->IsChangeButtonUsableNow()) return;
            Answer(button, _design.bonus->IsChangeButtonActive() ? "Wait for the next dice"
                                                                 : "Fill the ring to earn an exchange");
            return;
        case UI::ClickableBtnType::PAUSE:
        case UI::ClickableBtnType::BACK:
            if (state == Game::State::PLAY && _design.demoMode != nullptr && _design.demoMode->Value)
                Answer(button, "Finish the tutorial first");
            return;
        case UI::ClickableBtnType::GOTIT:
            if (_confirmPressedWithoutChoice) Answer(button, "Choose a die first");
            // Cleared once used, so a later click without its own press gives no answer.
            _confirmPressedWithoutChoice = false;
            return;
        default: return;
    }
}

void ControlAnswers::Answer(Engine::NodeRef button, std::string text) {
    if (Engine::Node* node = button.get()) {
        // Sets the button upright first, so a second tap in the middle of a shake does not start
        // from a tilted angle.
        node->setLocalRotation({0.0f, 0.0f, 0.0f});
        Engine::Tween::punchRotation(button, kShake, kShakeTime, 8, 0.6f).target(button);
    }
    Sound::SoundController::PlaySound(Sound::SoundName::CLICKCLOSE);
    _answer = std::move(text);
    Engine::Node* toast = _design.toast.get();
    if (toast == nullptr) return;
    if (auto* label = toast->getComponentInChildren<Engine::TextLabel>()) label->setText(_answer);
    toast->setActive(true);
    toast->setLocalScale(0.8f);
    Engine::Tween::scale(toast->ref(), 1.0f, 0.2f).ease(Engine::Ease::OutBack).target(toast->ref());
    // Gives each answer its full ShowTime. Tapping at 0 s and again at 1.5 s hides the line at 3.5
    // s; with the first routine left running, it would vanish at 2.0 s.
    if (_hide) _hide.stop();
    _hide = startRoutine(HideLater());
}

Engine::Routine ControlAnswers::HideLater() {
    co_await Engine::Wait(ShowTime);
    _answer.clear();
    if (Engine::Node* toast = _design.toast.get()) toast->setActive(false);
}

void BuildControlAnswers(Engine::Scene& scene, GameAssets& assets, const InterfaceColors& colors,
                         const UI::BonusCanvasController& bonus, Engine::NodeRef gotIt) {
    // Between the board and the tray, in front of the dice.
    Engine::Node& toast = Child(scene, AnswerToastNodeName, {}, {0.0f, -3.85f, -5.0f});
    Shape(toast, Engine::ShapeKind::RoundedRect, {6.6f, 0.62f}, colors.answerToast).setCornerRadius(0.31f);
    Label(scene, AnswerTextNodeName, toast.ref(), {0.0f, 0.0f, -0.05f}, "", 0.26f, colors.text);
    toast.setActive(false);

    ControlAnswers::Design d;
    // Only addresses are kept here and in the next two lines, so the controller and the assets
    // must outlive the component.
    d.bonus = &bonus;
    d.gameState = &assets.gameState;
    d.demoMode = &assets.demoMode;
    d.toast = toast.ref();
    d.gotIt = gotIt;
    // Found by name, so both buttons must already be in the scene; one that is absent is skipped
    // and never dimmed.
    for (const char* name : {"PauseButton", "BackButton"})
        if (Engine::Node* button = scene.app().find(name)) d.idleInTutorial.push_back(button->ref());
    // On a node of its own, because the toast is inactive at rest and the component has to keep
    // hearing taps.
    scene.createNode("ControlAnswers").addComponent<ControlAnswers>(d);
}

}  // namespace Scenes
