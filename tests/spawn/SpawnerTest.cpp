// The spawner: random groups, rebuilding a record, the turn end with crop and game over, exchange, clear walk.
#include <algorithm>
#include <set>

#include "SpawnFixture.h"

namespace SpawnTest {
namespace {

// Each test loads a record, triggers one spawner channel and reads the result from the dice
// groups, the pool and the fixture's event log. Saved lists, the dice lists given to Load and the
// values passed to DiceChanged are template indices, while GroupValues reports die values one
// higher: index 0 shows as "1".
class SpawnerTest : public SpawnFixture {
protected:
    /// What the drop and the merge engine do around a turn that merged nothing: the current group is
    /// used up, then the turn end runs.
    void EndTurn() {
        // The group has to be gone before the raise, because the turn end promotes the next group
        // into its place. Unlike Insert in the fixture, this leaves DiceStat as it was and puts
        // nothing on the board, so the board stays the same however many turns a test runs.
        app.destroy(_diceData.CurrentDiceGroup());
        Dice::DiceCollectController::DiceCheckCompleted.raise();
    }

    // Reverses GroupValues: "2 1" becomes {2, 1}, and the empty text of a missing group becomes an
    // empty list.
    static std::vector<int> Values(const std::string& groupValues) {
        std::vector<int> values;
        std::istringstream in(groupValues);
        for (int v = 0; in >> v;) values.push_back(v);
        return values;
    }
};

// ---- The random rule ----

TEST_F(SpawnerTest, DrawsFollowTheRuleInOrder) {
    // The same seed replayed: r, then the first die, then the second until it differs.
    Build(5, 5);
    // The lone 7 keeps the draw range at seven for the whole test. The many free neighbouring
    // cells mean a pair always fits, so no crop delays the promotion and the new next group exists
    // as soon as EndTurn returns.
    Load("0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 7 0\n", {0}, {0});
    int singles = 0;
    for (int turn = 0; turn < 60; ++turn) {
        // This must be a copy taken before EndTurn: the turn's own draws advance the application's
        // source, and the copy then repeats them from the same state. Copying anew each turn also
        // keeps one turn's draws from shifting the next comparison.
        Engine::Random replay = app.random();
        EndTurn();
        const int r = replay.range(0, 10);
        const int first = replay.range(0, 7);
        std::string expected = std::to_string(first + 1);
        // The first draw decides the size of the group. With r = 2 and first = 4 the group is "5";
        // with r = 5, first = 2 and further draws 2 and 4, the repeated 2 is thrown away and the
        // group is "3 5".
        if (r < 3) {
            ++singles;
        } else {
            int second = replay.range(0, 7);
            while (second == first) second = replay.range(0, 7);
            expected += " " + std::to_string(second + 1);
        }
        ASSERT_EQ(GroupValues(_diceData.NextDiceGroup()), expected) << "turn " << turn;
        EXPECT_EQ(_maxRange.Value(), 7);
    }
    // Both kinds of group must have come up, or the loop would have checked just one branch of the
    // rule.
    EXPECT_GT(singles, 0);
    EXPECT_LT(singles, 60);
}

TEST_F(SpawnerTest, BoardWithoutHighDiceGivesOnlyOnesAndTwos) {
    Build(5, 5);
    // With both saved lists empty, the first two groups are drawn as well. The board stays empty,
    // so no turn needs a crop and each EndTurn yields a new next group at once.
    Load("", {}, {});
    std::set<std::string> seen;
    for (int turn = 0; turn < 100; ++turn) {
        EndTurn();
        const std::string next = GroupValues(_diceData.NextDiceGroup());
        seen.insert(next);
        ASSERT_TRUE(next == "1" || next == "2" || next == "1 2" || next == "2 1") << next;
    }
    EXPECT_EQ(_maxRange.Value(), 2);
    // Two values that may not repeat within a pair allow exactly four groups: "1", "2", "1 2" and
    // "2 1". A size of four shows that each one turned up, not merely that nothing else did.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(SpawnerTest, SevenOnTheBoardLetsEveryValueCome) {
    Build(5, 5);
    Load("7 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n", {0}, {0});
    std::set<int> values;
    for (int turn = 0; turn < 150; ++turn) {
        EndTurn();
        for (int v : Values(GroupValues(_diceData.NextDiceGroup()))) values.insert(v);
    }
    EXPECT_EQ(values, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

// ---- Rebuilding a record ----

TEST_F(SpawnerTest, SavedListsRebuildBothGroups) {
    Build(3, 3);
    // The record is raised directly instead of through Load, which would run half a second and
    // empty the log. The checks below need the state at the moment of loading, before the current
    // group has grown.
    Save::Data data = Game::BaseManager::NewGameRecord();
    data.currentDiceList = {1, 0};
    data.nextDiceList = {0};
    Game::BaseManager::DataLoaded.raise(data);

    const Engine::NodeRef current = _diceData.CurrentDiceGroup();
    const Engine::NodeRef next = _diceData.NextDiceGroup();
    EXPECT_EQ(GroupValues(current), "2 1");
    EXPECT_EQ(GroupValues(next), "1");
    EXPECT_EQ(_rotateData.DiceRotation(), Dice::DiceRotation::DOUBLE0);
    EXPECT_EQ(current->child(0)->localPosition(), _spawnSettings.FirstChildPosition());
    EXPECT_EQ(current->child(1)->localPosition(), _spawnSettings.SecondChildPosition());
    EXPECT_EQ(next->child(0)->localPosition(), Engine::Vector3{});
    EXPECT_EQ(next->position(), _spawnSettings.NextDicePosition());
    EXPECT_FLOAT_EQ(next->localScale().x, _spawnSettings.NextDiceScale());
    EXPECT_EQ(Texts(), std::vector<std::string>{"CurrentDiceInitalized"});

    // The current group grows from nothing at the spawn point and can be taken once grown.
    EXPECT_EQ(current->position(), _spawnSettings.CurrentDicePosition());
    // A scale of zero together with EMPTY means the group is there but can't be taken yet.
    EXPECT_FLOAT_EQ(current->localScale().x, 0.0f);
    EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::EMPTY);
    // Stops two frames short of the full growth time, and the next run ends two frames past it, so
    // the change to IDLE is pinned to SpawnTime without depending on the exact frame.
    RunFor(_spawnSettings.SpawnTime() - 2 * Frame);
    EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::EMPTY);
    RunFor(4 * Frame);
    EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::IDLE);
    EXPECT_FLOAT_EQ(current->localScale().x, _spawnSettings.CurrentDiceScale());
}

TEST_F(SpawnerTest, LongSavedListsUseTheirFirstTwoEntries) {
    Build(3, 3);
    Load("", {2, 3, 4}, {5, 6, 0});
    EXPECT_EQ(GroupValues(_diceData.CurrentDiceGroup()), "3 4");
    EXPECT_EQ(GroupValues(_diceData.NextDiceGroup()), "6 7");
}

TEST_F(SpawnerTest, MissingListsAreMadeNewFromTheLoadedBoard) {
    struct Case {
        std::vector<int> current, next;
        const char* currentValues;  // "" when drawn at random
        bool nextRandom;
    };
    // A saved next list is only used together with a saved current list. Saved values 5 and 6 cannot
    // be drawn on a board whose highest die is 2.
    const Case cases[] = {{{}, {4, 5}, "", true}, {{4}, {}, "5", true}, {{4}, {5}, "5", false}};
    // Build throws away the scene of the case before, so groups and dice don't carry over between
    // cases.
    for (const Case& c : cases) {
        Build(3, 3);
        Load("2 0 0\n0 0 0\n0 0 0\n", c.current, c.next);
        const std::string current = GroupValues(_diceData.CurrentDiceGroup());
        const std::string next = GroupValues(_diceData.NextDiceGroup());
        // Tests the first character: an empty text marks a group drawn at random, which can only
        // be checked against the limit of 2.
        if (*c.currentValues) {
            EXPECT_EQ(current, c.currentValues);
        } else {
            for (int v : Values(current)) EXPECT_LE(v, 2) << current;
        }
        if (c.nextRandom) {
            for (int v : Values(next)) EXPECT_LE(v, 2) << next;
        } else {
            EXPECT_EQ(next, "6");
        }
        // The loops over drawn values pass without checking anything when a group is empty, so the
        // presence of both groups is checked separately.
        EXPECT_FALSE(current.empty());
        EXPECT_FALSE(next.empty());
    }
}

TEST_F(SpawnerTest, SavedBoardIsRebuiltRowByRowAndMeetsItsGroupAsATurnEndWould) {
    Build(2, 3);
    Load(
        "1 0 3\n"
        "7 5 6\n",
        {0}, {0});
    // One announcement per occupied cell, in reading order; the empty cell (0, 1) is skipped.
    EXPECT_EQ(Text(loaded), "(0, 0) (0, 2) (1, 0) (1, 1) (1, 2)");
    const Engine::NodeRef die = _diceMatrixTr->GetDice(Index(1, 2));
    EXPECT_EQ(ValueOf(die), 6);
    EXPECT_EQ(die->parent(), _diceParent.get());
    // Column 2 and row 1 at a pitch of 1.5 give x = 3 and y = -1.5. The cells stand at z = 0, so
    // the die's own z offset is -1.5.
    EXPECT_EQ(die->position(), (Engine::Vector3{3.0f, -1.5f, -1.5f}));
    EXPECT_EQ(die->localScale(), _templates[5].localScale);
    ExpectDiceAccountedFor();

    // A full board is rebuilt whole, and the game is over on the next frame, once the record's own
    // state has been set (never inside the load, whose state would undo it).
    Build(1, 2);
    // Raised directly so that the log can be read before any frame has run: at that point it must
    // not hold GameOvered yet.
    Save::Data full = Game::BaseManager::NewGameRecord();
    full.diceMatrix = ParseBoard("1 2\n");
    full.currentDiceList = {0};
    full.nextDiceList = {0, 1};
    Game::BaseManager::DataLoaded.raise(full);
    EXPECT_EQ(Texts(), std::vector<std::string>{"CurrentDiceInitalized"});
    RunFor(1.0f);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"CurrentDiceInitalized", "GameOvered"}));
    EXPECT_EQ(Text(loaded), "(0, 0) (0, 1)");

    // A pair with no two free cells side by side comes back as its first die where a single fits.
    Build(2, 2);
    // The one free cell is (0, 1), so the pair {3, 4} loses its second die. GetChildIds gives the
    // index 3 as a saved list would, which is the die of value 4, and the single fits, so the game
    // isn't over.
    Save::Data fenced = Game::BaseManager::NewGameRecord();
    fenced.diceMatrix = ParseBoard("1 0\n2 1\n");
    fenced.currentDiceList = {3, 4};
    fenced.nextDiceList = {0};
    Game::BaseManager::DataLoaded.raise(fenced);
    RunFor(1.0f);
    EXPECT_EQ(_diceData.GetChildIds(_diceData.CurrentDiceGroup()), std::vector<int>{3});
    EXPECT_EQ(Texts(), std::vector<std::string>{"CurrentDiceInitalized"});
    ExpectDiceAccountedFor();
}

