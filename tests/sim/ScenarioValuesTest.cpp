// Expectations of scenario files: how a line is read and how a value is compared.
#include <gtest/gtest.h>

#include "Sim/ScenarioValues.h"

namespace {

using nlohmann::json;
using Sim::Compare;
using Sim::Expectation;
using Sim::ParseExpectation;

TEST(ScenarioValues, ReadsKeyOperatorValueAndATimeout) {
    struct Case {
        const char* text;
        bool withSeconds;
        const char* key;
        const char* op;
        json value;
        double seconds;
    };
    // The flag decides how the tail is read: with it, "score == 9 5" is the value 9 and a timeout
    // of 5 seconds; without it no timeout is looked for and 10 seconds is reported. A bare word
    // such as IDLE is read as a string.
    const Case cases[] = {
        {"score == 9", false, "score", "==", 9, 10.0},
        {"diceState == IDLE", false, "diceState", "==", "IDLE", 10.0},
        {"board.2 == [0, 3, 3, 0, 0]", false, "board.2", "==", json::array({0, 3, 3, 0, 0}), 10.0},
        {"score == 9 5", true, "score", "==", 9, 5.0},
        {"board == [[0,0],[0,0]] 0.5", true, "board", "==", json::parse("[[0,0],[0,0]]"), 0.5},
        {"events contains \"Manager.GameClearStarted\" 2", true, "events", "contains", "Manager.GameClearStarted", 2.0},
        {"hint !contains [2, 3]", false, "hint", "!contains", json::array({2, 3}), 10.0},
    };
    for (const Case& c : cases) {
        Expectation e;
        // Starts at a value no row expects, so the 10.0 of the rows without a timeout has to be
        // written by the parser.
        double seconds = -1;
        std::string why;
        ASSERT_TRUE(ParseExpectation(c.text, c.withSeconds, e, seconds, why)) << c.text << ": " << why;
        EXPECT_EQ(e.key, c.key);
        EXPECT_EQ(e.op, c.op);
        EXPECT_EQ(e.value, c.value) << c.text;
        EXPECT_DOUBLE_EQ(seconds, c.seconds) << c.text;
    }
}

TEST(ScenarioValues, RefusesMalformedLinesSayingWhy) {
    struct Case {
        const char* text;
        bool withSeconds;
        const char* reason;
    };
    // An ordering operator against a list is refused on reading, before there is a game value to
    // compare. In the unclosed list the parse fails whether or not the final 2 is taken as a
    // timeout.
    const Case cases[] = {
        {"score", false, "KEY OP VALUE"},
        {"score = 9", false, "unknown operator"},
        {"score == 9 5", false, "not JSON"},  // a timeout only after until
        {"board == [1, 2", true, "not JSON"},
        {"score ==", false, "no value"},
        {"score < [1]", false, "compares numbers or strings"},
    };
    for (const Case& c : cases) {
        Expectation e;
        double seconds = 0;
        std::string why;
        EXPECT_FALSE(ParseExpectation(c.text, c.withSeconds, e, seconds, why)) << c.text;
        // Only a part of the message is required, so the rest of its wording may change.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " gave: " << why;
    }
}

TEST(ScenarioValues, ComparesAsTheFormatSays) {
    struct Case {
        json actual;
        const char* op;
        json expected;
        bool holds;
    };
    const json events = json::array({"A.B", "C.D", "E.F"});
    // Each recorded event is an array that starts with its channel's name, followed by its
    // arguments.
    const json args = json::parse(R"([["X.Y", [[1, 2]]], ["Z.W", 9, 1]])");
    // An array given to contains can hold in two ways: as elements found in order, as with A.B
    // then E.F, or as one whole element, as with [1, 2] inside [[0, 0], [1, 2]]. The tolerance
    // also reaches into nested values, where 1.00001 equals 1, and the order of an object's keys
    // does not count. Strings order by their letters, so PLAY is not below PAUSE. A null holds
    // nothing, and asking gives false rather than an error.
    const Case cases[] = {
        {-90.00003, "==", -90, true},  // floats within 0.0001
        {-90.01, "==", -90, false},
        {json::parse("{\"a\": 1, \"b\": [1.00001]}"), "==", json::parse("{\"b\": [1], \"a\": 1}"), true},
        {3, "!=", 4, true},
        {3, "<", 4, true},
        {4, "<=", 4, true},
        {"PLAY", "<", "PAUSE", false},
        {3, ">", "x", false},  // numbers and strings do not order against each other
        {events, "contains", "C.D", true},
        {events, "contains", "C.", true},                         // a string element matches by substring
        {events, "contains", json::array({"A.B", "E.F"}), true},  // in order, gaps allowed
        {events, "contains", json::array({"E.F", "A.B"}), false},
        {events, "!contains", "G.H", true},
        {args, "contains", "Z.W", true},  // a recorded event by its channel's name
        {args, "contains", json::parse(R"(["Z.W", 9, 1])"), true},
        {args, "contains", json::parse(R"(["Z.W", 9, 2])"), false},
        {json::parse("[[0, 0], [1, 2]]"), "contains", json::array({1, 2}), true},
        {json::parse("[[0, 0], [1, 2]]"), "contains", json::array({2, 1}), false},
        {"Game Saved", "contains", "Saved", true},
        {json::parse("{\"Scene\": 2}"), "contains", "Scene", true},
        {nullptr, "==", nullptr, true},
        {nullptr, "contains", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compare(c.actual, c.op, c.expected), c.holds)
            << c.actual.dump() << " " << c.op << " " << c.expected.dump();
}

}  // namespace
