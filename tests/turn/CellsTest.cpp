// Board cells: the grid from the scene, the drop hint, and colliders open exactly on free cells.
#include <gtest/gtest.h>

#include <vector>

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceCollectController.h"
#include "Engine/Log.h"
#include "Game/Manager.h"
#include "TurnScene.h"

namespace TurnTest {
namespace {

using Dice::AbstractBaseDiceSpawnController;
using Dice::DiceCollectController;
using Dice::DiceDropController;

class CellsTest : public TurnScene {
protected:
    void hover(const std::vector<Index>& cells) {
        std::vector<NodeRef> nodes;
        for (const Index& index : cells) nodes.push_back(cell(index));
        Dice::DiceMovementController::DiceCollisionEnter.raise(nodes);
    }
    /// The cells tinted with the active colour, row by row; every other cell must have the inactive one.
    std::vector<Index> hintedCells() const {
        std::vector<Index> hinted;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                if (tint(Index(r, c)) == kActive) {
                    hinted.push_back(Index(r, c));
                } else {
                    EXPECT_EQ(tint(Index(r, c)), kInactive) << Index(r, c);
                }
            }
        return hinted;
    }
};

TEST_F(CellsTest, TheGridIsBuiltFromTheRowNodesAndEveryCellKnowsItsPlace) {
    startBoard();
    const Dice::NodeGrid* stored = cellMatrixTr.Matrix();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->rows(), 3);  // the frame, the grid node's last child, is not a row
    EXPECT_EQ(stored->cols(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(stored->at(r, c), cell(Index(r, c)));
            const auto* component = cell(Index(r, c))->getComponent<Cell::CellComponent>();
            ASSERT_NE(component, nullptr);
            EXPECT_EQ(component->Index(), Index(r, c));
        }
    EXPECT_TRUE(hintedCells().empty());  // every cell starts with the inactive colour
    EXPECT_EQ(openCells(), allCellsBut({}));
}

TEST_F(CellsTest, AtStartExactlyTheCellsUnderTheDiceOnTheBoardAreClosed) {
    placeDie(Index(0, 2), 3);
    placeDie(Index(2, 0), 5);
    // A die parked in the pool keeps its parent but is inactive: it is not on the board.
    const NodeRef parked = placeDie(Index(1, 1), 2);
    diceMatrixInt.SetValue(Index(1, 1), 0);
    parked->setActive(false);
    startBoard();
    EXPECT_EQ(openCells(), allCellsBut({Index(0, 2), Index(2, 0)}));
}

TEST_F(CellsTest, TheHintFollowsTheCellsUnderTheGroup) {
    startBoard();
    hover({Index(0, 0), Index(0, 1)});
    EXPECT_EQ(hintedCells(), (std::vector<Index>{Index(0, 0), Index(0, 1)}));
    Dice::DiceMovementController::DiceCollisionExit.raise();
    EXPECT_TRUE(hintedCells().empty());

    hover({Index(0, 0), Index(0, 1)});
    hover({Index(2, 1), Index(1, 1)});
    EXPECT_EQ(hintedCells(), (std::vector<Index>{Index(1, 1), Index(2, 1)}));

    // The same cells on the next step are not tinted again (shown here by a tint changed behind its back).
    cell(Index(1, 1))->getComponent<Engine::Sprite>()->setTint(Engine::Color::black());
    hover({Index(1, 1), Index(2, 1)});
    EXPECT_EQ(tint(Index(1, 1)), Engine::Color::black());
    cell(Index(1, 1))->getComponent<Engine::Sprite>()->setTint(kActive);

    Dice::DiceMovementController::DiceCollisionExit.raise();
    Dice::DiceMovementController::DiceCollisionExit.raise();  // nothing hinted: nothing to clear
    EXPECT_TRUE(hintedCells().empty());
}

TEST_F(CellsTest, TheChannelsOfTheBoardOpenAndCloseTheColliders) {
    startBoard();
    hover({Index(0, 0), Index(0, 1)});

    // An insert closes the filled cells and clears the hint.
    DiceDropController::DiceInserted.raise({Index(0, 0), Index(0, 1)});
    EXPECT_EQ(openCells(), allCellsBut({Index(0, 0), Index(0, 1)}));
    EXPECT_TRUE(hintedCells().empty());

    // A merge of three: the group's cells open, then the merged die's cell closes again.
    DiceDropController::DiceInserted.raise({Index(1, 0)});
    DiceCollectController::DiceCollectCompleted.raise({Index(0, 0), Index(0, 1), Index(1, 0)});
    hover({Index(2, 2)});
    DiceCollectController::NewDiceCreated.raise(3, Index(0, 0), cellPosition(Index(0, 0)));
    EXPECT_EQ(openCells(), allCellsBut({Index(0, 0)}));
    EXPECT_TRUE(hintedCells().empty());

    // A die of a loaded game closes its cell and leaves the hint alone.
    hover({Index(2, 2)});
    AbstractBaseDiceSpawnController::DiceLoaded.raise(Index(1, 2));
    EXPECT_EQ(openCells(), allCellsBut({Index(0, 0), Index(1, 2)}));
    EXPECT_EQ(hintedCells(), (std::vector<Index>{Index(2, 2)}));

    // The clear for a new game opens every cell.
    Game::Manager::GameClearStarted.raise();
    EXPECT_EQ(openCells(), allCellsBut({}));
}

TEST_F(CellsTest, ACellOffTheBoardIsReportedAndChangesNothing) {
    startBoard();
    Engine::LogCapture log;
    DiceDropController::DiceInserted.raise({Index(3, 0), Index(1, 1), Index(0, -1)});
    EXPECT_EQ(openCells(), allCellsBut({Index(1, 1)}));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("(3, 0)", Engine::LogLevel::ERROR));
    EXPECT_TRUE(log.contains("(0, -1)", Engine::LogLevel::ERROR));
}

TEST_F(CellsTest, DiceLoadedBeforeTheCellsStartAreTakenFromTheBoard) {
    // The manager may load the game in the same frame before the cells have started.
    addBoard();
    Engine::LogCapture log;
    placeDie(Index(2, 1), 6);
    AbstractBaseDiceSpawnController::DiceLoaded.raise(Index(2, 1));  // heard while no grid is stored
    frame();
    EXPECT_EQ(openCells(), allCellsBut({Index(2, 1)}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CellsTest, AGridNodeWithoutRowsLeavesTheBoardEmptyWithOneClearLine) {
    // Only the frame under the grid node: there is no first row to read.
    for (int r = 2; r >= 0; --r) grid->child(r)->destroy();
    Engine::LogCapture log;
    startBoard();
    ASSERT_NE(cellMatrixTr.Matrix(), nullptr);
    EXPECT_EQ(cellMatrixTr.Matrix()->rows(), 0);
    EXPECT_TRUE(log.contains("no row of cells", Engine::LogLevel::ERROR));
    DiceDropController::DiceInserted.raise({Index(0, 0)});  // and nothing breaks afterwards
}

}  // namespace
}  // namespace TurnTest
