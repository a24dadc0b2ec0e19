// The score of the current game and the best score on this device, shared by score, save and panels.
#pragma once

#include <limits>

namespace Score {

/// Written only by the score component; read by the manager, the game-over panel and the leaderboard.
class ScoreData {
public:
    /// The highest score a game reaches: a gain past it stops there rather than wrapping round, and a
    /// restored game may hold any score up to it.
    static constexpr int MaxScore = std::numeric_limits<int>::max();

    int Score = 0;
    int BestScore = 0;
};

}  // namespace Score
