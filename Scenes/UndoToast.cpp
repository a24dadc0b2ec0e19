// The short offer to undo a new game started from the pause panel: "UNDO" brings the abandoned game back.
#include "Scenes/UndoToast.h"

#include "Engine/Application.h"
#include "Engine/Canvas.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Game/BaseManager.h"
#include "Save/AbandonedGame.h"
#include "Scenes/GameDesign.h"
#include "Scenes/NodeKit.h"
#include "Scenes/PanelButton.h"
#include "Scenes/SceneIndex.h"
#include "Sound/SoundController.h"
#include "UI/PauseCanvasController.h"

namespace Scenes {

namespace {

// Offers a way back after a new game has replaced an abandoned one. The pause panel's request only
// sets a flag; the next loaded game consumes it and brings up the toast if an abandoned game is
// kept. Pressing the button restores that game and reloads the game scene. The controller sits on
// the canvas, so hiding the toast leaves the controller's own node active.
constexpr int kUndoCanvasOrder = 15;
// One row under the tray, clear of the banner advert along the bottom edge.
constexpr Engine::Vector3 kToastAt{0.0f, -6.65f, -7.0f};
constexpr Engine::Vector2 kButtonSize{2.2f, 0.8f};

}  // namespace

void UndoOffer::onEnable() {
    subscribe(UI::PauseCanvasController::RefreshButtonClicked, this, &UndoOffer::NewGameAskedHandler);
    subscribe(Game::BaseManager::DataLoaded, this, &UndoOffer::GameLoadedHandler);
}

void UndoOffer::onDisable() { Hide(); }

void UndoOffer::NewGameAskedHandler() { _asked = true; }

void UndoOffer::GameLoadedHandler(Save::Data) {
    if (!_asked) return;
    // Cleared before the checks below, so a request that ends without a toast cannot make a later,
    // unrelated load show one.
    _asked = false;
    Engine::Node* toast = _toast.get();
    if (toast == nullptr || !Save::AbandonedGame::IsKept()) return;
    toast->setActive(true);
    toast->setLocalScale(0.6f);
    // OutBack overshoots full size slightly before settling, which gives the toast its pop.
    Engine::Tween::scale(toast->ref(), 1.0f, 0.3f).ease(Engine::Ease::OutBack).target(toast->ref());
    startRoutine(HideLater());
}

Engine::Routine UndoOffer::HideLater() {
    co_await Engine::Wait(ShowTime);
    Hide();
}

void UndoOffer::Hide() {
    if (Engine::Node* toast = _toast.get()) toast->setActive(false);
}

void UndoOffer::Undo() {
    Hide();
    // When nothing could be restored, the toast is already gone and the current game simply goes
    // on: no event, no sound, no reload.
    if (!Save::AbandonedGame::RestoreAsStoredGame()) return;
    GameBroughtBack.raise();
    Sound::SoundController::PlaySound(Sound::SoundName::CLICKOPEN);
    app().scenes().loadScene(GameSceneIndex);
}

void BuildUndoToast(Engine::Scene& scene, const InterfaceColors& colors) {
    Engine::Node& canvas = scene.createNode("UndoCanvas");
    canvas.addComponent<Engine::Canvas>(kUndoCanvasOrder);
    Engine::Node& toast = scene.createNode(UndoToastNodeName, canvas.ref());
    toast.setPosition(kToastAt);
    Label(scene, "Caption", toast.ref(), {0.6f, 0.0f, 0.0f}, "New game started", 0.26f, colors.toastText)
        .setAlignment(Engine::TextAlignment::Right);
    Engine::Node& button = Child(scene, UndoButtonNodeName, toast.ref(), {2.2f, 0.0f, 0.0f});
    Shape(button, Engine::ShapeKind::RoundedRect, kButtonSize, colors.card).setCornerRadius(0.45f);
    button.addComponent<Engine::BoxCollider2D>(kButtonSize);
    Label(scene, "UndoLabel", button.ref(), {0.0f, 0.0f, -0.05f}, "UNDO", 0.34f, colors.ink);
    toast.setActive(false);
    auto& offer = canvas.addComponent<UndoOffer>(toast.ref());
    // The callback holds a reference to the offer, so the offer must live as long as the button
    // can be pressed; both hang under the same canvas.
    button.addComponent<PanelButton>([&offer] { offer.Undo(); });
}

}  // namespace Scenes
