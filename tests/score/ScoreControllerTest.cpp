// The score and best score: the count-up of the labels, a count cut short, the confetti once per game.
#include <string>
#include <vector>

#include "BaseSO/IntValue.h"
#include "Dice/DiceCollectController.h"
#include "Engine/Node.h"
#include "Engine/TextLabel.h"
#include "Score/ScoreController.h"
#include "Score/ScoreData.h"
#include "tests/score/ScoreFixture.h"

namespace ScoreTest {
namespace {

// Drives the score component through its two static events, a raised gain and a loaded record, and
// watches what it writes to the labels, the score data, the store, the confetti node and the audio
// log. A test calls Build once, then usually Load to set the starting score, and then raises
// gains. The score data takes the whole gain inside the raise, while the labels catch up over the
// following frames, so tests on labels have to step the application and tests on data need not.
class ScoreControllerTest : public ScoreFixture {
protected:
    /// Builds the top panel and the component with `storedBest` in the store, and starts it.
    void Build(int storedBest = 0) {
        // Stored before the component starts, because it reads the best score then. With 0 nothing
        // is written, and the store stays as empty as for a new player.
        if (storedBest != 0) Save::SaveSystem::SaveBestScore(storedBest);
        Engine::Node& scoreText = app.createNode("Score");
        scoreLabel = &scoreText.addComponent<Engine::TextLabel>("0");
        Engine::Node& bestText = app.createNode("Best");
        bestLabel = &bestText.addComponent<Engine::TextLabel>("0");
        Engine::Node& confettiNode = app.createNode("Confetti");
        // Inactive from the outset, so activeSelf() tells whether the controller has switched it
        // on.
        confettiNode.setActive(false);
        confetti = confettiNode.ref();
        Score::ScoreController::Design d;
        d._topPanelbestScoreText = bestText.ref();
        d._topPanelScoreText = scoreText.ref();
        d._confetti = confetti;
        d._scoreData = &scoreData;
        d._confettiSpawnCount = &confettiSpawnCount;
        owner = &app.createNode("ScoreController");
        controller = &owner->addComponent<Score::ScoreController>(d);
        // The first step starts the component; before it the stored best score is not yet shown.
        Step();
    }

    /// Raises a score and records each new text of `label` from the raise on, for `seconds`.
    std::vector<std::string> Count(int amount, int multiplier, Engine::TextLabel* label, float seconds = 2.0f) {
        Dice::DiceCollectController::ScoreIncreased.raise(amount, multiplier);
        return Watch(label, seconds);
    }
    std::vector<std::string> Watch(Engine::TextLabel* label, float seconds) {
        // The first entry is taken before any step. After a raise it already holds the first step
        // of the count, so a gain of 9 from 0 records 1 to 9, without the 0.
        std::vector<std::string> shown{label->text()};
        // Adding a half rounds to the nearest frame; a float quotient just under 200 would
        // otherwise be cut to 199.
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i) {
            Step();
            if (label->text() != shown.back()) shown.push_back(label->text());
        }
        return shown;
    }

    // `to` is included only when the steps land on it: Numbers(1, 39, 2) ends on 39, but
    // Numbers(1, 210, 10) ends on 201, so the caller appends the final score.
    static std::vector<std::string> Numbers(int from, int to, int step) {
        std::vector<std::string> out;
        for (int i = from; i <= to; i += step) out.push_back(std::to_string(i));
        return out;
    }

