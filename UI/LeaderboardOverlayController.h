// The local leaderboard's overlay: a panel with the best score reported, closed by a tap.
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
    };

    explicit LeaderboardOverlayController(Design design)
        : _panelTr(design._panelTr), _bestScoreText(design._bestScoreText) {}

    void onEnable() override;

    /// Shows the panel with `view`'s best score.
    void ShowLeaderboardHandler(const Platform::LeaderboardView& view);
    /// Hides the panel.
    void Close();

private:
    Engine::NodeRef _panelTr;
    Engine::TextLabel* _bestScoreText;
};

}  // namespace UI
