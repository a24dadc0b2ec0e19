// A bot that plays whole games through the touches and checks the game's invariants after every turn.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Sim {

/// How the bot plays.
struct BotOptions {
    int games = 1;
    std::uint64_t seed = 1;
    /// The save store's folder; empty: a new temporary folder.
    std::string dataDir;
    /// A game that has not ended after this many turns is restarted (counted as a game).
    int maxTurnsPerGame = 600;
    /// Prints one line per game.
    bool verbose = false;
    /// When set, gets the stored game record (the text under "Data1") after every turn, one line each
    /// and flushed, so that a test killing the process knows what the store held last.
    std::ostream* storedRecords = nullptr;
};

/// What the bot saw.
struct BotSummary {
    int games = 0;
    long long turns = 0;
    long long merges = 0;  ///< merges and explosions scored
    long long explosions = 0;
    long long exchanges = 0;  ///< exchanges made through the exchange panel
    int highestDie = 0;
    double meanScore = 0.0;
    long long bestScore = 0;
    long long violations = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    /// The first violations, one sentence each.
    std::vector<std::string> violationTexts;

    bool ok() const { return violations == 0; }
};

/// Plays `options.games` games on a headless frontend: each turn it chooses a cell (and, for a double
/// group, an orientation reached by tapping), drags the group there, and waits for the turn to end;
/// a game that is over is restarted the way the game-over panel's play button does. After every turn
/// it checks: the value grid and the die nodes agree; with the group idle every cell's collider is
/// open exactly when the cell is empty; every die node of the pool is on the board, in a group, in
/// flight or despawned; the game-over decision matches the board; and (every frame) the dice state
/// and the game state only move along the game's transitions. Violations are also written to `log`.
BotSummary RunBot(const BotOptions& options, std::ostream& log);

/// The summary as one line.
std::string SummaryLine(const BotSummary& summary);

}  // namespace Sim
