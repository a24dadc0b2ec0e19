// A restart or an exchange that comes while a turn is still being resolved must not touch the next game
// (or the turn): no die, cell value, event or routine of the old game may reach the new one.
#include <algorithm>

#include "SpawnFixture.h"

namespace SpawnTest {
namespace {

class RestartTest : public SpawnFixture {
protected:
    /// Everything a chain may raise: none of it may come from the old game after the restart.
    static bool IsChainEvent(const std::string& text) {
        for (const char* prefix : {"Score", "Collected", "New", "CheckCompleted", "Lightning ", "GameOvered"})
            if (text.rfind(prefix, 0) == 0) return true;
        return false;
    }

    /// The events logged at or after `time`.
    std::vector<std::string> TextsFrom(double time) const {
        std::vector<std::string> texts;
        for (const Event& event : events)
            if (event.time >= time - Slack) texts.push_back(event.text);
        return texts;
    }

    /// Restarts as the pause panel's refresh does, lets the new game arrive and settle, and checks that
    /// nothing of the old game goes on.
    void RestartAndExpectACleanNewGame() {
        StartNewGameOnClear();
        const Dice::IntGridPtr oldGrid = _diceMatrixInt->Matrix();
        const std::string oldBoard = FormatBoard(*oldGrid);
        const double restart = app.time().time;
        const size_t arrivalsBefore = arrivals.size();
        Game::Manager::GameClearStarted.raise();
        RunFor(5.0f);

        for (const std::string& text : TextsFrom(restart))
            EXPECT_FALSE(IsChainEvent(text)) << "after the restart: " << text;
        EXPECT_EQ(arrivals.size(), arrivalsBefore) << "old dice reached the new game's progress bar";
        EXPECT_EQ(FormatBoard(*oldGrid), oldBoard) << "the old chain wrote the board after the restart";
        EXPECT_NE(_diceMatrixInt->Matrix(), oldGrid);
        EXPECT_EQ(BoardText(), FormatBoard(Dice::IntGrid(_cellSettings->RowCount(), _cellSettings->ColCount())));
        EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::IDLE);
        ExpectDiceAccountedFor();
        // Only the two new groups hold dice.
        EXPECT_EQ(Pool().spawnedCount(),
                  _diceData.CurrentDiceGroup()->childCount() + _diceData.NextDiceGroup()->childCount());
        EXPECT_EQ(app.routines().countOf(collector), 0);
        EXPECT_EQ(app.routines().countOf(spawner), 0);
    }
};

struct CutCase {
    const char* name;
    const char* board;
    float cutAfter;  // seconds after the insert
    bool linesUp;    // lightning lines are shown at the cut
};

inline void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

// The chain of three merges (1s, 2s, 3s) and an explosion with dice around it, cut at every stage.
const char* const chainBoard =
    "0 3 3 0\n"
    "1 1 2 2\n"
    "1 0 0 0\n"
    "0 0 0 0\n";
// Four 2s: the pivot's old die lands (0.71 s) before its new die is made (0.8 s).
const char* const fourBoard =
    "0 2 0 0\n"
    "2 2 2 0\n"
    "0 0 0 0\n"
    "0 0 0 1\n";
const char* const sevensBoard =
    "0 0 0 0\n"
    "1 2 3 0\n"
    "7 7 7 0\n"
    "0 0 0 0\n";

const CutCase cutCases[] = {
    {"BeforeTheFirstLook", chainBoard, 0.1f, false}, {"WhileDrawingIn", chainBoard, 0.3f, false},
    {"WhileTheDiceFly", chainBoard, 0.55f, false},   {"AfterTheNewDie", chainBoard, 0.8f, false},
    {"InTheSecondMerge", chainBoard, 1.3f, false},   {"AfterThePivotLandedBeforeItsNewDie", fourBoard, 0.75f, false},
    {"DuringTheLightning", sevensBoard, 1.0f, true}, {"WhileTheExplosionSendsDice", sevensBoard, 2.25f, false},
};

class RestartDuringAChain : public RestartTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(RestartDuringAChain, LeavesNothingOfTheOldGame) {
    const CutCase& c = GetParam();
    Build(4, 4);
    Load(c.board, {0}, {0});
    Insert({Index(c.board == sevensBoard ? 2 : 1, 1)});
    RunFor(c.cutAfter);
    const size_t eventsBefore = events.size();
    ASSERT_EQ(TimeOf("CheckCompleted"), -1.0) << "the cut must come inside the chain";

    RestartAndExpectACleanNewGame();

