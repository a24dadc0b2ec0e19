// The game's manager: restores or starts the game, restarts it on request, saves it, leaves for the menu.
#include "Game/Manager.h"

#include <string>

#include "BaseSO/BoolValue.h"
#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceData.h"
#include "Engine/Animations.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Platform/AdvertService.h"
#include "Save/AbandonedGame.h"
#include "Save/SaveSystem.h"
#include "Sound/SoundController.h"
#include "UI/ClickableButton.h"
#include "UI/GameOverCanvasController.h"
#include "UI/PauseCanvasController.h"
#include "Vocabulary/CellSettings.h"
#include "Vocabulary/GameState.h"

namespace Game {

Manager::Manager(Design design)
    : BaseManager(design), _demoMode(design._demoMode), _cellSettings(design._cellSettings),
      _advertService(design._advertService) {}

void Manager::onEnable() {
    subscribe(Dice::AbstractBaseDiceSpawnController::AllDicesDeSpawned, this, &Manager::StartNewGameHandler);
    subscribe(UI::PauseCanvasController::RefreshButtonClicked, this, &Manager::RefreshGameHandler);
    subscribe(UI::GameOverCanvasController::PlayButtonClicked, this, &Manager::AgainGameHandler);
    subscribe(Platform::AdvertService::InterstitialAdCompleted, this, &Manager::InterstitialAdCompletedHandler);
    subscribe(UI::ClickableButton::ButtonSelected, this, &Manager::SelectButton);
    subscribe(UI::ClickableButton::ButtonExit, this, &Manager::ExitButton);
    subscribe(UI::ClickableButton::ButtonClicked, this, &Manager::ClickButton);
}

void Manager::start() {
    if (_advertService != nullptr) _advertService->showBanner(Platform::BannerPosition::BOTTOM);
    if (_demoMode->Value) {
        // Taking over from a finished tutorial: its board, groups and counters go on as the first game.
        _demoMode->Value = false;
        return;
    }
    LoadGame(RestoredRecord());
}

Save::Data Manager::RestoredRecord() const {
    Save::Data data = Save::SaveSystem::LoadData();
    if (!data.diceMatrix) return NewGameRecord();
    std::string why;
    if (!IsUsableRecord(data, *_cellSettings, why)) {
        // Rebuilt, it would put dice off the board or dice of no known value into play; the player gets
        // a fresh game instead.
        const bool kept = Save::SaveSystem::SetAsideData();
        Engine::Log::warning(
            "The saved game cannot be restored (" + why + "); " +
            (kept ? std::string("it is kept under \"") + Save::SaveSystem::UnusableDataKey + "\" and " : "") +
            "a new game starts instead.");
        return NewGameRecord();
    }
    return data;
}

void Manager::update() {
    BaseManager::update();
    if (app().input().backKeyDown()) LoadMainScene();
}

void Manager::LoadMainScene() {
    SaveGame();
    app().scenes().loadScene(MenuSceneIndex);
}

void Manager::StartNewGameHandler() { LoadGame(NewGameRecord()); }

void Manager::RefreshGameHandler() {
    // The game thrown away is kept, whole, for the undo that the new game offers for a moment.
    SaveGame();
    Save::AbandonedGame::KeepStoredGame();
    if (_advertService != nullptr && _advertService->isInterstitialReady()) {
        // The clear follows the advert's completion (InterstitialAdCompletedHandler).
        Sound::SoundController::instance()->PauseMusic();
        _advertService->showInterstitial();
        return;
    }
    StartClear();
}

void Manager::AgainGameHandler() { StartClear(); }

void Manager::InterstitialAdCompletedHandler(std::string_view, std::string_view) {
    Sound::SoundController::instance()->PlayMusic();
    // In GAMEOVER the game-over panel answers the same advert; in PLAY or CHANGE only the music resumes.
    if (_gameState->Stat == State::PAUSE) StartClear();
}

void Manager::StartClear() {
    // The old game is gone for good once its board starts to clear: a save from here on is the new game.
    AbandonGame();
    GameClearStarted.raise();
}

void Manager::SelectButton(Engine::NodeRef button, UI::ClickableBtnType type) {
    if (type != UI::ClickableBtnType::BACK || _gameState->Stat != State::PLAY) return;
    if (Engine::Node* node = button.get()) Engine::restartAnimation(*node, "Down");
}

void Manager::ExitButton(Engine::NodeRef button, UI::ClickableBtnType type) {
    if (type != UI::ClickableBtnType::BACK || _gameState->Stat != State::PLAY) return;
    if (Engine::Node* node = button.get()) Engine::restartAnimation(*node, "Up");
}

void Manager::ClickButton(Engine::NodeRef button, UI::ClickableBtnType type) {
    if (type != UI::ClickableBtnType::BACK || _gameState->Stat != State::PLAY) return;
    if (Engine::Node* node = button.get()) Engine::restartAnimation(*node, "Up");
    if (_diceData->DiceStat() == Dice::DiceState::IDLE) LoadMainScene();
}

}  // namespace Game