    Score::ScoreData scoreData;
    BaseSO::IntValue confettiSpawnCount;
    Engine::TextLabel* scoreLabel = nullptr;
    Engine::TextLabel* bestLabel = nullptr;
    Engine::NodeRef confetti;
    Engine::Node* owner = nullptr;
    Score::ScoreController* controller = nullptr;
};

TEST_F(ScoreControllerTest, StartShowsTheStoredBestScoreAndALoadShowsTheRecordsScore) {
    Build(150);
    EXPECT_EQ(scoreData.BestScore, 150);
    EXPECT_EQ(bestLabel->text(), "150");
    Load(42);
    EXPECT_EQ(scoreData.Score, 42);
    EXPECT_EQ(scoreLabel->text(), "42");
    EXPECT_EQ(confettiSpawnCount.Value(), 1);
}

// The label counts point by point up to a gain of 20, else in about 20 steps, and ends on the score.
TEST_F(ScoreControllerTest, CountsTheScoreLabelUpInSteps) {
    struct Case {
        int from, amount, multiplier;
        std::vector<std::string> shown;
    };
    // The first text is one point above the old score and the stride follows from there. A gain of
    // 45 has a stride of 45 / 20 = 2 and runs 101, 103 up to 145. A gain of 40 also strides by 2,
    // reaches 39 and is held to 40 instead of 41. The explosion gains 21 x 10 = 210, strides by 10
    // and goes from 201 to 210.
    std::vector<std::string> gain45 = Numbers(101, 145, 2);
    std::vector<std::string> gain40 = Numbers(1, 39, 2);
    gain40.push_back("40");
    std::vector<std::string> explosion = Numbers(1, 210, 10);
    explosion.push_back("210");
    const Case cases[] = {
        {0, 9, 1, Numbers(1, 9, 1)}, {0, 20, 1, Numbers(1, 20, 1)}, {100, 45, 1, gain45},
        {0, 40, 1, gain40},          {0, 21, 10, explosion},        {7, 0, 1, {"7"}},
    };
    // A best score well above every case keeps the best label still and the confetti out of the
    // way.
    Build(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " + " + std::to_string(c.amount) + " x " +
                     std::to_string(c.multiplier));
        Load(c.from);
        std::vector<std::string> expected = c.shown;
        // The longest case shows 23 texts with 0.05 s between them, about 1.1 s, so 3 s also shows
        // that nothing follows the final score.
        std::vector<std::string> shown = Count(c.amount, c.multiplier, scoreLabel, 3.0f);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(scoreData.Score, c.from + c.amount * c.multiplier);
        EXPECT_EQ(bestLabel->text(), "1000") << "the best score is not passed";
    }
}

TEST_F(ScoreControllerTest, EachStepOfTheCountWaitsAFiftiethOfASecond) {
    Build();
    Load(0);
    Dice::DiceCollectController::ScoreIncreased.raise(9, 1);
    EXPECT_EQ(scoreLabel->text(), "1") << "the first step shows in the raise itself";
    // Four frames are 0.04 s and change nothing; the fifth, at 0.05 s, brings the next number.
    Frames(4);
    EXPECT_EQ(scoreLabel->text(), "1");
    Frames(1);
    EXPECT_EQ(scoreLabel->text(), "2");
    // Seven more steps of five frames each take the label from 2 to 9.
    Frames(7 * 5);
    EXPECT_EQ(scoreLabel->text(), "9");
}

TEST_F(ScoreControllerTest, TheBestScoreLabelCountsAlongOnceTheScorePassesIt) {
    Build(105);
    Load(100);
    // The score label runs from 101 to 120, while the best label holds 105 until the count goes
    // beyond it and then shows the same numbers.
    std::vector<std::string> best = Count(20, 1, bestLabel);
    std::vector<std::string> expected{"105"};
    for (const std::string& n : Numbers(106, 120, 1)) expected.push_back(n);
    EXPECT_EQ(best, expected);
    EXPECT_EQ(scoreData.BestScore, 120);
    EXPECT_EQ(scoreLabel->text(), "120");
}

TEST_F(ScoreControllerTest, ASecondGainCutsTheCountShortAndCountsOnFromTheScoreBeforeIt) {
    Build();
    Load(0);
    Dice::DiceCollectController::ScoreIncreased.raise(40, 1);
    Frames(10);
    // A gain of 40 strides by 2: 1 in the raise, 3 after five frames, 5 after ten.
    EXPECT_EQ(scoreLabel->text(), "5");
    std::vector<std::string> shown = Count(9, 1, scoreLabel);
    // The data already stood at 40 when the second gain came, so the label jumps from 5 to 41 and
    // the numbers between are never shown.
    EXPECT_EQ(shown, Numbers(41, 49, 1));
    EXPECT_EQ(scoreData.Score, 49);
    EXPECT_EQ(scoreData.BestScore, 49);
    EXPECT_EQ(bestLabel->text(), "49");
}

// A new game loaded while the last gain is still being counted (a quick restart after a merge) shows its
// own score; the old count does not run on over it.
TEST_F(ScoreControllerTest, ALoadCutsShortTheCountOfTheGameBefore) {
    Build();
    Load(0);
    Dice::DiceCollectController::ScoreIncreased.raise(30, 1);
    Frames(10);
    ASSERT_EQ(scoreLabel->text(), "3");
    Load(0);
    // The old count to 30 needed about 1.5 s in all, so it would have shown itself within these 3
    // s.
    RunFor(3.0f);
    EXPECT_EQ(scoreLabel->text(), "0");
    EXPECT_EQ(bestLabel->text(), "30") << "the best score of the game before stays";
    std::vector<std::string> shown = Count(3, 1, scoreLabel);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ScoreControllerTest, ACountEndingAtTheTopOfTheIntRangeEndsOnTheScore) {
    const int top = 2147483647;
    Build(top - 40);
    Load(top - 40);
    // With a stride of 2 the count passes top - 39 and reaches top - 1, where another full stride
    // would leave the int range. The last step therefore has to be cut to the target without
    // adding first.
    Dice::DiceCollectController::ScoreIncreased.raise(40, 1);
    RunFor(3.0f);
    EXPECT_EQ(scoreLabel->text(), std::to_string(top));
    EXPECT_EQ(bestLabel->text(), std::to_string(top));
}