TEST_F(SpawnerTest, PooledDiceGetTheirTemplateScaleBack) {
    Build(3, 3);
    Load("", {0}, {1});
    // The die is made from index 0, the same index passed to CreateDice below, so that the
    // returned node is the one taken up again.
    const Engine::NodeRef die = _diceData.CurrentDiceGroup()->child(0)->ref();
    // Shrunk on its way to the bar, then back in the pool.
    die->setLocalScale(0.0f);
    spawner->DeSpawnDice(die);
    EXPECT_FALSE(Pool().isSpawned(die));
    EXPECT_EQ(die->parent(), _poolParent.get());
    spawner->DeSpawnDice(die);  // a second return does nothing

    spawner->CreateDice(0, Index(1, 1), {1.5f, -1.5f, -1.5f});
    const Engine::NodeRef again = _diceMatrixTr->GetDice(Index(1, 1));
    EXPECT_EQ(again, die) << "the pooled node is reused";
    // Without the reset the reused die would keep the zero scale it had when it went back, and
    // would stand on the board unseen.
    EXPECT_EQ(again->localScale(), _templates[0].localScale);
    EXPECT_EQ(again->parent(), _diceParent.get());
    RunFor(0.6f);
    EXPECT_EQ(again->localRotation(), _templates[0].rotation) << "the punch settles back";
}

