// Ending a drag: a group that fits is inserted into the board, one that does not flies back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Ease.h"
#include "TurnScene.h"

namespace TurnTest {
namespace {

class DropTest : public TurnScene {
protected:
    void SetUp() override {
        TurnScene::SetUp();
        startBoard();
        recordChannels();
    }
    bool boardIsEmpty() const {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (diceMatrixInt.GetValue(Index(r, c)) != 0) return false;
        return true;
    }
};

TEST_F(DropTest, AGroupOverFreeCellsIsInsertedInChildOrder) {
    const NodeRef group = makeGroup({2, 1});
    const NodeRef first = group->child(0)->ref();
    const NodeRef second = group->child(1)->ref();
    dragTo(fingerFor(cellPosition(Index(1, 0)) + Vector3{0.75f, 0.0f, 0.0f}));
    takeReports();
    audio.takePlayedGroups();

    touchUp();
    // The hearers ran before the group node went away.
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"Inserted (1, 0) (1, 1) group alive"}));
    EXPECT_EQ(audio.takePlayedGroups(), (std::vector<std::string>{"InsertDice"}));
    EXPECT_FALSE(group);
    EXPECT_EQ(diceData.DiceStat(), DiceState::EMPTY);
    EXPECT_EQ(diceMatrixInt.GetValue(Index(1, 0)), 2);
    EXPECT_EQ(diceMatrixInt.GetValue(Index(1, 1)), 1);
    EXPECT_EQ(diceMatrixTr.GetDice(Index(1, 0)), first);
    EXPECT_EQ(diceMatrixTr.GetDice(Index(1, 1)), second);
    for (const NodeRef& die : {first, second}) {
        EXPECT_EQ(die->parent(), diceParent.get());
        EXPECT_TRUE(Engine::approximately(die->lossyScale(), Vector3::one()));  // kept as dragged
    }

    // The dice glide onto their cells in 0.15 s, with the default ease, and rest at the board's depth.
    const Vector3 dropped = first->position();
    const Vector3 onCell = cellPosition(Index(1, 0)) + Vector3{0.0f, 0.0f, -1.5f};
    frames(2);
    const float glided = Engine::evaluateEase(Engine::defaultEase(), 2.0f / 3.0f);
    EXPECT_TRUE(Engine::approximately(first->position(), Engine::lerp(dropped, onCell, glided), 1e-4f));
    frame();
    EXPECT_EQ(first->position(), (cellPosition(Index(1, 0)) + Vector3{0.0f, 0.0f, -1.5f}));
    EXPECT_EQ(second->position(), (cellPosition(Index(1, 1)) + Vector3{0.0f, 0.0f, -1.5f}));

    // The filled cells now refuse the next group.
    makeGroup({4, 4});
    dragTo(fingerFor(cellPosition(Index(1, 0)) + Vector3{0.75f, 0.0f, 0.0f}));
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"Exit"}));
}

TEST_F(DropTest, ATurnedGroupPairsItsDiceWithTheirCellsByChildOrder) {
    makeGroup({3, 5});
    tap();
    frames(4);  // the quarter turn clockwise: the first die now stands above the second
    ASSERT_EQ(diceData.DiceStat(), DiceState::IDLE);

    dragTo(fingerFor(Vector3{0.0f, 1.25f, 0.0f}));
    touchUp();
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"Enter (0, 1) (1, 1)", "Inserted (0, 1) (1, 1) group alive"}));
    EXPECT_EQ(diceMatrixInt.GetValue(Index(0, 1)), 3);
    EXPECT_EQ(diceMatrixInt.GetValue(Index(1, 1)), 5);
}

TEST_F(DropTest, AGroupThatDoesNotFitFliesBackAndCanBeTakenAgain) {
    placeDie(Index(0, 1), 6);
    Dice::DiceDropController::DiceInserted.raise({Index(0, 1)});  // as after an earlier turn: its cell is closed
    takeReports();
    struct Case {
        const char* what;
        Vector3 groupAt;
    };
    const Case cases[] = {
        {"one die off the board", cellPosition(Index(1, 0)) + Vector3{-0.75f, 0.0f, 0.0f}},
        {"one die over an occupied cell", cellPosition(Index(0, 0)) + Vector3{0.75f, 0.0f, 0.0f}},
        {"both dice between the cells", cellPosition(Index(1, 1)) + Vector3{0.0f, 0.75f, 0.0f}},
    };
    for (const Case& c : cases) {
        const NodeRef group = makeGroup({2, 2});
        dragTo(fingerFor(c.groupAt));
        takeReports();
        audio.takePlayedGroups();

        touchUp();
        EXPECT_EQ(audio.takePlayedGroups(), (std::vector<std::string>{"ReturnFirstPos"})) << c.what;
        EXPECT_TRUE(takeReports().empty()) << c.what;  // no insert
        EXPECT_EQ(diceData.DiceStat(), DiceState::EMPTY) << c.what;

        // On the way back (the default ease) the group keeps its dragged size and cannot be taken, not
        // even by a tap.
        const Vector3 dropped = group->position();
        frames(2);
        const float flown = Engine::evaluateEase(Engine::defaultEase(), 1.0f / 3.0f);
        EXPECT_TRUE(Engine::approximately(group->position(),
                                          Engine::lerp(dropped, spawnSettings.CurrentDicePosition(), flown), 1e-4f))
            << c.what;
        tap();
        frame();
        EXPECT_EQ(group->localScale(), Vector3::one()) << c.what;
        EXPECT_EQ(diceData.DiceStat(), DiceState::EMPTY) << c.what;
        EXPECT_TRUE(audio.takePlayedGroups().empty()) << c.what;

        // It lands 0.3 s after the drop, back at its resting place, size and depth.
        frame();
        EXPECT_EQ(group->position(), spawnSettings.CurrentDicePosition()) << c.what;
        EXPECT_EQ(group->localScale(), Vector3::one() * spawnSettings.CurrentDiceScale()) << c.what;
        EXPECT_EQ(diceData.DiceStat(), DiceState::IDLE) << c.what;
        EXPECT_EQ(diceMatrixInt.GetValue(Index(0, 0)), 0) << c.what;

        touchDown(kSpawnPoint);
        EXPECT_EQ(diceData.DiceStat(), DiceState::SELECTED) << c.what;
        touchUp();
        group->destroy();
    }
}

TEST_F(DropTest, AnEndOfTouchWithoutADragDoesNothingHere) {
    const NodeRef group = makeGroup({1});
    for (const DiceState state : {DiceState::IDLE, DiceState::EMPTY, DiceState::SELECTED}) {
        diceData.SetDiceStat(state);
        Inp::InputController::OnDrop.raise();
        EXPECT_TRUE(audio.takePlayedGroups().empty()) << Dice::DiceStateName(state);
        EXPECT_TRUE(takeReports().empty()) << Dice::DiceStateName(state);
        EXPECT_EQ(group->position(), kSpawnPoint) << Dice::DiceStateName(state);
        EXPECT_TRUE(boardIsEmpty()) << Dice::DiceStateName(state);
    }
}

}  // namespace
}  // namespace TurnTest
