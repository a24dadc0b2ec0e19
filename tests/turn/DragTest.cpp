// Picking the current dice group up from the spawn area, dragging it, and the hover reports.
#include <gtest/gtest.h>

#include <vector>

#include "TurnScene.h"

namespace TurnTest {
namespace {

class DragTest : public TurnScene {};

TEST_F(DragTest, OnlyAnIdleGroupTouchedOnTheSpawnAreaInPlayIsSelected) {
    struct Case {
        const char* what;
        Game::State game;
        DiceState dice;
        Vector3 touch;
        DiceState after;
    };
    const Case cases[] = {
        {"idle, in play, on the spawn area", Game::State::PLAY, DiceState::IDLE, kSpawnPoint, DiceState::SELECTED},
        {"spawn area edge", Game::State::PLAY, DiceState::IDLE, kSpawnPoint + Vector3{1.7f, 1.0f, 0.0f},
         DiceState::SELECTED},
        {"growing, returning or turning", Game::State::PLAY, DiceState::EMPTY, kSpawnPoint, DiceState::EMPTY},
        {"pause panel open", Game::State::PAUSE, DiceState::IDLE, kSpawnPoint, DiceState::IDLE},
        {"exchange panel open", Game::State::CHANGE, DiceState::IDLE, kSpawnPoint, DiceState::IDLE},
        {"game over", Game::State::GAMEOVER, DiceState::IDLE, kSpawnPoint, DiceState::IDLE},
        {"on a board cell", Game::State::PLAY, DiceState::IDLE, cellPosition(Index(1, 1)), DiceState::IDLE},
        {"over nothing", Game::State::PLAY, DiceState::IDLE, kNowhere, DiceState::IDLE},
    };
    startBoard();
    const NodeRef group = makeGroup({2, 1});
    for (const Case& c : cases) {
        gameState.Stat = c.game;
        diceData.SetDiceStat(c.dice);
        touchDown(c.touch);
        EXPECT_EQ(diceData.DiceStat(), c.after) << c.what;

        // A touch that selected nothing drags nothing either.
        touchMove(c.touch + Vector3{0.0f, 3.0f, 0.0f});
        if (c.after != DiceState::SELECTED) {
            EXPECT_EQ(diceData.DiceStat(), c.dice) << c.what;
            EXPECT_EQ(group->position(), kSpawnPoint) << c.what;
            EXPECT_EQ(group->localScale(), Vector3::one() * spawnSettings.CurrentDiceScale()) << c.what;
        }
        touchUp();
        frames(8);  // let a group that was dropped fly back
        group->setPosition(kSpawnPoint);
        group->setLocalRotation(Vector3{});
        group->setLocalScale(spawnSettings.CurrentDiceScale());
    }
}

TEST_F(DragTest, TheFirstDragStepLiftsTheGroupAndMovesItAtOnce) {
    startBoard();
    const NodeRef group = makeGroup({3});
    touchDown(kSpawnPoint);
    EXPECT_TRUE(audio.takePlayedGroups().empty());

    touchMove(Vector3{1.0f, -4.0f, 0.0f});
    EXPECT_EQ(diceData.DiceStat(), DiceState::MOVE);
    EXPECT_EQ(group->localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(group->position().z, -1.6f);
    EXPECT_FLOAT_EQ(group->position().x, 1.0f);
    EXPECT_FLOAT_EQ(group->position().y, -2.0f);
    EXPECT_EQ(audio.takePlayedGroups(), (std::vector<std::string>{"DiceUp"}));

    // Later steps follow without lifting again.
    touchMove(Vector3{-1.0f, -3.0f, 0.0f});
    EXPECT_FLOAT_EQ(group->position().z, -1.6f);
    EXPECT_FLOAT_EQ(group->position().x, -1.0f);
    EXPECT_FLOAT_EQ(group->position().y, -1.0f);
    EXPECT_TRUE(audio.takePlayedGroups().empty());
}

TEST_F(DragTest, TheMoveSpeedIsTheFractionOfTheWayCoveredPerStepClampedToOne) {
    struct Case {
        float speed;
        float firstY, secondY;  // the group's y after each of two steps towards a target at y = 1
    };
    // The group is lifted at the spawn point (y = -4.9); the finger at y = -1 puts the target at y = 1.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f},
        {0.5f, -1.95f, -0.475f},  // half of 5.9, then half of the 2.95 left
        {2.0f, 1.0f, 1.0f},
        {-1.0f, -4.9f, -4.9f},
    };
    startBoard();
    recordChannels();
    for (const Case& c : cases) {
        moveSpeed.SetValue(c.speed);
        const NodeRef group = makeGroup({1});
        takeReports();
        touchDown(kSpawnPoint);
        touchMove(Vector3{0.0f, -1.0f, 0.0f});
        EXPECT_NEAR(group->position().y, c.firstY, 1e-4f) << c.speed;
        touchMove(Vector3{0.5f, -1.0f, 0.0f});  // the same target height
        EXPECT_NEAR(group->position().y, c.secondY, 1e-3f) << c.speed;
        EXPECT_FLOAT_EQ(group->position().z, -1.6f) << c.speed;
        // The hover is reported on every step, even when the group stands still.
        EXPECT_EQ(takeReports().size(), 2u) << c.speed;
        touchUp();  // inserted, or flown back
        frames(8);
        if (group) group->destroy();
    }
}

TEST_F(DragTest, EachStepReportsTheCellsUnderTheDiceInChildOrder) {
    placeDie(Index(2, 2), 4);  // its cell starts closed
    startBoard();
    makeGroup({2, 1});
    recordChannels();
    // The group's origin is placed, the dice sit 0.75 to its left and right.
    const Vector3 between00and01 = cellPosition(Index(0, 0)) + Vector3{0.75f, 0.0f, 0.0f};
    const Vector3 between21and22 = cellPosition(Index(2, 1)) + Vector3{0.75f, 0.0f, 0.0f};
    touchDown(kSpawnPoint);
    touchMove(fingerFor(between00and01));
    touchMove(fingerFor(between00and01 + Vector3{0.0f, 0.01f, 0.0f}));   // the same cells again
    touchMove(fingerFor(between21and22));                                // the second die over an occupied cell
    touchMove(fingerFor(between00and01 + Vector3{0.0f, -0.75f, 0.0f}));  // both dice between two rows
    touchMove(fingerFor(between00and01 + Vector3{-1.5f, 0.0f, 0.0f}));   // the first die off the board
    // Turned half round, the first die is on the right: the order is still the children's.
    diceData.CurrentDiceGroup()->setLocalRotation(Vector3{0.0f, 0.0f, -180.0f});
    touchMove(fingerFor(between00and01));
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"Enter (0, 0) (0, 1)", "Enter (0, 0) (0, 1)", "Exit", "Exit",
                                                       "Exit", "Enter (0, 1) (0, 0)"}));
}

TEST_F(DragTest, TwoDiceOverOneCellDoNotFit) {
    startBoard();
    // Dice set closer than a cell is wide could both lie over one cell; writing both there would lose one.
    makeGroup({2, 1}, Vector3{-0.3f, 0.0f, 0.0f}, Vector3{0.3f, 0.0f, 0.0f});
    recordChannels();
    dragTo(fingerFor(cellPosition(Index(1, 1))));
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"Exit"}));
    touchUp();
    EXPECT_TRUE(takeReports().empty());  // no insert
    EXPECT_EQ(diceMatrixInt.GetValue(Index(1, 1)), 0);
}

TEST_F(DragTest, ADragUnderWayGoesOnWhenTheGameStateChanges) {
    startBoard();
    const NodeRef group = makeGroup({5});
    dragTo(Vector3{0.0f, -3.0f, 0.0f});
    gameState.Stat = Game::State::PAUSE;
    touchMove(Vector3{1.0f, -3.0f, 0.0f});
    EXPECT_FLOAT_EQ(group->position().x, 1.0f);
    EXPECT_EQ(diceData.DiceStat(), DiceState::MOVE);
}

}  // namespace
}  // namespace TurnTest