// ---- Turn end: fit test, crop, game over, promotion ----

struct TurnEndCase {
    const char* name;
    const char* board;
    std::vector<int> next;
    bool gameOver;
    const char* current;  // values of the promoted group
};

inline void PrintTo(const TurnEndCase& c, std::ostream* out) { *out << c.name; }

// The next lists hold indices and the last column holds values, so {1, 2} is promoted as "2 3", or
// as "2" after a crop. A crop happens only when a single die still fits: on a full board the pair
// stays whole and the game is over. In the corner case the five free cells share no edge, so {3,
// 2} becomes "4".
const TurnEndCase turnEndCases[] = {
    {"DoubleFitsTwoCellsSideBySide", "1 1 1\n1 0 0\n1 1 1\n", {1, 2}, false, "2 3"},
    {"DoubleFitsTwoCellsOneAboveTheOther", "1 1 0\n1 1 0\n1 1 1\n", {1, 2}, false, "2 3"},
    {"DoubleCroppedOnOneFreeCell", "1 1 1\n1 0 1\n1 1 1\n", {1, 2}, false, "2"},
    {"DoubleCroppedOnCellsTouchingAtCorners", "0 1 0\n1 0 1\n0 1 0\n", {3, 2}, false, "4"},
    {"DoubleOnAFullBoard", "1 2 1\n2 1 2\n1 2 1\n", {1, 2}, true, "2 3"},
    {"SingleFitsOneFreeCell", "1 1 1\n1 1 1\n1 1 0\n", {4}, false, "5"},
    {"SingleOnAFullBoard", "1 2 1\n2 1 2\n1 2 1\n", {4}, true, "5"},
};

