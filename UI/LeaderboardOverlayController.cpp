// The local leaderboard's overlay: the best score reported and the ten best games, closed by a tap.
#include "UI/LeaderboardOverlayController.h"

#include <string>
#include <vector>

#include "Engine/Node.h"
#include "Engine/TextLabel.h"
#include "Platform/LocalGameServices.h"
#include "Save/BestGames.h"
#include "Save/SaveSystem.h"
#include "Vocabulary/GameState.h"

namespace UI {

// Fills the overlay from saved data each time the leaderboard is announced, then shows it. The
// event supplies the best score, while the rows and the line for the current game are loaded
// afresh on every showing, so nothing is cached between them. The labels are written before the
// panel is activated, and Close only hides it, leaving the texts to be overwritten next time.
void LeaderboardOverlayController::onEnable() {
    subscribe(Platform::LocalGameServices::LeaderboardShown, this,
              &LeaderboardOverlayController::ShowLeaderboardHandler);
}

void LeaderboardOverlayController::ShowLeaderboardHandler(const Platform::LeaderboardView& view) {
    if (_design._bestScoreText != nullptr) _design._bestScoreText->setText(std::to_string(view.bestScore));
    ShowBestGames();
    if (Engine::Node* panel = _design._panelTr.get()) panel->setActive(true);
}

// The order of the loaded list is taken as the ranking: index 0 becomes place 1. With three games
// kept, the fourth line reads "4" and "-", with the die and date left empty.
void LeaderboardOverlayController::ShowBestGames() {
    const std::vector<Save::FinishedGame> games = Save::BestGames::Load();
    std::string places, scores, dice, dates;
    // Every place has its line, so the columns stand still however many games are kept.
    for (int i = 0; i < Save::BestGames::Kept; ++i) {
        const bool kept = static_cast<size_t>(i) < games.size();
        // Each column gets the same line breaks, which keeps a game's four values level; the last
        // place has none, so no empty line follows.
        const char* end = i + 1 < Save::BestGames::Kept ? "\n" : "";
        places += std::to_string(i + 1) + end;
        scores += (kept ? std::to_string(games[static_cast<size_t>(i)].score) : std::string("-")) + end;
        dice += (kept ? std::to_string(games[static_cast<size_t>(i)].highestDie) : std::string()) + end;
        dates += (kept ? games[static_cast<size_t>(i)].date : std::string()) + end;
    }
    if (_design._placesText != nullptr) _design._placesText->setText(places);
    if (_design._scoresText != nullptr) _design._scoresText->setText(scores);
    if (_design._diceText != nullptr) _design._diceText->setText(dice);
    if (_design._datesText != nullptr) _design._datesText->setText(dates);

    // Without this label the saved game isn't loaded at all.
    if (_design._currentGameText == nullptr) return;
    const Save::Data current = Save::SaveSystem::LoadData();
    // A record with no dice matrix or with a finished game doesn't count as in progress; a paused
    // one does.
    const bool inProgress = current.diceMatrix != nullptr && current.gameState != Game::State::GAMEOVER;
    if (!inProgress) {
        _design._currentGameText->setText("No game in progress");
        return;
    }
    const int place = Save::BestGames::PlaceOf(current.score);
    _design._currentGameText->setText("Game in progress: " + std::to_string(current.score) +
                                      (place <= Save::BestGames::Kept ? "  (place " + std::to_string(place) + ")"
                                                                      : std::string("  (not in the ten)")));
}

void LeaderboardOverlayController::Close() {
    if (Engine::Node* panel = _design._panelTr.get()) panel->setActive(false);
}

}  // namespace UI