    const std::vector<std::string> texts = Texts();
    const bool linesCleared =
        std::find(texts.begin() + static_cast<long>(eventsBefore), texts.end(), "LightningDestroy") != texts.end();
    EXPECT_EQ(linesCleared, c.linesUp) << "lightning lines are taken down exactly when they were up";
    if (c.linesUp) {
        const auto stops = std::count_if(_audio.calls().begin(), _audio.calls().end(), [](const auto& call) {
            return call.kind == Platform::AudioCall::Kind::STOP_GROUP &&
                   call.name == Sound::PlayGroupName(Sound::SoundName::SHOCK);
        });
        EXPECT_EQ(stops, 1) << "the lightning's sound is stopped with it";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartDuringAChain, ::testing::ValuesIn(cutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestartTest, ClearLeavesAlonePooledDiceOfCellsWhoseNewDieIsMissing) {
    // The merged cell already holds 3, but its old die is back in the pool and its new die is not made
    // yet. A flight started on the pooled die would move (and later return) whatever die the new game
    // takes from the pool next.
    Build(4, 4);
    Load(fourBoard, {0}, {0});
    const Engine::NodeRef oldPivot = _diceMatrixTr->GetDice(Index(1, 1));
    Insert({Index(1, 1)});
    RunFor(0.75f);
    ASSERT_FALSE(Pool().isSpawned(oldPivot));
    ASSERT_EQ(_diceMatrixInt->GetValue(Index(1, 1)), 3);

    Game::Manager::GameClearStarted.raise();
    EXPECT_EQ(app.tweens().countOf(*oldPivot), 0);
    RunFor(0.05f);
    EXPECT_EQ(app.tweens().countOf(*oldPivot), 0);
}

TEST_F(RestartTest, DuringTheCropTheOldNextGroupIsNotPromoted) {
    Build(3, 3);
    Load("1 1 1\n1 0 1\n1 1 1\n", {0}, {2, 3});
    app.destroy(_diceData.CurrentDiceGroup());
    Dice::DiceCollectController::DiceCheckCompleted.raise();
    RunFor(0.2f);
    RestartAndExpectACleanNewGame();
}

TEST_F(RestartTest, DuringAnExchangeTheFlyingDieDoesNotBecomeCurrent) {
    Build(3, 3);
    Load("", {0}, {1});
    UI::BonusCanvasChannels::DiceChanged.raise({1.0f, 2.0f, 0.0f}, 6);
    RunFor(0.1f);
    RestartAndExpectACleanNewGame();
    EXPECT_NE(GroupValues(_diceData.CurrentDiceGroup()), "7") << "the exchanged 7 took the new game's place";
}

// ---- Exchange while the turn is being resolved ----

TEST_F(RestartTest, ExchangeIsRefusedFromTheInsertUntilThePromotion) {
    Build(3, 3);
    Load("3 3 3\n1 2 1\n2 1 2\n", {2}, {1, 2});
    const auto tryExchange = [this] {
        const int spawned = Pool().spawnedCount();
        UI::BonusCanvasChannels::DiceChanged.raise({0.0f, 5.0f, 0.0f}, 6);
        EXPECT_EQ(Pool().spawnedCount(), spawned) << "a die was made for the exchange";
        EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::EMPTY);
    };

    // The 3 dropped at (0, 1) merges with its neighbours; the two cells it frees do not touch, so the
    // next group has to be cropped.
    Insert({Index(0, 1)});
    tryExchange();
    RunFor(0.5f);
    tryExchange();
    RunFor(0.7f);
    ASSERT_NE(TimeOf("CheckCompleted"), -1.0);
    ASSERT_FALSE(_diceData.CurrentDiceGroup()) << "the crop must still be running";
    tryExchange();
    RunFor(0.6f);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "CurrentDiceInitalized"), 1) << "only the promotion";
    EXPECT_EQ(GroupValues(_diceData.CurrentDiceGroup()), "2");
    EXPECT_EQ(BoardText(), "0 4 0\n1 2 1\n2 1 2\n");
    ExpectDiceAccountedFor();

    // Once promoted the group can be exchanged again.
    UI::BonusCanvasChannels::DiceChanged.raise({0.0f, 5.0f, 0.0f}, 6);
    RunFor(0.4f);
    EXPECT_EQ(GroupValues(_diceData.CurrentDiceGroup()), "7");
    EXPECT_EQ(_diceData.DiceStat(), Dice::DiceState::IDLE);
    ExpectDiceAccountedFor();
}

TEST_F(RestartTest, ExchangeIsRefusedWhileTheBoardIsCleared) {
    Build(3, 3);
    Load("1 2 3\n0 0 0\n0 0 0\n", {0}, {0});
    Game::Manager::GameClearStarted.raise();
    UI::BonusCanvasChannels::DiceChanged.raise({0.0f, 5.0f, 0.0f}, 6);
    RunFor(0.5f);
    EXPECT_EQ(Pool().spawnedCount(), 0);
    EXPECT_FALSE(_diceData.CurrentDiceGroup());
}

}  // namespace
}  // namespace SpawnTest
