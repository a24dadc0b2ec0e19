// Saves taken at every kind of moment of a turn, then a new run: the game comes back whole.
//
// Each row plays a small board up to one moment (a drop, a crop, an exchange's flight, a chain, an
// explosion, a clear, a game over, a turn just ended) and saves there in one of three ways: the
// application is paused, the back key opens the menu, or the application quits. A new run on the
// same store must then hold a game that plays on — the current group rests and fits somewhere (the
// exchange panel may be open over it) — or one that is over with its panel shown; no three equal dice may touch
// unmerged, no exchange may be lost, and the row's own lines say which whole game it is (the one before the turn, or
// after it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Dice/DiceData.h"
#include "Dice/DiceMatrixInt.h"
#include "Dice/DiceState.h"
#include "Engine/Node.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Scenes/GameAssets.h"
#include "Sim/ScenarioRunner.h"
#include "Vocabulary/GameState.h"

namespace Game {
// States print by name in failures (defined beside the record tests of this binary).
void PrintTo(State state, std::ostream* out);
}  // namespace Game

namespace {

struct Moment {
    const char* name;
    /// Scenario lines from the record to the moment of the save.
    const char* play;
    /// Scenario lines that check the game the next run restored.
    const char* restored;
    /// The restored game's state: PLAY or CHANGE (the exchange panel open over a group that plays
    /// on), or GAMEOVER.
    Game::State state = Game::State::PLAY;
};

// The boards: each is small enough to show its moment and nothing else.
const Moment moments[] = {
    {"just after a drop",
     // Three free cells; the 6 dropped on (4, 3) has not been looked at yet.
     R"(record {"diceMatrix": [[1,2,3,4,5],[3,4,5,1,2],[5,1,2,3,4],[2,3,4,0,1],[4,5,1,0,0]], "currentDiceList": [5], "nextDiceList": [0, 1], "scroolBarAmount": 360, "adsCount": 1}
start
until diceState == IDLE
place 4 3
frames 2
expect board.4.3 == 6)",
     R"(expect board == [[1,2,3,4,5],[3,4,5,1,2],[5,1,2,3,4],[2,3,4,0,1],[4,5,1,0,0]]
expect current == [6]
expect next == [1, 2])"},

    {"during a crop",
     // The 6 fills (4, 4); only one cell is left for the double next group, whose second die slides away.
     R"(record {"diceMatrix": [[1,2,3,4,5],[3,4,5,1,2],[5,1,2,3,4],[2,3,4,5,1],[4,5,1,0,0]], "currentDiceList": [5], "nextDiceList": [0, 1], "scroolBarAmount": 360, "adsCount": 1}
start
until diceState == IDLE
place 4 4
until eventArgs contains "DiceCollectController.DiceCheckCompleted" 1
wait 0.2
expect current == [])",
     R"(expect board.4 == [4, 5, 1, 0, 0]
expect current == [6]
expect next == [1, 2])"},

    {"during an exchange's flight",
     // One exchange in hand, spent on a 3 that is still on its way to the spawn point.
     R"(record {"diceMatrix": [[0,0,0,0,0],[0,2,0,0,0],[0,0,0,0,0],[0,0,0,4,0],[0,0,0,0,0]], "currentDiceList": [0, 1], "nextDiceList": [4], "scroolBarAmount": 360, "changeCount": 1, "adsCount": 0}
start
until diceState == IDLE
button CHANGE
button DICE 3
button GOTIT
frames 6
expect changeCount == 0
expect diceState == EMPTY)",
     // The game as it was before the choice was confirmed: the panel open, the exchange still in hand.
     R"(expect current == [1, 2]
expect next == [5]
expect changeCount == 1
expect panels.change == true
expect board.1 == [0, 2, 0, 0, 0])",
     Game::State::CHANGE},

    {"in the middle of a chain",
     // The second of three merges is running: its 2s fly to the bar with the first merge's points scored.
     R"(record {"diceMatrix": [[0,0,2,0,0],[0,0,2,0,0],[0,1,0,1,0],[0,0,3,0,0],[0,0,3,0,0]], "currentDiceList": [0], "nextDiceList": [0], "scroolBarAmount": 360, "adsCount": 1}
start
until diceState == IDLE
place 2 2
until eventArgs contains ["DiceCollectController.ScoreIncreased", 6, 2] 3
frames 8
expect score > 0)",
     R"(expect board == [[0,0,2,0,0],[0,0,2,0,0],[0,1,0,1,0],[0,0,3,0,0],[0,0,3,0,0]]
expect current == [1]
expect score == 0
expect progress == 360)"},

    {"during an explosion",
     // Three 7s and the five dice around them, in the 1.5 s of lightning.
     R"(record {"diceMatrix": [[0,0,0,0,0],[0,1,2,3,0],[0,7,0,7,0],[0,4,0,5,0],[0,0,0,0,0]], "currentDiceList": [6], "nextDiceList": [0], "scroolBarAmount": 360, "adsCount": 1}
start
until diceState == IDLE
place 2 2
until eventArgs contains "DiceCollectController.LightningLineCreated" 2
wait 0.5)",
     R"(expect board == [[0,0,0,0,0],[0,1,2,3,0],[0,7,0,7,0],[0,4,0,5,0],[0,0,0,0,0]]
