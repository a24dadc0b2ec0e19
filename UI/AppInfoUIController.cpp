// The menu's three outward buttons: the leaderboard (signing in first), sharing the best score, rating the game.
#include "UI/AppInfoUIController.h"

#include <string>

#include "Platform/ClipboardShareService.h"
#include "Platform/GameServices.h"
#include "Platform/LinkOpener.h"
#include "Platform/ShareService.h"
#include "Save/SaveSystem.h"
#include "Score/ScoreData.h"
#include "UI/AppInfo.h"

namespace UI {

AppInfoUIController::AppInfoUIController(Design design)
    : _appInfo(design._appInfo), _scoreData(design._scoreData), _gameServices(design._gameServices),
      _shareService(design._shareService), _linkOpener(design._linkOpener),
      _leaderboardId(std::move(design._leaderboardId)) {}

void AppInfoUIController::onEnable() {
    subscribe(Platform::GameServices::UserLoginSucceeded, this, &AppInfoUIController::OnUserLoginSucceeded);
}

void AppInfoUIController::ClickLeaderBoardButton() {
    if (_gameServices == nullptr) return;
    if (!_gameServices->isInitialized()) {
        _gameServices->initialize();
        return;
    }
    // The score data holds the best score only once a game scene has started in this run; a menu
    // opened first would report 0, so the stored best score stands in for it.
    const int held = _scoreData != nullptr ? _scoreData->BestScore : 0;
    const int stored = Save::SaveSystem::LoadBestScore();
    const int best = held > stored ? held : stored;
    _gameServices->reportScore(best, _leaderboardId, _reportCallback);
    startRoutine(ShowLeaderboard());
}

void AppInfoUIController::ClickShareButton() {
    if (_shareService == nullptr || _appInfo == nullptr) return;
    _shareService->shareText(_appInfo->CreateShareText(std::to_string(Save::SaveSystem::LoadBestScore())), "");
}

void AppInfoUIController::ClickStarButton() {
    if (_linkOpener == nullptr || _appInfo == nullptr) return;
    // A link that cannot be opened says so rather than leaving the tap unanswered.
    if (!_linkOpener->openLink(_appInfo->CreateRewiewText()))
        Platform::ClipboardShareService::ToastShown.raise(LinkNotOpenedText);
}

void AppInfoUIController::OnUserLoginSucceeded() { ClickLeaderBoardButton(); }

Engine::Routine AppInfoUIController::ShowLeaderboard() {
    co_await Engine::Wait(1.0f);
    if (_gameServices != nullptr) _gameServices->showLeaderboardUI();
}

}  // namespace UI
