// The design data's JSON reader: what it accepts, what it refuses (with the line), paths and merging.
#include <gtest/gtest.h>

#include "Scenes/Json.h"

namespace {

using Scenes::Json;

// Parses literal texts and reads the result through findPath, where each dot-separated segment
// names an object member or, inside an array, an index. Refusals are checked in two parts, the
// false return and a fragment of the error text. The last two tests change a document in place,
// with merge and setPath, and read it back the same way.
TEST(Json, ReadsNestedValues) {
    Json doc;
    std::string error;
    ASSERT_TRUE(Json::parse(R"({"a": {"b": [1, -2.5e1, true, null, "x\u00e9\n"]}, "c": false})", doc, error)) << error;
    const Json* b = doc.findPath("a.b");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->items().size(), 5u);
    EXPECT_EQ(doc.findPath("a.b.0")->asNumber(), 1.0);
    EXPECT_EQ(doc.findPath("a.b.1")->asNumber(), -25.0);
    EXPECT_TRUE(doc.findPath("a.b.2")->asBool());
    EXPECT_TRUE(doc.findPath("a.b.3")->isNull());
    EXPECT_EQ(doc.findPath("a.b.4")->asString(), "x\xc3\xa9\n");
    EXPECT_FALSE(doc.findPath("c")->asBool());
    // Index 5 is one past the end, a.x is a missing member and c.d goes below a boolean; each
    // gives null.
    EXPECT_EQ(doc.findPath("a.b.5"), nullptr);
    EXPECT_EQ(doc.findPath("a.x"), nullptr);
    EXPECT_EQ(doc.findPath("c.d"), nullptr);
}

TEST(Json, RefusesBrokenTextWithItsLine) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": }", "line 2: expected a value"},
        {"{\"a\" 1}", "line 1: expected ':'"},
        {"[1, 2", "line 1: expected ',' or ']'"},
        {"{\"a\": \"unterminated}", "unterminated string"},
        {"{} {}", "unexpected text after the value"},
        {"1.", "expected digits after '.'"},
        {"", "unexpected end of text"},
        {"\"\\q\"", "unknown escape"},
    };
    for (const Case& c : cases) {
        Json doc;
        std::string error;
        EXPECT_FALSE(Json::parse(c.text, doc, error)) << c.text;
        // A fragment is enough, so a case may leave out the line prefix; the first one breaks
        // after a newline to prove that lines are counted.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(Json, RefusesNestingTooDeepInsteadOfOverflowing) {
    Json doc;
    std::string error;
    // Unclosed brackets would fail at the end of the text anyway, so the reason is checked as
    // well: the depth limit has to act first.
    EXPECT_FALSE(Json::parse(std::string(100000, '['), doc, error));
    EXPECT_NE(error.find("nesting too deep"), std::string::npos);
}

TEST(Json, MergeOverridesLeavesAndKeepsTheRest) {
    Json base, over;
    std::string error;
    ASSERT_TRUE(Json::parse(R"({"board": {"rows": 5, "cols": 5}, "dice": {"colors": [1, 2]}})", base, error));
    ASSERT_TRUE(Json::parse(R"({"board": {"cols": 7}, "dice": {"colors": [3]}, "extra": 1})", over, error));
    base.merge(over);
    EXPECT_EQ(base.findPath("board.rows")->asNumber(), 5);
    EXPECT_EQ(base.findPath("board.cols")->asNumber(), 7);
    EXPECT_EQ(base.findPath("dice.colors")->items().size(), 1u);  // arrays are replaced whole
    EXPECT_EQ(base.findPath("extra")->asNumber(), 1);
}

TEST(Json, SetPathMakesObjectsButNeverOverwritesAValueOnTheWay) {
    Json doc = Json::object();
    EXPECT_TRUE(doc.setPath("board.cols", Json(7)));
    EXPECT_EQ(doc.findPath("board.cols")->asNumber(), 7);
    // board.cols holds a number, so no member can be made below it. The empty segment in board..x
    // is refused too.
    EXPECT_FALSE(doc.setPath("board.cols.x", Json(1)));
    EXPECT_FALSE(doc.setPath("board..x", Json(1)));
    EXPECT_EQ(doc.findPath("board.cols")->asNumber(), 7);
}

}  // namespace
