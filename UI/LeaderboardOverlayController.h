// The local leaderboard's overlay: the best score reported and the ten best games, closed by a tap.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeRef.h"

namespace Engine {
class TextLabel;
}
namespace Platform {
struct LeaderboardView;
}

namespace UI {

/// Shows the panel `_panelTr` (inactive at rest) with the leaderboard's best score whenever the local
/// game services show their leaderboard; `Close()` (bound to a tap on the panel) hides it again.
class LeaderboardOverlayController : public Engine::Component {
public:
    struct Design {
        Engine::NodeRef _panelTr;
        Engine::TextLabel* _bestScoreText = nullptr;
        /// The best games (finished or left for a new one), one line a place in four columns (all optional).
        Engine::TextLabel* _placesText = nullptr;
        Engine::TextLabel* _scoresText = nullptr;
        Engine::TextLabel* _diceText = nullptr;
        Engine::TextLabel* _datesText = nullptr;
        /// Where the game in progress would stand (optional).
        Engine::TextLabel* _currentGameText = nullptr;
    };

    explicit LeaderboardOverlayController(Design design) : _design(design) {}

    void onEnable() override;

    /// Shows the panel with `view`'s best score, the best finished games and the game in progress's place.
    void ShowLeaderboardHandler(const Platform::LeaderboardView& view);
    /// Hides the panel.
    void Close();

private:
    void ShowBestGames();

    Design _design;
};

}  // namespace UI
