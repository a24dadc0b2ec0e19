// Two saved-game records are equal exactly when they hold the same game: the boards compared cell by
// cell, whichever grid objects hold them, and every other field as it is.
#include <gtest/gtest.h>

#include <functional>

#include "DataRecord.h"
#include "Vocabulary/Data.h"

namespace {

// Each case starts from two records built alike, applies one edit to the second and checks whether
// the two still compare equal. Adding a field to the record means adding a row here, since a
// comparison that skipped the field would otherwise pass. The plain test at the end covers two
// records that both lack a board, which the edits to a single record cannot reach.
struct EqualityCase {
    const char* name;
    std::function<void(Save::Data&)> change;
    bool equal;
};

class DataEqualityTest : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(DataEqualityTest, ComparesTheGameHeld) {
    // The two calls build separate grids, so the unedited case passes only if boards are compared
    // by content, not by pointer.
    const Save::Data kept = SaveTest::sampleData();
    Save::Data other = SaveTest::sampleData();
    GetParam().change(other);
    EXPECT_EQ(kept == other, GetParam().equal);
    // Asked both ways round so that the missing board is met on the left side as well as the
    // right.
    EXPECT_EQ(other == kept, GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DataEqualityTest,
    ::testing::Values(EqualityCase{"SameGameOnAnotherGrid", [](Save::Data&) {}, true},
                      EqualityCase{"OneCell", [](Save::Data& d) { d.diceMatrix->at(2, 3) = 2; }, false},
                      EqualityCase{"BoardShape",
                                   [](Save::Data& d) {
                                       // The same twelve values in the same row order as the
                                       // sample's 3 × 4 board, so only the dimensions tell them
                                       // apart.
                                       d.diceMatrix = SaveTest::gridOf({{0, 1, 2}, {3, 4, 5}, {6, 7, 7}, {0, 0, 1}});
                                   },
                                   false},
                      EqualityCase{"NoBoard", [](Save::Data& d) { d.diceMatrix = nullptr; }, false},
                      EqualityCase{"GameState", [](Save::Data& d) { d.gameState = Game::State::PLAY; }, false},
                      EqualityCase{"CurrentGroupOrder",
                                   [](Save::Data& d) {
                                       // The sample holds {4, 0}: same members, other order.
                                       d.currentDiceList = {0, 4};
                                   },
                                   false},
                      EqualityCase{"NextGroup", [](Save::Data& d) { d.nextDiceList.clear(); }, false},
                      EqualityCase{"ProgressAmount", [](Save::Data& d) { d.scroolBarAmount -= 5; }, false},
                      EqualityCase{"Score", [](Save::Data& d) { ++d.score; }, false},
                      EqualityCase{"ChangeCount", [](Save::Data& d) { d.changeCount = 0; }, false},
                      EqualityCase{"AdsCount", [](Save::Data& d) { d.adsCount = 0; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataEquality, RecordsWithoutABoardAreEqualWhenTheRestIs) {
    Save::Data a, b;
    EXPECT_TRUE(a == b);
    b.score = 1;
    EXPECT_FALSE(a == b);
}

}  // namespace
