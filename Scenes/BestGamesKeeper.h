// Keeps each ended game for the dated leaderboard: its score, its day and its highest die.
#pragma once

#include <functional>
#include <optional>

#include "Engine/Component.h"
#include "Save/BestGames.h"

namespace BaseSO {
class BoolValue;
}
namespace Dice {
class DiceMatrixInt;
}
namespace Game {
class GameState;
}
namespace Score {
struct ScoreData;
}

namespace Scenes {

/// Hears the end of every game (not the tutorial's) and adds it to the store's best games: played to
/// its end, or left for a new one with some score (an undo that brings it back takes it off again).
/// So the best score the menu shows and the leaderboard service receives is always a listed game's,
/// or the game in progress's.
class BestGamesKeeper : public Engine::Component {
public:
    struct Design {
        const Score::ScoreData* scoreData = nullptr;
        const Dice::DiceMatrixInt* board = nullptr;
        const BaseSO::BoolValue* demoMode = nullptr;
        const Game::GameState* gameState = nullptr;
        std::function<long long()> clock;  ///< wall-clock seconds; none: the game is kept undated
    };

    explicit BestGamesKeeper(Design design) : _design(std::move(design)) {}

    void onEnable() override;

private:
    void GameEndedHandler();
    void GameClearStartedHandler();
    void GameBroughtBackHandler();
    Save::FinishedGame EndedGame() const;

    Design _design;
    /// The game last left for a new one in this scene, as it was listed.
    std::optional<Save::FinishedGame> _left;
};

}  // namespace Scenes
