// The saved-game record's JSON form: what decodes, to what, and what is refused.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "DataRecord.h"
#include "Save/DataJson.h"

namespace {

using Save::Data;
using Save::DataJson;
using SaveTest::expectSameData;

// The sample grid is 3 × 4 and its lists are {4, 0} and {6}, so swapping rows with columns, or
// sorting or reversing a list, would show up in the comparison.
TEST(DataJson, AFullRecordRoundTripsWithItsGridShapeAndListOrder) {
    const Data data = SaveTest::sampleData();
    const auto decoded = DataJson::Decode(DataJson::Encode(data));
    // A failed decode has to end the test here, because the next line dereferences the result.
    ASSERT_TRUE(decoded);
    expectSameData(*decoded, data);
}

// The whole text is compared, so renaming or reordering a member fails here even when Encode and
// Decode still agree with each other. Fields left at their defaults are written too: the unset
// score appears as 0 and the unset nextDiceList as [].
TEST(DataJson, TheEncodingNamesEachFieldInFieldOrder) {
    Data data;
    data.diceMatrix = SaveTest::gridOf({{1, 0}, {0, 2}});
    data.currentDiceList = {3, 1};
    data.scroolBarAmount = 360;
    data.adsCount = 1;
    EXPECT_EQ(DataJson::Encode(data),
              "{\"gameState\":0,\"diceMatrix\":[[1,0],[0,2]],\"currentDiceList\":[3,1],\"nextDiceList\":[],"
              "\"scroolBarAmount\":360,\"score\":0,\"changeCount\":0,\"adsCount\":1}");
}

TEST(DataJson, TheAllZeroRecordKeepsItsGridAbsentAndItsListsEmpty) {
    const auto decoded = DataJson::Decode(DataJson::Encode(Data{}));
    ASSERT_TRUE(decoded);
    // expectSameData would also pass if both records held a grid, so this line pins the absence
    // itself.
    EXPECT_EQ(decoded->diceMatrix, nullptr);
    expectSameData(*decoded, Data{});
}

// A grid that exists is kept apart from an absent one: 5 × 5 must come back as a real grid of that
// shape, not as a null pointer.
TEST(DataJson, EmptyListsAndAnEmptyBoardStayAsTheyWere) {
    Data data;
    data.diceMatrix = std::make_shared<Dice::IntGrid>(5, 5);
    const auto decoded = DataJson::Decode(DataJson::Encode(data));
    ASSERT_TRUE(decoded);
    ASSERT_NE(decoded->diceMatrix, nullptr);
    EXPECT_EQ(decoded->diceMatrix->rows(), 5);
    EXPECT_EQ(decoded->diceMatrix->cols(), 5);
    EXPECT_TRUE(decoded->currentDiceList.empty());
    EXPECT_TRUE(decoded->nextDiceList.empty());
}

TEST(DataJson, AbsentMembersDecodeAsInTheAllZeroRecordAndUnknownOnesAreIgnored) {
    // A null grid or list counts as absent, while a null counter is refused (see CounterNull
    // below).
    const auto decoded =
        DataJson::Decode(R"({"score": 40, "diceMatrix": null, "nextDiceList": null, "theme": "dark", "version": 3})");
    ASSERT_TRUE(decoded);
    Data expected;
    expected.score = 40;
    expectSameData(*decoded, expected);

    // Blanks around the object are accepted; a second value after it is not (see TrailingText
    // below).
    const auto empty = DataJson::Decode(" {} ");
    ASSERT_TRUE(empty);
    expectSameData(*empty, Data{});
}

TEST(DataJson, RangesAreLeftToTheGame) {
    // Out-of-range values decode: whether a record fits the board is decided where it is used.
    const auto decoded = DataJson::Decode(R"({"gameState": 9, "diceMatrix": [[12, -3]], "currentDiceList": [40]})");
    ASSERT_TRUE(decoded);
    // The state is compared as a number because Decode passes the stored value through without
    // checking it against the enum.
    EXPECT_EQ(static_cast<int>(decoded->gameState), 9);
    // Row 0, column 1 of [[12, -3]], so the inner array is a row.
    EXPECT_EQ(decoded->diceMatrix->at(0, 1), -3);
    EXPECT_EQ(decoded->currentDiceList, std::vector<int>{40});
}

// One refused text. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct BadRecord {
    const char* name;
    const char* text;
    const char* reason;  // a word the explanation must contain
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be printed as raw bytes.
void PrintTo(const BadRecord& value, std::ostream* out) { *out << value.name; }

class DataJsonRefuses : public ::testing::TestWithParam<BadRecord> {};

TEST_P(DataJsonRefuses, AnUndecodableRecord) {
    // The reason shows how far decoding got: "JSON" for text that does not parse, "object" for a
    // wrong top level, otherwise the name of the member that was wrong.
    std::string why;
    EXPECT_FALSE(DataJson::Decode(GetParam().text, &why));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

// CounterTooLarge is one above the largest 32-bit integer and CounterTooSmall one below the
// smallest, so a decoder that wrapped or clamped them would fail. Together with the next test they
// fix the exact border.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataJsonRefuses,
    ::testing::Values(BadRecord{"Empty", "", "JSON"}, BadRecord{"NotJson", "score=3", "JSON"},
                      BadRecord{"Truncated", R"({"score": 3, "diceMatrix": [[1, 2], [3)", "JSON"},
                      BadRecord{"TrailingText", R"({"score": 3} {"score": 4})", "JSON"},
                      BadRecord{"TopLevelArray", "[1, 2, 3]", "object"}, BadRecord{"TopLevelNumber", "7", "object"},
                      BadRecord{"RaggedGrid", R"({"diceMatrix": [[1, 2, 3], [4, 5]]})", "diceMatrix"},
                      BadRecord{"FlatGrid", R"({"diceMatrix": [1, 2, 3]})", "diceMatrix"},
                      BadRecord{"GridNotArray", R"({"diceMatrix": "0 0 3"})", "diceMatrix"},
                      BadRecord{"GridCellFloat", R"({"diceMatrix": [[1.5]]})", "diceMatrix"},
                      BadRecord{"GridCellText", R"({"diceMatrix": [["1"]]})", "diceMatrix"},
                      BadRecord{"ListNotArray", R"({"currentDiceList": 3})", "currentDiceList"},
                      BadRecord{"ListOfText", R"({"nextDiceList": ["a"]})", "nextDiceList"},
                      BadRecord{"CounterText", R"({"score": "100"})", "score"},
                      BadRecord{"CounterFloat", R"({"scroolBarAmount": 359.5})", "scroolBarAmount"},
                      BadRecord{"CounterBool", R"({"adsCount": true})", "adsCount"},
                      BadRecord{"CounterNull", R"({"changeCount": null})", "changeCount"},
                      BadRecord{"CounterTooLarge", R"({"score": 2147483648})", "score"},
                      BadRecord{"CounterTooSmall", R"({"score": -2147483649})", "score"},
                      BadRecord{"StateText", R"({"gameState": "PLAY"})", "gameState"}),
    [](const ::testing::TestParamInfo<BadRecord>& info) { return std::string(info.param.name); });

TEST(DataJson, TheLimitsOfA32BitIntegerStillDecode) {
    const auto decoded = DataJson::Decode(R"({"score": 2147483647, "changeCount": -2147483648})");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->score, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negated literal
    // would have a wider type.
    EXPECT_EQ(decoded->changeCount, -2147483647 - 1);
}

TEST(DataJson, IntLimitsNegativeNumbersAndGridsWithoutCellsRoundTrip) {
    constexpr int Low = std::numeric_limits<int>::min();
    constexpr int High = std::numeric_limits<int>::max();
    Data limits;
    // A number given by cast, to show that the state survives encoding even when it is negative.
    limits.gameState = static_cast<Game::State>(-7);
    limits.diceMatrix = SaveTest::gridOf({{Low, -1, 0}, {High, 10, -45}});
    limits.currentDiceList = {Low, High};
    limits.nextDiceList = {-3, 0, 1000000};
    limits.scroolBarAmount = Low;
    limits.score = High;
    limits.changeCount = -1;
    limits.adsCount = 1999999999;
    Data noRows;
    // A grid of 0 × 0 is still a grid: expectSameData fails if it comes back as a null pointer.
    noRows.diceMatrix = std::make_shared<Dice::IntGrid>(0, 0);
    Data emptyRows;
    // Three rows without cells must keep their row count, although there is no cell to carry it.
    emptyRows.diceMatrix = std::make_shared<Dice::IntGrid>(3, 0);
    for (const Data& data : {limits, noRows, emptyRows}) {
        const std::string text = DataJson::Encode(data);
        // Adds the encoded text to a failure message, which tells the three records apart.
        SCOPED_TRACE(text);
        const auto decoded = DataJson::Decode(text);
        ASSERT_TRUE(decoded);
        expectSameData(*decoded, data);
    }
}

}  // namespace
