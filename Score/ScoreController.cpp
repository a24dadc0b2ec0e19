// The score and the best score.
#include "Score/ScoreController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "BaseSO/IntValue.h"
#include "Dice/DiceCollectController.h"
#include "Engine/Node.h"
#include "Engine/TextLabel.h"
#include "Game/BaseManager.h"
#include "Save/SaveSystem.h"
#include "Score/ScoreData.h"
#include "Sound/SoundController.h"

namespace Score {

namespace {
void SetLabel(const Engine::NodeRef& node, int value) {
    if (Engine::Node* n = node.get())
        if (auto* label = n->getComponent<Engine::TextLabel>()) label->setText(std::to_string(value));
}
}  // namespace

ScoreController::ScoreController(Design design)
    : _topPanelbestScoreText(design._topPanelbestScoreText), _topPanelScoreText(design._topPanelScoreText),
      _confetti(design._confetti), _scoreData(design._scoreData), _confettiSpawnCount(design._confettiSpawnCount) {}

void ScoreController::start() {
    _scoreData->BestScore = Save::SaveSystem::LoadBestScore();
    SetBestScoreText(_scoreData->BestScore);
}

void ScoreController::onEnable() {
    subscribe(Dice::DiceCollectController::ScoreIncreased, this, &ScoreController::IncreaseScoreHandle);
    subscribe(Game::BaseManager::DataLoaded, this, &ScoreController::SetScoreHandler);
}

void ScoreController::SetScoreHandler(Save::Data data) {
    // The last game's count must not run on over the loaded score (a quick restart right after a merge).
    if (_scoreRoutine.isRunning()) {
        stopRoutine(_scoreRoutine);
        SetBestScoreText(_scoreData->BestScore);
    }
    _scoreData->Score = data.score;
    SetScoreText(_scoreData->Score);
    _confettiSpawnCount->SetValue(1);
}

void ScoreController::IncreaseScoreHandle(int amount, int multiplier) {
    const int beganScore = _scoreData->Score;
    const int beganBestScore = _scoreData->BestScore;
    // Held at the top rather than wrapping round to a negative score.
    const long long gained = static_cast<long long>(beganScore) + static_cast<long long>(amount) * multiplier;
    _scoreData->Score = static_cast<int>(std::min<long long>(gained, ScoreData::MaxScore));
    if (_scoreData->BestScore < _scoreData->Score) {
        _scoreData->BestScore = _scoreData->Score;
        // Kept at once: a crash later in the game must not take a new best score with it.
        Save::SaveSystem::SaveBestScore(_scoreData->BestScore);
        ActiveConfetti();
    }
    // A count still running is cut short; the new one starts from the score before this gain.
    if (_scoreRoutine) {
        stopRoutine(_scoreRoutine);
        _scoreRoutine = {};
        SetScoreText(_scoreData->Score);
        SetBestScoreText(_scoreData->BestScore);
    }
    _scoreRoutine = startRoutine(CounterRoutine(beganScore, beganBestScore, _scoreData->Score));
}

void ScoreController::SetScoreText(int value) { SetLabel(_topPanelScoreText, value); }

void ScoreController::SetBestScoreText(int value) { SetLabel(_topPanelbestScoreText, value); }

Engine::Routine ScoreController::CounterRoutine(int beganScore, int beganBestScore, int end) {
    const int d = end - beganScore;
    const int step = d <= COUNTERSTEPS ? 1 : d / COUNTERSTEPS;
    // Counted in 64 bits: near the top of the int range the last step would overflow a 32-bit `i`.
    for (long long i = static_cast<long long>(beganScore) + 1; i <= end; i += step) {
        SetScoreText(static_cast<int>(i));
        if (i > beganBestScore) SetBestScoreText(static_cast<int>(i));
        co_await Engine::Wait(COUNTERSTEPTIME);
    }
    if (_scoreData->Score == _scoreData->BestScore) SetBestScoreText(_scoreData->BestScore);
    SetScoreText(end);
}

void ScoreController::ActiveConfetti() {
    if (_confettiSpawnCount->Value() >= 1 && _scoreData->BestScore > CONFETTITHRESHOLD) {
        _confettiSpawnCount->SetValue(0);
        startRoutine(ConfettiTask());
    }
}

Engine::Routine ScoreController::ConfettiTask() {
    Sound::SoundController::PlaySound(Sound::SoundName::BESTSCORE);
    if (Engine::Node* confetti = _confetti.get()) confetti->setActive(true);
    co_await Engine::Wait(CONFETTITIME);
    if (Engine::Node* confetti = _confetti.get()) confetti->setActive(false);
}

}  // namespace Score