expect current == [7]
expect lightning == 0)"},

    {"during a new game's clear",
     // The pause panel's refresh: the old game's dice are flying off the board one by one.
     R"(record {"diceMatrix": [[1,2,3,4,5],[3,4,5,1,2],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0]], "currentDiceList": [1, 0], "nextDiceList": [2], "scroolBarAmount": 300, "score": 120, "changeCount": 2, "adsCount": 0}
start
until diceState == IDLE
raise PauseCanvasController.RefreshButtonClicked
frames 12
expect current == []
expect spawnedDice > 0
expect store.Data1.score == 0)",
     // The new game, and nothing of the abandoned one.
     R"(expect board == [[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0]]
expect score == 0
expect progress == 360
expect changeCount == 0
expect adsCount == 1)"},

    {"with the game over",
     // The last cell filled and nothing fits the next group: the game-over panel is up.
     R"(record {"diceMatrix": [[1,2,3,4,5],[3,4,5,1,2],[5,1,2,3,4],[2,3,4,5,1],[4,5,1,2,0]], "currentDiceList": [5], "nextDiceList": [0, 1], "scroolBarAmount": 360, "score": 120, "adsCount": 1}
start
until diceState == IDLE
place 4 4
until panels.gameOver == true 4)",
     R"(until panels.gameOver == true 4
expect gameState == GAMEOVER
expect board.4 == [4, 5, 1, 2, 6]
expect score == 120)",
     Game::State::GAMEOVER},

    {"just after a turn",
     // The chain has ended and the next group grows in: the finished turn is the whole game.
     R"(record {"diceMatrix": [[0,0,2,0,0],[0,0,2,0,0],[0,1,0,1,0],[0,0,3,0,0],[0,0,3,0,0]], "currentDiceList": [0], "nextDiceList": [1], "scroolBarAmount": 360, "adsCount": 1}
start
until diceState == IDLE
place 2 2
until eventArgs contains "DiceCollectController.DiceCheckCompleted" 10
frames 1
expect diceState == EMPTY)",
     R"(expect board == [[0,0,0,0,0],[0,0,0,0,0],[0,0,4,0,0],[0,0,0,0,0],[0,0,0,0,0]]
expect current == [2]
expect score == 51)"},
};

struct SaveKind {
    const char* name;
    /// Lines that save at the moment.
    const char* save;
    /// Lines after `restart` that bring the saved game back on screen.
    const char* reopen;
};

const SaveKind saveKinds[] = {
    {"the application paused", "app pause", "until scene == 2 1"},
    // The back key opens the menu, so the next run opens there and its play button reopens the game.
    {"the back key", "key back\nexpect scene == 1\nframes 1", "until scene == 1 1\nui PlayButton\nuntil scene == 2 1"},
    {"the application quit", "", "until scene == 2 1"},
};

// Every group of three or more touching equal dice on the board, by its first cell.
std::vector<Dice::Index> UnmergedGroups(const Dice::DiceMatrixInt& board, int rows, int cols) {
    std::vector<Dice::Index> found;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const Dice::Index cell(row, col);
            if (board.GetValue(cell) != 0 && board.GetNeighBorList(cell).size() >= 3) found.push_back(cell);
        }
    return found;
}

TEST(SaveMoments, EverySaveRestoresAWholeGame) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pipfold-save-moments-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const Moment& moment : moments) {
        for (const SaveKind& kind : saveKinds) {
            const std::string what = std::string(moment.name) + ", saved by " + kind.name;
            const std::filesystem::path file = folder / "moment.scn";
            {
                std::ofstream out(file);
                out << "seed 1\nset FirstMode false\n"
                    << moment.play << "\n"
                    << kind.save << "\nrestart\n"
                    << kind.reopen << "\nuntil diceState == IDLE 2\nexpect strayDice == 0\n"
                    << moment.restored << "\n";
            }
            bool checked = false;
            Sim::ScenarioHooks hooks;
            hooks.finished = [&](Frontends::Headless::HeadlessFrontend& frontend) {
                checked = true;
                const Scenes::GameAssets& assets = frontend.assets();
                const Dice::DiceMatrixInt& board = assets.diceMatrixInt;
                EXPECT_TRUE(
                    UnmergedGroups(board, assets.cellSettings.RowCount(), assets.cellSettings.ColCount()).empty())
                    << what;
                EXPECT_EQ(assets.gameState.Stat, moment.state) << what;
                if (moment.state == Game::State::GAMEOVER) return;
                EXPECT_EQ(assets.diceData.DiceStat(), Dice::DiceState::IDLE) << what;
                const Engine::Node* current = assets.diceData.CurrentDiceGroup().get();
                ASSERT_NE(current, nullptr) << what;
                const bool fits = current->childCount() > 1 ? board.IsEmptyDoubleMode() : board.IsEmptySingleMode();
                EXPECT_TRUE(fits) << what << ": the current group fits nowhere";
            };
            std::ostringstream out, err;
            const int status = Sim::RunScenario(file.string(), (folder / "store").string(), out, err, hooks);
            EXPECT_EQ(status, Sim::SCENARIO_PASSED) << what << "\n" << err.str();
            EXPECT_TRUE(checked || status != Sim::SCENARIO_PASSED) << what;
            std::filesystem::remove_all(folder / "store");
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
