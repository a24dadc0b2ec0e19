// Keeps each finished game for the dated leaderboard: its score, its day and its highest die.
#pragma once

#include <functional>

#include "Engine/Component.h"

namespace BaseSO {
class BoolValue;
}
namespace Dice {
class DiceMatrixInt;
}
namespace Score {
struct ScoreData;
}

namespace Scenes {

/// Hears the end of every game (not the tutorial's) and adds it to the store's best finished games;
/// the leaderboard service keeps receiving the best score from the menu as before.
class BestGamesKeeper : public Engine::Component {
public:
    struct Design {
        const Score::ScoreData* scoreData = nullptr;
        const Dice::DiceMatrixInt* board = nullptr;
        const BaseSO::BoolValue* demoMode = nullptr;
        std::function<long long()> clock;  ///< wall-clock seconds; none: the game is kept undated
    };

    explicit BestGamesKeeper(Design design) : _design(std::move(design)) {}

    void onEnable() override;

private:
    void GameEndedHandler();

    Design _design;
};

}  // namespace Scenes
