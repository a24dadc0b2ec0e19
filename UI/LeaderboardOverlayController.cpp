// The local leaderboard's overlay: a panel with the best score reported, closed by a tap.
#include "UI/LeaderboardOverlayController.h"

#include <string>

#include "Engine/Node.h"
#include "Engine/TextLabel.h"
#include "Platform/LocalGameServices.h"

namespace UI {

void LeaderboardOverlayController::onEnable() {
    subscribe(Platform::LocalGameServices::LeaderboardShown, this, &LeaderboardOverlayController::ShowLeaderboardHandler);
}

void LeaderboardOverlayController::ShowLeaderboardHandler(const Platform::LeaderboardView& view) {
    if (_bestScoreText != nullptr) _bestScoreText->setText(std::to_string(view.bestScore));
    if (Engine::Node* panel = _panelTr.get()) panel->setActive(true);
}

void LeaderboardOverlayController::Close() {
    if (Engine::Node* panel = _panelTr.get()) panel->setActive(false);
}

}  // namespace UI
