// The pause button's panel: close it to play on, or refresh to abandon the game for a new one.
#include "UI/PauseCanvasController.h"

#include "BaseSO/BoolValue.h"
#include "Dice/DiceData.h"
#include "Engine/Animations.h"
#include "Engine/Node.h"
#include "Sound/SoundController.h"
#include "UI/ClickableButton.h"
#include "Vocabulary/GameState.h"
#include "Vocabulary/ManagerChannels.h"

namespace UI {

// Links the in-world pause button to the panel through the shared game state. The three button
// handlers pass the same filter, a PAUSE button in state PLAY, so opening the panel also shuts
// them off until ClickCloseButton restores PLAY. ShowPausePanel serves both a click and a loaded
// game that was paused.
PauseCanvasController::PauseCanvasController(Design design)
    : _pausePanel(design._pausePanel), _gameState(design._gameState), _demoMode(design._demoMode),
      _diceData(design._diceData) {}

void PauseCanvasController::onEnable() {
    subscribe(ClickableButton::ButtonSelected, this, &PauseCanvasController::SelectButton);
    subscribe(ClickableButton::ButtonExit, this, &PauseCanvasController::ExitButton);
    subscribe(ClickableButton::ButtonClicked, this, &PauseCanvasController::ClickButton);
    subscribe(Game::BaseManagerChannels::DataLoaded, this, &PauseCanvasController::ShowPausePanelHandler);
}

void PauseCanvasController::SelectButton(Engine::NodeRef button, ClickableBtnType type) {
    if (type != ClickableBtnType::PAUSE || _gameState->Stat != Game::State::PLAY) return;
    if (Engine::Node* node = button.get()) Engine::restartAnimation(*node, "Down");
}

// Undoes the "Down" of SelectButton when the pointer leaves, since no click will then do it.
void PauseCanvasController::ExitButton(Engine::NodeRef button, ClickableBtnType type) {
    if (type != ClickableBtnType::PAUSE || _gameState->Stat != Game::State::PLAY) return;
    if (Engine::Node* node = button.get()) Engine::restartAnimation(*node, "Up");
}

void PauseCanvasController::ClickButton(Engine::NodeRef button, ClickableBtnType type) {
    if (type != ClickableBtnType::PAUSE || _gameState->Stat != Game::State::PLAY) return;
    // Played before the checks below, so a button pressed "Down" comes back up even when the panel
    // is refused.
    if (Engine::Node* node = button.get()) Engine::restartAnimation(*node, "Up");
    // Both references are optional: a null one drops its check instead of blocking the panel.
    if (_demoMode != nullptr && _demoMode->Value) return;
    if (_diceData != nullptr && _diceData->DiceStat() != Dice::DiceState::IDLE) return;
    ShowPausePanel();
}

void PauseCanvasController::ShowPausePanel() {
    // From here on the button handlers ignore further presses and clicks.
    _gameState->Stat = Game::State::PAUSE;
    Sound::SoundController::PlaySound(Sound::SoundName::CLICKOPEN);
    if (Engine::Node* panel = _pausePanel.get()) {
        panel->setActive(true);
        Engine::restartAnimation(*panel, "Open");
    }
}

// Skips the tutorial and dice checks of ClickButton, as the record already says the game was
// paused.
void PauseCanvasController::ShowPausePanelHandler(Save::Data data) {
    if (data.gameState == Game::State::PAUSE) ShowPausePanel();
}

void PauseCanvasController::ClickCloseButton() { _gameState->Stat = Game::State::PLAY; }

void PauseCanvasController::ClickRefreshButton() { RefreshButtonClicked.raise(); }

}  // namespace UI
