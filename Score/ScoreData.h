// The score of the current game and the best score on this device, shared by score, save and panels.
#pragma once

namespace Score {

/// Written only by the score component; read by the manager, the game-over panel and the leaderboard.
class ScoreData {
public:
    int Score = 0;
    int BestScore = 0;
};

}  // namespace Score