class TurnEnd : public SpawnerTest, public ::testing::WithParamInterface<TurnEndCase> {};

TEST_P(TurnEnd, DecidesAndPromotes) {
    const TurnEndCase& c = GetParam();
    Build(3, 3);
    Load(c.board, {0}, c.next);
    EndTurn();
    // One second covers the crop, where there is one, and the growth of the promoted group, so
    // that the checks see the board at rest.
    RunFor(1.0f);

    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "GameOvered"), c.gameOver ? 1 : 0);
    // The next group is promoted after a game over too, and a new next group is made.
    EXPECT_EQ(GroupValues(_diceData.CurrentDiceGroup()), c.current);
    // Values have one digit, so a text longer than one character, such as "2 3", means a pair.
    EXPECT_EQ(_rotateData.DiceRotation(),
              std::string(c.current).size() > 1 ? Dice::DiceRotation::DOUBLE0 : Dice::DiceRotation::SINGLE);
    EXPECT_TRUE(_diceData.NextDiceGroup());
    EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::IDLE);
    ExpectDiceAccountedFor();
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnEnd, ::testing::ValuesIn(turnEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpawnerTest, PromotionWithoutCropHappensInsideTheTurnEnd) {
    Build(3, 3);
    Load("", {0}, {1, 2});
    const Engine::NodeRef next = _diceData.NextDiceGroup();
    EndTurn();
    // No frame has run since the raise, so everything checked from here on happened inside it. The
    // promoted group is the same node, moved to the current position, not a copy.
    EXPECT_EQ(_diceData.CurrentDiceGroup(), next);
    EXPECT_EQ(next->position(), _spawnSettings.CurrentDicePosition());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"CheckCompleted", "CurrentDiceInitalized"}));
    EXPECT_TRUE(_diceData.NextDiceGroup());
    EXPECT_NE(_diceData.NextDiceGroup(), next);
}

