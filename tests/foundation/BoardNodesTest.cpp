// The die-node and cell-node grids: writes, off-board errors, the refresh time, storing once per scene.
#include <gtest/gtest.h>

#include "BaseSO/FloatValue.h"
#include "Dice/DiceMatrixTr.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/NodeTemplate.h"
#include "Vocabulary/CellMatrixTr.h"
#include "Vocabulary/CellSettings.h"

namespace {

using Dice::Index;
using Engine::NodeRef;

// Runs the two node grids against a live application, so that stored references meet nodes that
// are really pooled or destroyed. The fixture builds a 3 by 4 dice grid over a settings object and
// a time value; both are declared before the grid because it receives their addresses, and both
// outlive it. Each dice test must create the grid before writes can succeed. The cell-grid test at
// the end needs no fixture and follows one object through successive layouts.
class DiceMatrixTrTest : public ::testing::Test {
protected:
    Engine::Application app;
    Cell::CellSettings settings{3, 4};
    BaseSO::FloatValue moveTime{0.25f};
    Dice::DiceMatrixTr matrix{&settings, &moveTime};

    NodeRef node(const char* name) { return app.createNode(name).ref(); }
};

TEST_F(DiceMatrixTrTest, CreateGivesAnEmptyGridOfTheBoardSize) {
    EXPECT_EQ(matrix.Matrix(), nullptr);
    matrix.CreateDiceMatrix();
    ASSERT_NE(matrix.Matrix(), nullptr);
    EXPECT_EQ(matrix.Matrix()->rows(), 3);
    EXPECT_EQ(matrix.Matrix()->cols(), 4);
    EXPECT_FALSE(matrix.GetDice(Index(2, 3)));

    NodeRef die = node("Die");
    matrix.SetDice(Index(2, 3), die);
    EXPECT_EQ(matrix.GetDice(Index(2, 3)), die);
    matrix.CreateDiceMatrix();  // every load of a game starts empty
    EXPECT_FALSE(matrix.GetDice(Index(2, 3)));
}

TEST_F(DiceMatrixTrTest, OffBoardIndicesAreReportedAndChangeNothing) {
    NodeRef die = node("Die");
    {
        Engine::LogCapture log;
        matrix.SetDice(Index(0, 0), die);  // no grid yet
        EXPECT_EQ(log.lines().size(), 1u);
    }
    matrix.CreateDiceMatrix();
    // Each index lies one step past a different edge of the 3 by 4 board, whose last valid index
    // is (2, 3).
    for (const Index index : {Index(-1, 0), Index(0, -1), Index(3, 0), Index(0, 4)}) {
        // A fresh capture for each index lets the count of two stand for one failed write and one
        // failed read.
        Engine::LogCapture log;
        matrix.SetDice(index, die);
        EXPECT_FALSE(matrix.GetDice(index)) << index;
        ASSERT_EQ(log.lines().size(), 2u) << index;
        EXPECT_TRUE(log.contains("off the board", Engine::LogLevel::ERROR));
    }
    // A write that had slipped into some other cell would show here as 0.25 instead of 0.
    EXPECT_EQ(matrix.GetRefreshTime(), 0.0f);
}

TEST_F(DiceMatrixTrTest, RefreshTimeCountsNodesThatAreNotDestroyed) {
    matrix.CreateDiceMatrix();
    Engine::NodeTemplate dieTemplate;
    dieTemplate.name = "Die";
    Engine::NodePool& pool = app.pools()["DicePool"];
    NodeRef onBoard = pool.spawn(dieTemplate);
    NodeRef backInPool = pool.spawn(dieTemplate);
    NodeRef destroyed = node("Destroyed");
    matrix.SetDice(Index(0, 0), onBoard);
    matrix.SetDice(Index(1, 1), backInPool);
    matrix.SetDice(Index(2, 2), destroyed);
    // Three existing nodes at 0.25 each give 0.75; once one is destroyed, two remain and give 0.5.
    EXPECT_FLOAT_EQ(matrix.GetRefreshTime(), 0.75f);

    pool.despawn(backInPool);  // parked for reuse, still a node
    app.destroy(destroyed);
    EXPECT_FLOAT_EQ(matrix.GetRefreshTime(), 0.5f);

    Dice::DiceMatrixTr noTime(&settings, nullptr);
    noTime.CreateDiceMatrix();
    noTime.SetDice(Index(0, 0), onBoard);
    EXPECT_EQ(noTime.GetRefreshTime(), 0.0f);
}

TEST(CellMatrixTrTest, StoresTheFirstGridOfEachBoardScene) {
    Engine::Application app;
    auto layout = [&](const char* name) {
        Dice::NodeGrid grid(1, 2);
        grid.at(0, 0) = app.createNode(std::string(name) + "0").ref();
        grid.at(0, 1) = app.createNode(std::string(name) + "1").ref();
        return grid;
    };
    Cell::CellMatrixTr cells;
    EXPECT_EQ(cells.Matrix(), nullptr);

    const Dice::NodeGrid first = layout("First");
    cells.Process(first);
    // Ignored, because the nodes of the first grid still exist.
    cells.Process(layout("Second"));
    ASSERT_NE(cells.Matrix(), nullptr);
    EXPECT_EQ(*cells.Matrix(), first);

    // The scene that owned the first grid's nodes is gone: the next scene stores its own.
    app.destroy(first.at(0, 0));
    cells.Process(layout("Third"));
    EXPECT_EQ(*cells.Matrix(), first);  // one cell node still exists
    app.destroy(first.at(0, 1));
    const Dice::NodeGrid fourth = layout("Fourth");
    cells.Process(fourth);
    EXPECT_EQ(*cells.Matrix(), fourth);

    // Release drops the grid even though the fourth layout's nodes are still alive.
    cells.Release();
    EXPECT_EQ(cells.Matrix(), nullptr);
}

}  // namespace
