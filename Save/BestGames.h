// The ten best games, finished or left for a new one, each with its date and highest die, kept in the store.
#pragma once

#include <string>
#include <vector>

namespace Save {

/// One ended game as the leaderboard lists it.
struct FinishedGame {
    int score = 0;
    std::string date;    ///< the day it ended, "YYYY-MM-DD" (UTC)
    int highestDie = 0;  ///< the highest die value it had on the board when it ended
    bool left = false;   ///< given up for a new game rather than played to its end
    bool operator==(const FinishedGame&) const = default;
};

/// The best ended games, best first, under one store key as a JSON list. A game that ties a kept
/// score comes after it (the earlier game keeps its place); beyond `Kept` games the lowest drop out.
/// A game left for a new one counts as ended too, so that a best score set in it is on the list.
class BestGames {
public:
    static constexpr const char* Key = "BestGames";
    static constexpr int Kept = 10;

    /// The kept games, best first; none when nothing is stored or the stored list cannot be read.
    static std::vector<FinishedGame> Load();
    /// Adds an ended game; false when the store would not keep it.
    static bool Record(const FinishedGame& game);
    /// Takes back the latest kept game equal to `game` (a left game brought back by an undo plays on);
    /// false when none is kept or the store would not keep the change.
    static bool Withdraw(const FinishedGame& game);
    /// The place (1 = best) a game with `score` would take among the kept games now.
    static int PlaceOf(int score);
    /// The UTC day of `secondsSinceEpoch`, "YYYY-MM-DD".
    static std::string DateOf(long long secondsSinceEpoch);
};

}  // namespace Save