// A gain past the top of the int range stops there instead of wrapping round to a negative score.
TEST_F(ScoreControllerTest, AGainPastTheTopOfTheIntRangeHoldsTheScoreAtTheTop) {
    const int top = 2147483647;
    Build();
    Load(top - 10);
    // The gain of 210 is 200 more than the room left. The data is read straight after the raise,
    // with no frame stepped.
    Dice::DiceCollectController::ScoreIncreased.raise(21, 10);
    EXPECT_EQ(scoreData.Score, top);
    EXPECT_EQ(scoreData.BestScore, top);
}

// The best score reaches the store the moment it is beaten, not only when the game is saved.
TEST_F(ScoreControllerTest, ANewBestScoreIsStoredAtOnce) {
    Build(100);
    Load(90);
    // 99 stays below the best of 100, so the store keeps it; the next gain of 6 x 2 makes 111 and
    // is stored without a frame passing.
    Dice::DiceCollectController::ScoreIncreased.raise(9, 1);
    EXPECT_EQ(Save::SaveSystem::LoadBestScore(), 100);
    Dice::DiceCollectController::ScoreIncreased.raise(6, 2);
    EXPECT_EQ(Save::SaveSystem::LoadBestScore(), 111);
}

TEST_F(ScoreControllerTest, ConfettiPlaysOnceAGameForANewBestAboveTwoHundred) {
    Build();
    Load(0);
    Dice::DiceCollectController::ScoreIncreased.raise(200, 1);
    RunFor(2.0f);
    EXPECT_EQ(scoreData.BestScore, 200);
    EXPECT_FALSE(confetti->activeSelf()) << "200 is not above the threshold";
    EXPECT_TRUE(Sounds().empty());

    Dice::DiceCollectController::ScoreIncreased.raise(1, 1);
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"BestScore"});
    // Loading a game set this count to 1, and playing the confetti uses it up; the 0 is what
    // blocks a second burst.
    EXPECT_EQ(confettiSpawnCount.Value(), 0);
    // 349 frames; the single step after them is the 350th and completes the 3.5 s.
    RunFor(3.49f);
    EXPECT_TRUE(confetti->activeSelf());
    Step();
    EXPECT_FALSE(confetti->activeSelf()) << "the confetti lasts 3.5 s";

    Dice::DiceCollectController::ScoreIncreased.raise(50, 2);
    RunFor(4.0f);
    EXPECT_EQ(scoreData.BestScore, 301);
    EXPECT_FALSE(confetti->activeSelf()) << "once per game";
    EXPECT_TRUE(Sounds().empty());

    // A new game allows it again, once its score passes the best.
    Load(0);
    Dice::DiceCollectController::ScoreIncreased.raise(301, 1);
    EXPECT_FALSE(confetti->activeSelf()) << "equal to the best is no new best";
    Dice::DiceCollectController::ScoreIncreased.raise(1, 1);
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"BestScore"});
}

TEST_F(ScoreControllerTest, AGameThatStartsBehindABestAboveTwoHundredGetsConfettiWhenItPassesIt) {
    Build(500);
    Load(490);
    // 490 + 10 only equals the stored 500; the 3 points after it make 503 and a new best.
    Dice::DiceCollectController::ScoreIncreased.raise(5, 2);
    EXPECT_FALSE(confetti->activeSelf());
    Dice::DiceCollectController::ScoreIncreased.raise(3, 1);
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_EQ(scoreData.BestScore, 503);
}

TEST_F(ScoreControllerTest, HearsEachScoreOnceAfterBeingSwitchedOffAndOn) {
    Build();
    Load(0);
    owner->setActive(false);
    Dice::DiceCollectController::ScoreIncreased.raise(9, 1);
    Load(5);
    EXPECT_EQ(scoreData.Score, 0) << "an inactive component hears nothing";
    owner->setActive(true);
    Dice::DiceCollectController::ScoreIncreased.raise(9, 1);
    // A listener added twice would give 18 here, and one lost while inactive would give 0.
    EXPECT_EQ(scoreData.Score, 9);
}

}  // namespace
}  // namespace ScoreTest
