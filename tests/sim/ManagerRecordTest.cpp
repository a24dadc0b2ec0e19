// The game manager's records: the new game, which restored records it refuses to rebuild, and the order of a load.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>

#include "Cell/CellSettings.h"
#include "Game/BaseManager.h"
#include "Game/GameState.h"

namespace Game {
// States print by name in failures.
void PrintTo(State state, std::ostream* out) { *out << StateName(state); }
}  // namespace Game

namespace {

using Game::BaseManager;

// A usable record of a new board of that size: a single 1 to play, a single 2 next, the bar empty.
Save::Data WithGrid(int rows, int cols) {
    Save::Data data;
    // The grid sits behind a shared pointer, so each case asks for a new record instead of
    // changing a copy that might share its cells.
    data.diceMatrix = std::make_shared<Dice::IntGrid>(rows, cols);
    // Groups hold template indices, one less than the die's value: 0 is a 1 and 1 is a 2. The grid
    // holds the values themselves, with 0 for a free cell.
    data.currentDiceList = {0};
    data.nextDiceList = {1};
    data.scroolBarAmount = 360;
    data.adsCount = 1;
    return data;
}

TEST(ManagerRecord, NewGameIsAnEmptyBoardWithOneAdvertExchange) {
    const Save::Data data = BaseManager::NewGameRecord();
    EXPECT_EQ(data.gameState, Game::State::PLAY);
    // A new game carries no grid and no groups. Empty groups are accepted in this form, while the
    // same empty lists beside a grid are refused further down.
    EXPECT_EQ(data.diceMatrix, nullptr);
    EXPECT_TRUE(data.currentDiceList.empty());
    EXPECT_TRUE(data.nextDiceList.empty());
    EXPECT_EQ(data.scroolBarAmount, 360);
    EXPECT_EQ(data.score, 0);
    EXPECT_EQ(data.changeCount, 0);
    EXPECT_EQ(data.adsCount, 1);
}

TEST(ManagerRecord, RefusesRecordsThatDoNotFitTheBoard) {
    const Cell::CellSettings board(5, 5);
    // The reason is compared whole, and a usable record must leave it empty.
    struct Case {
        const char* what;
        Save::Data data;
        bool usable;
        const char* why;
    };
    std::vector<Case> cases;
    cases.push_back({"the new game", BaseManager::NewGameRecord(), true, ""});
    cases.push_back({"an empty 5 x 5 board", WithGrid(5, 5), true, ""});
    cases.push_back({"six rows", WithGrid(6, 5), false, "its board is 6 x 5 cells, not 5 x 5"});
    cases.push_back({"four columns", WithGrid(5, 4), false, "its board is 5 x 4 cells, not 5 x 5"});
    {
        // Each value sits on a limit that is still allowed: 7 in a cell, index 6 in a group (a 7),
        // a bar amount of 0 and the largest counters. The groups also show both permitted sizes,
        // two dice and one.
        Save::Data d = WithGrid(5, 5);
        d.diceMatrix->at(0, 0) = 7;
        d.diceMatrix->at(4, 4) = 1;
        d.currentDiceList = {0, 6};
        d.nextDiceList = {6};
        d.scroolBarAmount = 0;
        d.score = BaseManager::MaxScore;
        d.changeCount = BaseManager::MaxChangeCount;
        d.adsCount = 1;
        cases.push_back({"the edges of every range", d, true, ""});
    }

    {
        Save::Data d = WithGrid(5, 5);
        d.diceMatrix->at(2, 3) = 8;
        cases.push_back({"a cell above 7", d, false, "cell (2, 3) holds 8, outside 0 to 7"});
    }
    // Equal dice left touching in threes: a turn never ends so, whether in a row, bent or of 7s.
    struct Touching {
        // The board is written row by row from the top; rows left out stay free.
        const char* what;
        const char* board;
        bool usable;
        const char* why;
    };
    // The reason names the group's first cell in reading order and counts the others, so four 5s
    // read as one cell and 3 more. In the usable board the 4s meet at corners only and the 3s and
    // 6s are pairs, so no group reaches three.
    const Touching touching[] = {
        {"three 2s in a row", "0 0 0 0 0\n0 2 2 2 0", false,
         "cell (1, 1) and 2 more touching it hold 2s, which would have merged"},
        {"four 5s bent round a corner", "5 5 0 0 0\n0 5 0 0 0\n0 5 0 0 0", false,
         "cell (0, 0) and 3 more touching it hold 5s, which would have merged"},
        {"three 7s", "0 0 0 0 7\n0 0 0 7 7", false,
         "cell (0, 4) and 2 more touching it hold 7s, which would have exploded"},
        {"pairs and diagonals only", "3 3 0 4 0\n0 0 4 0 4\n6 6 0 4 0", true, ""},
    };
    for (const Touching& t : touching) {
        Save::Data d = WithGrid(5, 5);
        std::istringstream rows(t.board);
        // Reading skips line breaks, so the column count alone ends a row. The wrap waits for the
        // next value: the sixth finds the column at 5 and goes to (1, 0), and a full board never
        // moves past its last row.
        for (int r = 0, c = 0, v = 0; rows >> v; ++c) {
            if (c == 5) c = 0, ++r;
            d.diceMatrix->at(r, c) = v;
        }
        cases.push_back({t.what, d, t.usable, t.why});
    }
    {
        Save::Data d = WithGrid(5, 5);
        d.diceMatrix->at(4, 0) = -3;
        cases.push_back({"a negative cell", d, false, "cell (4, 0) holds -3, outside 0 to 7"});
    }
    {
        // This record and the next two are given no grid, so the range of the indices and the
        // state must be checked without one.
        Save::Data d;
        d.currentDiceList = {7};
        cases.push_back({"value 8 in the current group", d, false,
                         "the current dice group holds template index 7, outside 0 to 6"});
    }
    {
        Save::Data d;
        // The bad index comes second, so looking at the first die alone would miss it.
        d.nextDiceList = {0, -1};
        cases.push_back(
            {"value 0 in the next group", d, false, "the next dice group holds template index -1, outside 0 to 6"});
    }
    {
        Save::Data d;
        d.gameState = static_cast<Game::State>(4);
        cases.push_back({"an unknown state", d, false, "its game state 4 is unknown"});
    }
    // Counters and group lists the game never makes: each is refused with its own reason.
    struct BadCounter {
        // Each entry spoils one thing in an otherwise usable record, so the reason can come from
        // nothing else.
        const char* what;
        void (*spoil)(Save::Data&);
        const char* why;
    };
    // The range is judged before the step: -1000 and 2147483647 are no multiples of 6 either, yet
    // their reason is the range. 359 lies inside the range, and 59 x 6 = 354 leaves 5 over, so it
    // fails on the step alone.
    const BadCounter badCounters[] = {
        {"a negative score", [](Save::Data& d) { d.score = -1; }, "its score -1 is outside 0 to 2147483647"},
        {"a bar amount of -1000", [](Save::Data& d) { d.scroolBarAmount = -1000; },
         "its progress amount -1000 is outside 0 to 360"},
        {"a bar amount of INT_MAX", [](Save::Data& d) { d.scroolBarAmount = 2147483647; },
         "its progress amount 2147483647 is outside 0 to 360"},
        {"a bar amount between steps", [](Save::Data& d) { d.scroolBarAmount = 359; },
         "its progress amount 359 is not a multiple of 6"},
        {"INT_MAX exchanges", [](Save::Data& d) { d.changeCount = 2147483647; },
         "its exchange count 2147483647 is outside 0 to 1000000"},
        {"negative exchanges", [](Save::Data& d) { d.changeCount = -1; },
         "its exchange count -1 is outside 0 to 1000000"},
        {"-3 advert exchanges", [](Save::Data& d) { d.adsCount = -3; },
         "its advert exchange count -3 is outside 0 to 1"},
        {"two advert exchanges", [](Save::Data& d) { d.adsCount = 2; },
         "its advert exchange count 2 is outside 0 to 1"},
        {"no current group on a board", [](Save::Data& d) { d.currentDiceList.clear(); },
         "the current dice group has 0 dice, not 1 or 2"},
        {"no next group on a board", [](Save::Data& d) { d.nextDiceList.clear(); },
         "the next dice group has 0 dice, not 1 or 2"},
        {"a current group of five",
         [](Save::Data& d) {
             d.currentDiceList = {0, 1, 2, 3, 4};
         },
         "the current dice group has 5 dice, not 1 or 2"},
        {"a next group of three",
         [](Save::Data& d) {
             d.nextDiceList = {0, 1, 2};
         },
         "the next dice group has 3 dice, not 1 or 2"},
    };
    for (const BadCounter& bad : badCounters) {
        Save::Data d = WithGrid(5, 5);
        bad.spoil(d);
        cases.push_back({bad.what, d, false, bad.why});
    }
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(BaseManager::IsUsableRecord(c.data, board, why), c.usable) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
}

// Exposes the load step a manager runs at start and after a clear.
class LoadProbe : public BaseManager {
public:
    using BaseManager::BaseManager;
    using BaseManager::LoadGame;
};

TEST(ManagerRecord, HearersOfALoadStillSeeThePreviousState) {
    Game::GameState gameState;
    BaseManager::Design design;
    design._gameState = &gameState;
    LoadProbe manager(design);
    std::vector<Game::State> seen;
    // Notes the state at the moment the event is heard. The address of the list serves as the key
    // for removing the listener later.
    BaseManager::DataLoaded.add(&seen, [&](Save::Data) { seen.push_back(gameState.Stat); });

    // A record saved with a panel open brings its state back only once the panels have rebuilt.
    const Game::State loads[] = {Game::State::GAMEOVER, Game::State::CHANGE, Game::State::PAUSE, Game::State::PLAY};
    for (Game::State state : loads) {
        Save::Data data = BaseManager::NewGameRecord();
        data.gameState = state;
        manager.LoadGame(data);
        // By the time the load returns, the record's state has been taken over, so the change
        // falls between the event and this line.
        EXPECT_EQ(gameState.Stat, state);
    }
    // The event belongs to the class and outlives this test, while the listener refers to local
    // variables, so it has to be taken off before they go.
    BaseManager::DataLoaded.remove(&seen);
    // What was heard is the list of loads moved back by one: the starting PLAY comes first, and
    // the PLAY loaded last is never heard.
    EXPECT_EQ(seen, (std::vector<Game::State>{Game::State::PLAY, Game::State::GAMEOVER, Game::State::CHANGE,
                                              Game::State::PAUSE}));
}

}  // namespace
