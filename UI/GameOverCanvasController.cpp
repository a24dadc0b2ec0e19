// The game-over sequence: the no-space message, an interstitial advert, the panel with the counted-up score.
#include "UI/GameOverCanvasController.h"

#include <string>

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Engine/Animations.h"
#include "Engine/Node.h"
#include "Engine/TextLabel.h"
#include "Platform/AdvertService.h"
#include "Save/SaveSystem.h"
#include "Score/ScoreData.h"
#include "Sound/SoundController.h"
#include "Vocabulary/GameState.h"
#include "Vocabulary/ManagerChannels.h"

namespace UI {

namespace {

// Turns a finished game into a chain of steps that hand over through callbacks: no step waits for
// the next, so the order rests on the scene's animation bindings and the advert's completion
// event. A live ending sets the state to GAMEOVER first and counts the score up once the panel is
// open; a loaded one fills both labels from saved data and goes straight to the panel. Node
// references are resolved at each use and skipped when empty, but _gameState and _scoreData are
// used unchecked and must be set.
void SetActive(Engine::NodeRef ref, bool value) {
    if (Engine::Node* node = ref.get()) node->setActive(value);
}

void Write(Engine::NodeRef ref, int value) {
    if (Engine::Node* node = ref.get())
        if (auto* label = node->getComponent<Engine::TextLabel>()) label->setText(std::to_string(value));
}

}  // namespace

GameOverCanvasController::GameOverCanvasController(Design design)
    : _fluPanel(design._fluPanel), _nospaceText(design._nospaceText), _panel(design._panel),
      _scoreText(design._scoreText), _bestScoreText(design._bestScoreText), _scoreData(design._scoreData),
      _gameState(design._gameState), _advertService(design._advertService) {}

void GameOverCanvasController::onEnable() {
    subscribe(Game::BaseManagerChannels::DataLoaded, this, &GameOverCanvasController::ShowGameOverPanelHandler);
    subscribe(Dice::AbstractBaseDiceSpawnController::GameOvered, this,
              &GameOverCanvasController::ShowNoSpaceTextHandler);
    subscribe(Platform::AdvertService::InterstitialAdCompleted, this,
              &GameOverCanvasController::InterstitialAdCompletedHandler);
}

void GameOverCanvasController::ShowNoSpaceTextHandler() {
    // Set before an advert can run, because InterstitialAdCompletedHandler opens the panel only in
    // this state.
    _gameState->Stat = Game::State::GAMEOVER;
    Sound::SoundController::PlaySound(Sound::SoundName::GAMEOVER);
    SetActive(_fluPanel, true);
    // The end of this animation leads on to ShowInterstitial, so the live sequence needs
    // _nospaceText to resolve.
    if (Engine::Node* text = _nospaceText.get()) Engine::restartAnimation(*text, "Left");
}

void GameOverCanvasController::ShowInterstitial() {
    if (_advertService != nullptr && _advertService->isInterstitialReady()) {
        if (Sound::SoundController* sound = Sound::SoundController::instance()) sound->PauseMusic();
        _advertService->showInterstitial();
        // The panel waits for InterstitialAdCompletedHandler, which also resumes the music paused
        // above.
        return;
    }
    ShowGameOverPanel();
}

void GameOverCanvasController::InterstitialAdCompletedHandler(std::string_view, std::string_view) {
    if (Sound::SoundController* sound = Sound::SoundController::instance()) sound->PlayMusic();
    // The pause panel's refresh advert ends here too; the game manager answers that one.
    if (_gameState->Stat == Game::State::GAMEOVER) ShowGameOverPanel();
}

void GameOverCanvasController::ShowGameOverPanel() {
    // A loaded game arrives without passing ShowNoSpaceTextHandler, so the backdrop is switched on
    // here too.
    SetActive(_fluPanel, true);
    SetActive(_panel, true);
    if (Engine::Node* panel = _panel.get()) Engine::restartAnimation(*panel, "Open");
}

void GameOverCanvasController::UpdateScoreTextInGameOverPanel() {
    if (Engine::Node* text = _nospaceText.get()) text->setLocalPosition({-1500.0f, 120.0f, 0.0f});
    Sound::SoundController::PlaySound(Sound::SoundName::INCREASESCORE);
    Write(_bestScoreText, _scoreData->BestScore);
    startRoutine(CountUp(_scoreData->Score, _scoreText));
}

Engine::Routine GameOverCanvasController::CountUp(int end, Engine::NodeRef label) {
    const float waitTime = CountWaitTime;
    // About twenty steps whatever the score: 130 gives step 6 and writes 1, 7, ... 127, then 130
    // after the loop. Below 40 the step is 1, and an `end` of 0 skips the loop.
    const int step = end / 20 >= 1 ? end / 20 : 1;
    // Counted in 64 bits: near the top of the int range the last step would overflow a 32-bit `i`.
    for (long long i = 1; i <= end; i += step) {
        Write(label, static_cast<int>(i));
        co_await Engine::Wait(waitTime);
    }
    Write(label, end);
    Sound::SoundController::StopSound(Sound::SoundName::INCREASESCORE);
}

void GameOverCanvasController::ClickPlayButton() {
    Sound::SoundController::PlaySound(Sound::SoundName::CLICKCLOSE);
    SetActive(_panel, false);
    SetActive(_fluPanel, false);
    // The count may still be running, so its sound is stopped here instead of at the end of
    // CountUp.
    Sound::SoundController::StopSound(Sound::SoundName::INCREASESCORE);
    PlayButtonClicked.raise();
}

void GameOverCanvasController::ShowGameOverPanelHandler(Save::Data data) {
    if (data.gameState != Game::State::GAMEOVER) return;
    // Both labels are filled before the panel opens, so it doesn't appear with old text.
    Write(_scoreText, data.score);
    Write(_bestScoreText, Save::SaveSystem::LoadBestScore());
    ShowGameOverPanel();
}

}  // namespace UI
