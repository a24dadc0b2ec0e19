// The menu's three outward buttons: the leaderboard (signing in first), sharing the best score, rating the game.
#pragma once

#include <functional>
#include <string>

#include "Engine/Component.h"
#include "Engine/Routine.h"

namespace Platform {
class GameServices;
class LinkOpener;
class ShareService;
}  // namespace Platform
namespace Score {
class ScoreData;
}

namespace UI {

class AppInfo;

/// Holds the leaderboard, share and star buttons' actions. A missing service makes its button do nothing.
class AppInfoUIController : public Engine::Component {
public:
    struct Design {
        AppInfo* _appInfo = nullptr;
        Score::ScoreData* _scoreData = nullptr;
        Platform::GameServices* _gameServices = nullptr;
        Platform::ShareService* _shareService = nullptr;
        Platform::LinkOpener* _linkOpener = nullptr;
        std::string _leaderboardId;  ///< the one leaderboard of the game-services configuration
    };

    explicit AppInfoUIController(Design design);

    void onEnable() override;

    /// Signs in when needed; once signed in, reports the best score (the score data's, or the stored one
    /// when that is higher, as before any game of this run) and shows the leaderboard a second later.
    void ClickLeaderBoardButton();
    /// Shares the boast with the stored best score.
    void ClickShareButton();
    /// The toast when the platform could open no link.
    static constexpr const char* LinkNotOpenedText = "The store page could not be opened";

    /// Opens the game's store page for a review; a toast says so when no link could be opened.
    void ClickStarButton();

private:
    void OnUserLoginSucceeded();
    Engine::Routine ShowLeaderboard();

    AppInfo* _appInfo;
    Score::ScoreData* _scoreData;
    Platform::GameServices* _gameServices;
    Platform::ShareService* _shareService;
    Platform::LinkOpener* _linkOpener;
    std::string _leaderboardId;
    // The report's result is of no interest; one callback serves every report.
    std::function<void(bool)> _reportCallback = [](bool) {};
};

}  // namespace UI
