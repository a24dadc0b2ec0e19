// Helpers for tests of the saved-game record: building one and comparing two by content.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Vocabulary/Data.h"

namespace SaveTest {

/// A grid from rows of values (all rows as long as the first).
inline Dice::IntGridPtr gridOf(const std::vector<std::vector<int>>& rows) {
    const int cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    auto grid = std::make_shared<Dice::IntGrid>(static_cast<int>(rows.size()), cols);
    for (int row = 0; row < grid->rows(); ++row)
        for (int col = 0; col < cols; ++col) grid->at(row, col) = rows[row][col];
    return grid;
}

/// A record with every field set to something other than the all-zero record's value.
inline Save::Data sampleData() {
    Save::Data data;
    data.gameState = Game::State::GAMEOVER;
    data.diceMatrix = gridOf({{0, 1, 2, 3}, {4, 5, 6, 7}, {7, 0, 0, 1}});  // 3 × 4: rows and cols differ
    data.currentDiceList = {4, 0};
    data.nextDiceList = {6};
    data.scroolBarAmount = 215;
    data.score = 123456;
    data.changeCount = 2;
    data.adsCount = 1;
    return data;
}

/// Fails the test unless both records hold the same values (the grids compared by content).
inline void expectSameData(const Save::Data& actual, const Save::Data& expected) {
    EXPECT_EQ(actual.gameState, expected.gameState);
    ASSERT_EQ(actual.diceMatrix == nullptr, expected.diceMatrix == nullptr);
    if (expected.diceMatrix) {
        EXPECT_EQ(actual.diceMatrix->rows(), expected.diceMatrix->rows());
        EXPECT_EQ(actual.diceMatrix->cols(), expected.diceMatrix->cols());
        EXPECT_TRUE(*actual.diceMatrix == *expected.diceMatrix);
    }
    EXPECT_EQ(actual.currentDiceList, expected.currentDiceList);
    EXPECT_EQ(actual.nextDiceList, expected.nextDiceList);
    EXPECT_EQ(actual.scroolBarAmount, expected.scroolBarAmount);
    EXPECT_EQ(actual.score, expected.score);
    EXPECT_EQ(actual.changeCount, expected.changeCount);
    EXPECT_EQ(actual.adsCount, expected.adsCount);
}

}  // namespace SaveTest
