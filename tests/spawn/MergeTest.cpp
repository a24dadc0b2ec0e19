// The merge engine: which groups merge or explode, in which order, with which score, and when.
#include <algorithm>

#include "SpawnFixture.h"

namespace SpawnTest {
namespace {

class MergeTest : public SpawnFixture {};

struct MergeCase {
    const char* name;
    const char* board;            // the board right after the insert
    std::vector<Index> inserted;  // in the group's child order
    std::vector<std::string> events;
    const char* after;  // the board when the chain has ended
};

inline void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

// Boards are written with the inserted dice already in place, as the drop leaves them.
const MergeCase mergeCases[] = {
    {"ThreeEqualInsertedLast",
     "3 3 3\n"
     "0 0 0\n",
     {Index(0, 2)},
     {"Score 9 x1", "Collected (0, 2) (0, 1) (0, 0)", "New 3 at (0, 2)", "CheckCompleted"},
     "0 0 4\n"
     "0 0 0\n"},
    {"TwoEqualDoNotMerge",
     "2 2 0\n"
     "0 0 0\n",
     {Index(0, 1)},
     {"CheckCompleted"},
     "2 2 0\n"
     "0 0 0\n"},
    {"ChainDoublesTheMultiplier",
     "0 3 3 0\n"
     "1 1 2 2\n"
     "1 0 0 0\n"
     "0 0 0 0\n",
     {Index(1, 1)},
     {"Score 3 x1", "Collected (1, 1) (1, 0) (2, 0)", "New 1 at (1, 1)", "Score 6 x2", "Collected (1, 1) (1, 2) (1, 3)",
      "New 2 at (1, 1)", "Score 9 x4", "Collected (1, 1) (0, 1) (0, 2)", "New 3 at (1, 1)", "CheckCompleted"},
     "0 0 0 0\n"
     "0 4 0 0\n"
     "0 0 0 0\n"
     "0 0 0 0\n"},
    {"GroupOfFourInBreadthFirstOrder",
     "0 2 0\n"
     "2 2 2\n"
     "0 0 0\n",
     {Index(1, 1)},
     {"Score 8 x1", "Collected (1, 1) (1, 2) (1, 0) (0, 1)", "New 2 at (1, 1)", "CheckCompleted"},
     "0 0 0\n"
     "0 3 0\n"
     "0 0 0\n"},
    {"GroupOfFiveReachedThroughItsMembers",
     "5 5 0\n"
     "0 5 0\n"
     "0 5 5\n",
     {Index(0, 0)},
     {"Score 25 x1", "Collected (0, 0) (0, 1) (1, 1) (2, 1) (2, 2)", "New 5 at (0, 0)", "CheckCompleted"},
     "6 0 0\n"
     "0 0 0\n"
     "0 0 0\n"},
    // The double group (2 at (0, 2), then 1 at (1, 2)) is sorted by value: the 1 is looked at first.
    {"LowerValueLookedAtFirst",
     "2 2 2\n"
     "1 1 1\n"
     "0 0 0\n",
     {Index(0, 2), Index(1, 2)},
     {"Score 3 x1", "Collected (1, 2) (1, 1) (1, 0)", "New 1 at (1, 2)", "Score 8 x2",
      "Collected (0, 2) (1, 2) (0, 1) (0, 0)", "New 2 at (0, 2)", "CheckCompleted"},
     "0 0 3\n"
     "0 0 0\n"
     "0 0 0\n"},
    {"SevensAloneExplodeWithoutLightning",
     "0 0 0 0 0\n"
     "0 0 0 0 0\n"
     "0 7 7 7 0\n"
     "0 0 0 0 0\n"
     "1 0 0 0 1\n",
     {Index(2, 2)},
     {"LightningDestroy", "Score 21 x10", "Collected (2, 2) (2, 3) (2, 1)", "CheckCompleted"},
     "0 0 0 0 0\n"
     "0 0 0 0 0\n"
     "0 0 0 0 0\n"
     "0 0 0 0 0\n"
     "1 0 0 0 1\n"},
    {"SevensTakeTheBlockAroundThePivot",
     "1 0 0 0 0\n"
     "0 1 2 3 0\n"
     "0 7 7 7 0\n"
     "0 4 0 5 0\n"
     "0 0 6 0 0\n",
     {Index(2, 2)},
     {"Lightning (2, 2) (2, 3) (2, 1) (1, 1) (1, 2) (1, 3) (3, 1) (3, 3) from 3", "LightningDestroy", "Score 36 x10",
      "Collected (2, 2) (2, 3) (2, 1) (1, 1) (1, 2) (1, 3) (3, 1) (3, 3)", "CheckCompleted"},
     "1 0 0 0 0\n"
     "0 0 0 0 0\n"
     "0 0 0 0 0\n"
     "0 0 0 0 0\n"
     "0 0 6 0 0\n"},
    {"SevensInACornerTakeOnlyTheBlockOnTheBoard",
     "7 7 2\n"
     "7 3 0\n"
     "0 0 0\n",
     {Index(0, 0)},
     {"Lightning (0, 0) (0, 1) (1, 0) (1, 1) from 3", "LightningDestroy", "Score 24 x10",
      "Collected (0, 0) (0, 1) (1, 0) (1, 1)", "CheckCompleted"},
     "0 0 2\n"
     "0 0 0\n"
     "0 0 0\n"},
    // 6s make a 7 (template index 6), which explodes with the two 7s beside it; the multiplier goes
    // from 1 to 10, and a merge after an explosion doubles from there.
    {"SixesMakeASevenThatExplodes",
     "6 6 6 7 7\n"
     "0 0 0 0 0\n"
     "2 2 0 0 0\n"
     "0 0 0 0 0\n"
     "0 0 0 0 0\n",
     {Index(0, 2)},
     {"Score 18 x1", "Collected (0, 2) (0, 1) (0, 0)", "New 6 at (0, 2)", "LightningDestroy", "Score 21 x10",
      "Collected (0, 2) (0, 3) (0, 4)", "CheckCompleted"},
     "0 0 0 0 0\n"
     "0 0 0 0 0\n"
     "2 2 0 0 0\n"
     "0 0 0 0 0\n"
     "0 0 0 0 0\n"},
};

class MergeTable : public MergeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTable, ResolvesTheInsertedCells) {
    const MergeCase& c = GetParam();
    const Dice::IntGridPtr board = ParseBoard(c.board);
    Build(board->rows(), board->cols());
    Load(c.board, {0}, {0});

