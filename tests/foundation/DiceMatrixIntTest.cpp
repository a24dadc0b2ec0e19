// Value-grid queries: fit tests, groups, the 3 × 3 block, maximum, ordering, and off-board errors.
#include "Dice/DiceMatrixInt.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BoardText.h"
#include "Engine/Log.h"
#include "Vocabulary/CellSettings.h"

namespace {

using Dice::DiceMatrixInt;
using Dice::Index;
using Foundation::Testing::FormatBoard;
using Foundation::Testing::ParseBoard;
using List = std::vector<Index>;

/// A board loaded from text, with settings of the text's size.
struct Board {
    // The members initialise in declaration order, and that order matters: settings reads its size
    // from the parsed grid, and matrix takes the address of settings. The text "0 2\n0 0" gives a
    // 2 by 2 board with a 2 at (0, 1).
    explicit Board(const std::string& text)
        : grid(ParseBoard(text)), settings(grid->rows(), grid->cols()), matrix(&settings) {
        matrix.LoadDiceMatrix(grid);
    }
    Dice::IntGridPtr grid;
    Cell::CellSettings settings;
    DiceMatrixInt matrix;
};

struct FitCase {
    const char* name;
    const char* board;
    bool single;
    bool twin;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

// The instantiated suite is named Boards/FitTest, so the plain test further down can use the name
// FitTest without a clash.
class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, SingleAndDoubleFit) {
    Board board(GetParam().board);
    EXPECT_EQ(board.matrix.IsEmptySingleMode(), GetParam().single) << FormatBoard(*board.grid);
    EXPECT_EQ(board.matrix.IsEmptyDoubleMode(), GetParam().twin) << FormatBoard(*board.grid);
}

// A single fits when some cell is 0; a double needs two free cells sharing an edge. In CornersOnly
// the free cells touch only diagonally, so the double fails. The last-column, last-row and corner
// cases check that the search neither misses a pair at the edge nor counts a neighbour beyond it.
INSTANTIATE_TEST_SUITE_P(
    Boards, FitTest,
    ::testing::Values(
        FitCase{"Empty", "0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0", true, true},
        FitCase{"Full", "1 2 3 4 5\n2 3 4 5 6\n3 4 5 6 1\n4 5 6 1 2\n5 6 1 2 3", false, false},
        FitCase{"CornersOnly", "0 1 0 1 0\n1 0 1 0 1\n0 1 0 1 0\n1 0 1 0 1\n0 1 0 1 0", true, false},
        FitCase{"LastColumnWithFreeCellBelow", "1 1 1 1 0\n1 1 1 1 0\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1", true, true},
        FitCase{"LastColumnWithTakenCellBelow", "1 1 1 1 0\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1", true, false},
        FitCase{"LastRowPairToTheRight", "1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 0 0", true, true},
        FitCase{"BottomRightCornerOnly", "1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 0", true, false},
        FitCase{"VerticalPairInTheMiddle", "1 1 1 1 1\n1 1 0 1 1\n1 1 0 1 1\n1 1 1 1 1\n1 1 1 1 1", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitTest, FreshBoardFitsAndNoBoardFitsNothing) {
    Cell::CellSettings settings;
    DiceMatrixInt matrix(&settings);
    EXPECT_FALSE(matrix.IsEmptySingleMode());  // no grid stored yet
    EXPECT_FALSE(matrix.IsEmptyDoubleMode());
    matrix.CreateDiceMatrix();
    ASSERT_TRUE(matrix.Matrix());
    EXPECT_EQ(matrix.Matrix()->rows(), 5);
    EXPECT_EQ(matrix.Matrix()->cols(), 5);
    EXPECT_TRUE(matrix.IsEmptySingleMode());
    EXPECT_TRUE(matrix.IsEmptyDoubleMode());

    // With a 0 by 0 board a grid exists but has no cell, so neither piece fits.
    Cell::CellSettings none(0, 0);
    DiceMatrixInt empty(&none);
    empty.CreateDiceMatrix();
    EXPECT_FALSE(empty.IsEmptySingleMode());
    EXPECT_FALSE(empty.IsEmptyDoubleMode());
}

// An empty list passes because no cell contradicts it. One occupied cell, here the 2 at (0, 1), or
// one off-board index, here (2, 0), fails the whole list.
TEST(DiceMatrixIntTest, IsEmptyCells) {
    Board board("0 2\n0 0");
    EXPECT_TRUE(board.matrix.IsEmptyCells({}));
    EXPECT_TRUE(board.matrix.IsEmptyCells({Index(0, 0), Index(1, 1)}));
    EXPECT_FALSE(board.matrix.IsEmptyCells({Index(0, 0), Index(0, 1)}));
    EXPECT_FALSE(board.matrix.IsEmptyCells({Index(1, 0), Index(2, 0)}));
    EXPECT_FALSE(board.matrix.IsEmptyCells({Index(-1, 0)}));
}

// The second argument selects the directions: 2 gives right and below, while 4 and 1 both give
// right, below, left and above. Results may lie outside this 1 by 1 board, so a caller must check
// them before reading cells.
TEST(DiceMatrixIntTest, NeighbourListsAreUncheckedAndOrdered) {
    Board board("0");
    EXPECT_EQ(board.matrix.GetNeighBorList(Index(0, 0), 2), (List{{0, 1}, {1, 0}}));
    EXPECT_EQ(board.matrix.GetNeighBorList(Index(0, 0), 4), (List{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}));
    EXPECT_EQ(board.matrix.GetNeighBorList(Index(3, 3), 1), (List{{3, 4}, {4, 3}, {3, 2}, {2, 3}}));
}

struct GroupCase {
    const char* name;
    const char* board;
    Index pivot;
    List group;
};
void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }

class GroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupTest, BreadthFirstFromThePivot) {
    Board board(GetParam().board);
    EXPECT_EQ(board.matrix.GetNeighBorList(GetParam().pivot), GetParam().group) << FormatBoard(*board.grid);
}

// The comparison includes order. In Cross, the pivot (1, 1) first adds its right, lower, left and
// upper neighbours; then (1, 2) adds (2, 2), which (2, 1) also touches but which is listed once.
// An empty pivot gives only itself, so zeros never form a group.
INSTANTIATE_TEST_SUITE_P(
    Boards, GroupTest,
    ::testing::Values(
        GroupCase{"ThreeTwosFromTopLeft", "0 0 0 0\n0 2 2 0\n0 2 0 0\n0 0 0 0", {1, 1}, {{1, 1}, {1, 2}, {2, 1}}},
        GroupCase{"ThreeTwosFromBelow", "0 0 0 0\n0 2 2 0\n0 2 0 0\n0 0 0 0", {2, 1}, {{2, 1}, {1, 1}, {1, 2}}},
        GroupCase{"EmptyPivot", "0 3\n3 3", {0, 0}, {{0, 0}}}, GroupCase{"LonePivot", "4 3\n3 3", {0, 0}, {{0, 0}}},
        GroupCase{"CornerGroup", "0 0 0\n0 0 5\n0 5 5", {2, 2}, {{2, 2}, {2, 1}, {1, 2}}},
        // Order right, below, left, above at every step; corners never connect.
        GroupCase{"Cross", "0 6 0\n6 6 6\n0 6 6", {1, 1}, {{1, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 1}, {2, 2}}},
        GroupCase{"DiagonalOnly", "1 0\n0 1", {0, 0}, {{0, 0}}},
        GroupCase{"Snake", "1 1 1\n0 0 1\n1 1 1", {0, 0}, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiceMatrixIntTest, BlockAroundAPivotAddsOnlyOccupiedUnlistedBoardCells) {
    Board board("7 0 2\n3 7 0\n0 4 7");
    // At the corner: the block (-1, -1)..(1, 1) holds (0, 0), (0, 1), (1, 0), (1, 1) on the board.
    List listed{{0, 0}};
    // The index is the block's upper-left corner, not its centre: (-1, -1) covers the block around
    // (0, 0). Cells are appended in row order whatever their value, so 3 and 7 both join, while
    // the 0 at (0, 1) and the listed (0, 0) are skipped.
    List& result = board.matrix.GetNeighBorList(Index(-1, -1), listed);
    EXPECT_EQ(&result, &listed);
    EXPECT_EQ(listed, (List{{0, 0}, {1, 0}, {1, 1}}));

    List centre{{1, 1}, {2, 2}};
    board.matrix.GetNeighBorList(Index(0, 0), centre);
    EXPECT_EQ(centre, (List{{1, 1}, {2, 2}, {0, 0}, {0, 2}, {1, 0}, {2, 1}}));
}

// The result never falls below 2: boards holding only zeros or ones, and a matrix without a grid,
// all give 2. The 7 is placed first and then last to show that the scan covers both ends.
TEST(DiceMatrixIntTest, FindMaxValue) {
    EXPECT_EQ(Board("0 0\n0 0").matrix.FindMaxValue(), 2);
    EXPECT_EQ(Board("1 1\n1 1").matrix.FindMaxValue(), 2);
    EXPECT_EQ(Board("1 5\n3 4").matrix.FindMaxValue(), 5);
    EXPECT_EQ(Board("7 1\n6 5").matrix.FindMaxValue(), 7);
    EXPECT_EQ(Board("6 1\n1 7").matrix.FindMaxValue(), 7);

    Cell::CellSettings settings;
    EXPECT_EQ(DiceMatrixInt(&settings).FindMaxValue(), 2);  // no grid yet
}

// Sorting is ascending by cell value, not by index. The row holds 3, 1, 3, 0, so (0, 3) comes
// first, then (0, 1), and the two threes keep their given order, (0, 0) before (0, 2).
TEST(DiceMatrixIntTest, SortListIsStableAndInPlace) {
    Board board("3 1 3 0");
    List list{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    List& result = board.matrix.SortList(list);
    EXPECT_EQ(&result, &list);
    EXPECT_EQ(list, (List{{0, 3}, {0, 1}, {0, 0}, {0, 2}}));

    List none;
    EXPECT_TRUE(board.matrix.SortList(none).empty());
}

TEST(DiceMatrixIntTest, LoadAdoptsTheCallersGrid) {
    Board board("0 0\n0 0");
    EXPECT_EQ(board.matrix.Matrix(), board.grid);
    // The matrix and the caller share one grid, so this write shows through both until
    // CreateDiceMatrix replaces the matrix's pointer.
    board.matrix.SetValue(Index(1, 0), 4);
    EXPECT_EQ(board.grid->at(1, 0), 4);
    EXPECT_EQ(board.matrix.GetValue(Index(1, 0)), 4);

    board.matrix.CreateDiceMatrix();  // a new game drops the shared grid
    EXPECT_NE(board.matrix.Matrix(), board.grid);
    EXPECT_EQ(board.matrix.GetValue(Index(1, 0)), 0);
    EXPECT_EQ(board.grid->at(1, 0), 4);
}

TEST(DiceMatrixIntTest, OffBoardIndicesAreReportedAndChangeNothing) {
    Board board("1 0\n0 2");
    // A copy by value is needed, since board.grid is the very grid the matrix writes to.
    const Dice::IntGrid before = *board.grid;
    const Index offBoard[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {5, 5}};
    for (const Index index : offBoard) {
        Engine::LogCapture log;
        board.matrix.SetValue(index, 3);
        EXPECT_EQ(board.matrix.GetValue(index), 0);
        EXPECT_EQ(board.matrix.GetNeighBorList(index), (List{index}));
        // The valid cells hold 1 and 0, so a sort that merely skipped the bad index would swap
        // them; the unchanged list shows that the whole sort is dropped.
        List list{{0, 0}, index, {1, 0}};
        board.matrix.SortList(list);
        EXPECT_EQ(list, (List{{0, 0}, index, {1, 0}}));  // left as it was

        ASSERT_EQ(log.lines().size(), 4u) << index;
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.level, Engine::LogLevel::ERROR);
            EXPECT_NE(line.text.find("off the board"), std::string::npos) << line.text;
        }
        EXPECT_EQ(*board.grid, before) << index;
    }
}

TEST(DiceMatrixIntTest, GridOfAnotherSizeIsReadOnlyWhereBothSizesAgree) {
    // A 2 × 2 grid under 3 × 3 settings: the missing cells count as off the board, never read.
    Cell::CellSettings settings(3, 3);
    DiceMatrixInt matrix(&settings);
    Engine::LogCapture log;
    matrix.LoadDiceMatrix(ParseBoard("1 1\n1 0"));
    EXPECT_TRUE(log.contains("2 x 2", Engine::LogLevel::WARNING));
    // Only (1, 1) is free. Its right and lower neighbours are inside the 3 by 3 settings but
    // outside the grid, so a single fits and a double does not.
    EXPECT_TRUE(matrix.IsEmptySingleMode());
    EXPECT_FALSE(matrix.IsEmptyDoubleMode());
    EXPECT_FALSE(matrix.IsEmptyCells({Index(2, 2)}));

    // A larger grid: only the settings' part is the board.
    matrix.LoadDiceMatrix(ParseBoard("1 1 1 0\n1 1 1 0\n1 1 1 1"));
    // The zeros at (0, 3) and (1, 3) lie beyond the three columns of the settings and do not count
    // as free.
    EXPECT_FALSE(matrix.IsEmptySingleMode());
    EXPECT_FALSE(matrix.IsOnBoard(Index(0, 3)));
}

}  // namespace