TEST_F(SpawnerTest, CropSlidesTheSecondDieAwayBeforeThePromotion) {
    Build(3, 3);
    Load("1 1 1\n1 0 1\n1 1 1\n", {0}, {2, 3});
    const Engine::NodeRef next = _diceData.NextDiceGroup();
    const Engine::NodeRef first = next->child(0)->ref();
    const Engine::NodeRef second = next->child(1)->ref();
    // Taken before the turn end, as the start of the slide that the later heights are measured
    // from.
    const float y = second->position().y;
    EndTurn();
    EXPECT_EQ(_diceData.NextDiceGroup(), next) << "nothing is promoted while the crop runs";
    // Drops the CheckCompleted entry, so that the log stays empty until the promotion.
    events.clear();

    // The checks fall at 0.15, 0.32, 0.39 and 0.40 s after the turn end: midway through the slide,
    // at its end 0.3 lower, one frame before the second die goes back to the pool, and on the
    // frame where it does.
    RunFor(0.15f);
    EXPECT_LT(second->position().y, y);
    EXPECT_GT(second->position().y, y - 0.3f);
    RunFor(0.17f);
    EXPECT_NEAR(second->position().y, y - 0.3f, 1e-4f);
    RunFor(0.07f);
    EXPECT_TRUE(Pool().isSpawned(second));
    EXPECT_TRUE(events.empty());
    RunFor(0.01f);
    EXPECT_FALSE(Pool().isSpawned(second));
    // The remaining die moves from its place in a pair to the centre of the group, where a single
    // die belongs.
    EXPECT_EQ(first->localPosition(), Engine::Vector3{});
    EXPECT_EQ(_diceData.CurrentDiceGroup(), next);
    EXPECT_EQ(GroupValues(next), "3");
    EXPECT_EQ(_rotateData.DiceRotation(), Dice::DiceRotation::SINGLE);
    EXPECT_EQ(Texts(), std::vector<std::string>{"CurrentDiceInitalized"});
}

// ---- Exchange ----

TEST_F(SpawnerTest, ExchangeSwapsTheCurrentGroupForOneDie) {
    Build(3, 3);
    Load("", {1, 0}, {3});
    const Engine::NodeRef old = _diceData.CurrentDiceGroup();
    // Collected now because the group node is gone after the raise and can't be asked for its
    // children.
    const std::vector<Engine::NodeRef> oldDice = _diceData.GetChildList(old);
    const Engine::NodeRef next = _diceData.NextDiceGroup();
    const int maxRange = _maxRange.Value();
    const Engine::Vector3 marker{2.0f, 3.0f, 0.0f};

    // Index 5 is the die of value 6, which an empty board would not draw. The exchange may exceed
    // the draw range, and the range itself must stay as it was.
    UI::BonusCanvasChannels::DiceChanged.raise(marker, 5);
    EXPECT_FALSE(old) << "the old group node is destroyed";
    for (const Engine::NodeRef& die : oldDice) EXPECT_FALSE(Pool().isSpawned(die));
    EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::EMPTY);
    EXPECT_TRUE(events.empty());

    // The chosen die flies in from the panel's marker at its resting scale.
    const Engine::Node* flying = nullptr;
    // The next group holds a 4 and the old 2 and 1 are back in the pool, so the spawned 6 can only
    // be the exchanged die. Its parent is the group that will become current.
    for (const Engine::NodeRef& die : Pool().spawned())
        if (ValueOf(die) == 6) flying = die->parent();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->position(), marker);
    EXPECT_FLOAT_EQ(flying->localScale().x, _spawnSettings.CurrentDiceScale());

    // Just before the flight ends the group still can't be taken; 0.04 s later it has arrived and
    // is current.
    RunFor(0.28f);
    EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::EMPTY);
    RunFor(0.04f);
    EXPECT_EQ(_diceData.CurrentDiceGroup(), flying);
    EXPECT_EQ(flying->position(), _spawnSettings.CurrentDicePosition());
    EXPECT_EQ(GroupValues(_diceData.CurrentDiceGroup()), "6");
    EXPECT_EQ(_rotateData.DiceRotation(), Dice::DiceRotation::SINGLE);
    EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::IDLE);
    EXPECT_EQ(Texts(), std::vector<std::string>{"CurrentDiceInitalized"});
    EXPECT_EQ(_diceData.NextDiceGroup(), next);
    EXPECT_EQ(_maxRange.Value(), maxRange);
    ExpectDiceAccountedFor();
}

// ---- Clearing the board ----

struct ClearCase {
    const char* name;
    const char* board;
};

inline void PrintTo(const ClearCase& c, std::ostream* out) { *out << c.name; }

// The board's size is read from the text. The uneven shapes would show up rows and columns being
// swapped, and the zeros check that empty cells are passed over.
const ClearCase clearCases[] = {
    {"FiveByFive", "1 2 3 4 5\n6 7 1 2 3\n4 0 6 7 1\n2 3 4 5 6\n7 1 2 0 4\n"},
    {"ThreeBySix", "1 2 3 4 5 6\n6 5 4 3 2 1\n1 0 0 0 0 7\n"},
    {"FourByTwo", "1 2\n3 4\n0 6\n7 1\n"},
    {"OneRowOfSeven", "1 0 3 4 5 6 7\n"},
};