    Insert(c.inserted);
    RunFor(6.0f);

    // The chain's end brings the next group in.
    std::vector<std::string> expected = c.events;
    expected.push_back("CurrentDiceInitalized");
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(BoardText(), c.after);
    ExpectDiceAccountedFor();
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeTable, ::testing::ValuesIn(mergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Timing ----

TEST_F(MergeTest, NoMergeEndsTheChainInTheFrameOfTheLook) {
    Build(3, 3);
    Load("2 2 0\n0 0 0\n0 0 0\n", {0}, {0});
    Insert({Index(0, 1)});
    RunFor(0.19f);
    EXPECT_TRUE(events.empty());
    RunFor(0.01f);
    EXPECT_EQ(Texts().front(), "CheckCompleted");
    EXPECT_NEAR(TimeOf("CheckCompleted") - insertTime, 0.2, Slack);
}

TEST_F(MergeTest, SecondLookOfADoubleGroupComesOneFrameLater) {
    Build(3, 3);
    Load("1 2 0\n0 0 0\n0 0 0\n", {0}, {0});
    Insert({Index(0, 0), Index(0, 1)});
    RunFor(0.2f);
    EXPECT_TRUE(events.empty()) << "the first look finds nothing and waits a frame for the second";
    Step();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().text, "CheckCompleted");
    EXPECT_NEAR(events.front().time - insertTime, 0.2 + Frame, Slack);
}

TEST_F(MergeTest, TimelineOfOneMergeOfThree) {
    Build(3, 3);
    Load("3 3 3\n0 0 0\n0 0 0\n", {0}, {0});
    const std::vector<Engine::NodeRef> dice = {_diceMatrixTr->GetDice(Index(0, 2)), _diceMatrixTr->GetDice(Index(0, 1)),
                                               _diceMatrixTr->GetDice(Index(0, 0))};
    Insert({Index(0, 2)});

    RunFor(0.2f);
    // The look has found the group: every die is in front of the board, the other two are on their way
    // into the pivot, and their cells are free already; the pivot still holds its 3.
    for (const Engine::NodeRef& die : dice) EXPECT_FLOAT_EQ(die->position().z, -2.5f);
    EXPECT_EQ(BoardText(), "0 0 3\n0 0 0\n0 0 0\n");
    RunFor(0.2f);
    // The merge: the pivot's value runs ahead of its node, which still shows 3.
    EXPECT_EQ(BoardText(), "0 0 4\n0 0 0\n0 0 0\n");
    EXPECT_EQ(ValueOf(_diceMatrixTr->GetDice(Index(0, 2))), 3);
    EXPECT_NEAR(TimeOf("Score 9 x1") - insertTime, 0.4, Slack);
    EXPECT_FALSE(dice[1]->activeSelf()) << "drawn-in dice hide until they fly";

    RunFor(0.6f);
    EXPECT_NEAR(TimeOf("Collected (0, 2) (0, 1) (0, 0)") - insertTime, 0.7, Slack);
    EXPECT_NEAR(TimeOf("New 3 at (0, 2)") - insertTime, 0.7, Slack);
    EXPECT_NEAR(TimeOf("CheckCompleted") - insertTime, 1.0, Slack) << "the new die is looked at 3 × 0.1 s later";

    // The dice reached the bar pivot first, 0.1 s apart, and went back to the pool.
    EXPECT_EQ(arrivals, dice);
    for (const Engine::NodeRef& die : dice) EXPECT_FALSE(Pool().isSpawned(die));
    const Engine::NodeRef made = _diceMatrixTr->GetDice(Index(0, 2));
    EXPECT_EQ(ValueOf(made), 4);
    EXPECT_EQ(made->position(), (Engine::Vector3{3.0f, 0.0f, -1.5f}));
    EXPECT_EQ(made->localScale(), _templates[3].localScale);
}

TEST_F(MergeTest, ExplosionSendsTheDiceLastTakenFirstAndWaitsForTheLightning) {
    Build(5, 5);
    Load(
        "0 0 0 0 0\n"
        "0 1 2 0 0\n"
        "0 7 7 7 0\n"
        "0 0 0 0 0\n"
        "0 0 0 0 0\n",
        {0}, {0});
    const Engine::NodeRef pivot = _diceMatrixTr->GetDice(Index(2, 2));
    const Engine::NodeRef lastTaken = _diceMatrixTr->GetDice(Index(1, 2));
    Insert({Index(2, 2)});
    RunFor(6.0f);

    const double lightning = TimeOf("Lightning (2, 2) (2, 3) (2, 1) (1, 1) (1, 2) from 3");
    EXPECT_NEAR(lightning - insertTime, 0.4, Slack);
    EXPECT_NEAR(TimeOf("LightningDestroy") - lightning, 1.7, Slack) << "1.5 s of lightning, 0.2 s to draw in";
    EXPECT_NEAR(TimeOf("Score 24 x10") - lightning, 1.7, Slack);
    // Five dice leave 0.1 s apart; with no cell left to look at the chain ends at once.
    EXPECT_NEAR(TimeOf("CheckCompleted") - lightning, 1.7 + 0.5, Slack);
    ASSERT_EQ(arrivals.size(), 5u);
    EXPECT_EQ(arrivals.front(), lastTaken);
    EXPECT_EQ(arrivals.back(), pivot);
}

struct ExplosionSoundCase {
    const char* name;
    const char* board;
    long shocks;  // the lightning sound, only when dice around the pivot are taken in
    long plays;   // one per die sent to the bar
};

inline void PrintTo(const ExplosionSoundCase& c, std::ostream* out) { *out << c.name; }

class ExplosionSounds : public MergeTest, public ::testing::WithParamInterface<ExplosionSoundCase> {
protected:
    long Count(Platform::AudioCall::Kind kind, Sound::SoundName name) const {
        const std::string_view group = Sound::PlayGroupName(name);
        return std::count_if(_audio.calls().begin(), _audio.calls().end(),
                             [&](const Platform::AudioCall& call) { return call.kind == kind && call.name == group; });
    }
};

TEST_P(ExplosionSounds, PlayAndStop) {
    using Kind = Platform::AudioCall::Kind;
    Build(5, 5);
    Load(GetParam().board, {0}, {0});
    _audio.clearCalls();
    Insert({Index(2, 2)});
    RunFor(4.0f);
    EXPECT_EQ(Count(Kind::PLAY_GROUP, Sound::SoundName::SHOCK), GetParam().shocks);
    EXPECT_EQ(Count(Kind::STOP_GROUP, Sound::SoundName::SHOCK), 1);
    // Drawing in the group, the explosion itself, and drawing in what it took.
    EXPECT_EQ(Count(Kind::PLAY_GROUP, Sound::SoundName::MERGE), 3);
    EXPECT_EQ(Count(Kind::PLAY_GROUP, Sound::SoundName::PLAY), GetParam().plays);
}

const ExplosionSoundCase explosionSoundCases[] = {
    {"NothingAround", "0 0 0 0 0\n0 0 0 0 0\n0 7 7 7 0\n0 0 0 0 0\n0 0 0 0 0\n", 0, 3},
    {"OneDieAround", "0 0 0 0 0\n0 0 1 0 0\n0 7 7 7 0\n0 0 0 0 0\n0 0 0 0 0\n", 1, 4},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExplosionSounds, ::testing::ValuesIn(explosionSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace SpawnTest