class ClearWalk : public SpawnerTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearWalk, SendsEveryDieRowZeroForwardLaterRowsBackward) {
    const Dice::IntGridPtr board = ParseBoard(GetParam().board);
    const int rows = board->rows();
    const int cols = board->cols();
    Build(rows, cols);
    Load(GetParam().board, {0}, {1, 2});
    const Engine::NodeRef current = _diceData.CurrentDiceGroup();
    const Engine::NodeRef next = _diceData.NextDiceGroup();

    std::vector<Index> expected;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            // Row 0 runs left to right and later rows right to left. In ThreeBySix the last row,
            // "1 0 0 0 0 7", therefore sends (2, 5) before (2, 0).
            const Index cell(r, r == 0 ? k : cols - 1 - k);
            if (board->at(cell.row, cell.col) != 0) expected.push_back(cell);
        }
    std::vector<std::pair<Index, Engine::NodeRef>> dice;
    // The nodes are noted before the clear, since their return to the pool is what shows the
    // landing.
    for (const Index& cell : expected) dice.emplace_back(cell, _diceMatrixTr->GetDice(cell));
    // Removes the sounds of loading, so that the count below covers the walk alone.
    _audio.clearCalls();
    const double start = app.time().time;

    Game::Manager::GameClearStarted.raise();
    EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::EMPTY);
    EXPECT_FALSE(current);
    EXPECT_FALSE(next);
    EXPECT_FALSE(_diceData.CurrentDiceGroup());
    EXPECT_FALSE(_diceData.NextDiceGroup());

    // Each die lands 0.3 s after it was sent, so the order of landing is the order of sending.
    std::vector<Index> landed;
    // Stops when every die has landed; 400 frames are a limit against waiting forever. The longest
    // case has 23 dice: the last leaves at 1.10 s and lands at 1.40 s, about 140 frames.
    for (int frame = 0; frame < 400 && landed.size() < dice.size(); ++frame) {
        Step();
        // Dice leave five frames apart, so two of them don't land in the same frame, and the order
        // of this scan can't hide a wrong order of sending.
        for (const auto& [cell, die] : dice)
            if (!Pool().isSpawned(die) && std::find(landed.begin(), landed.end(), cell) == landed.end())
                landed.push_back(cell);
    }
    EXPECT_EQ(Text(landed), Text(expected));
    // One die every 0.05 s; the last wait ends the walk.
    EXPECT_NEAR(TimeOf("AllDicesDeSpawned") - start, 0.05 * static_cast<double>(dice.size()), Slack);
    // The walk ends one wait after the last die is sent, which is 0.25 s before that die lands, so
    // this event doesn't mean that the pool is empty. No new game is started here, so nothing else
    // is logged.
    EXPECT_EQ(Texts(), std::vector<std::string>{"AllDicesDeSpawned"});
    EXPECT_EQ(Pool().spawnedCount(), 0);
    EXPECT_EQ(_audio.takePlayedGroups(),
              std::vector<std::string>(expected.size(), std::string(Sound::PlayGroupName(Sound::SoundName::PLAY))));
    EXPECT_EQ(BoardText(), FormatBoard(*board)) << "the new game replaces the value grid, the walk does not";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearWalk, ::testing::ValuesIn(clearCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpawnerTest, ClearWalkTakesTimeOnlyForOccupiedCells) {
    Build(3, 3);
    Load("0 5 0\n0 0 0\n4 0 6\n", {0}, {0});
    const double start = app.time().time;
    Game::Manager::GameClearStarted.raise();
    RunFor(0.5f);
    EXPECT_NEAR(TimeOf("AllDicesDeSpawned") - start, 3 * 0.05, Slack);

    // An empty board is done within the call.
    Build(2, 2);
    // Both groups hold a die, yet they add no time: only dice on the board are walked.
    Load("", {0}, {0});
    events.clear();
    Game::Manager::GameClearStarted.raise();
    EXPECT_EQ(Texts(), std::vector<std::string>{"AllDicesDeSpawned"});
}

}  // namespace
}  // namespace SpawnTest
