// The tutorial's design data: the shipped steps, a design without a tutorial, and faulty steps.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Scenes/DesignReader.h"
#include "Scenes/GameDesign.h"
#include "Scenes/TutorialDesign.h"

namespace {

using Json = nlohmann::json;
using Scenes::TutorialDesign;

// A parse failure is recorded but does not stop the caller, which then goes on with whatever out
// holds.
Json Parse(const std::string& text) {
    Json out;
    std::string error;
    EXPECT_TRUE(Scenes::DesignReader::parse(text, out, error)) << error;
    return out;
}

// Valid rows and columns run from 0 to 4, so the 5 in the faulty cell [5, 0] is the first value
// off the board.
Scenes::BoardDesign Board5x5() {
    Scenes::BoardDesign board;
    board.rows = 5;
    board.cols = 5;
    return board;
}

// A run of members without braces, to be placed after "masks" inside the tutorial object; the
// caller adds the comma before it and the closing braces.
const char* const kLooks = R"("markColor": "#FFFFFF", "handSize": 1.3, "handColor": "#FFFFFF")";

TEST(TutorialDesignTest, ReadsTheStepsInOrder) {
    TutorialDesign d;
    std::string error;
    const Json doc = Parse(std::string(R"({"tutorial": {"masks": [[[3, 2], [3, 3]], [[2, 3]]], )") + kLooks + "}}");
    ASSERT_TRUE(TutorialDesign::fromJson(doc, Board5x5(), d, error)) << error;
    ASSERT_TRUE(d.enabled());
    ASSERT_EQ(d.masks.size(), 2u);
    EXPECT_EQ(d.masks[0], (std::vector<Dice::Index>{{3, 2}, {3, 3}}));
    EXPECT_EQ(d.masks[1], (std::vector<Dice::Index>{{2, 3}}));
}

// A missing key and an explicit null both count as success, with the tutorial left disabled.
TEST(TutorialDesignTest, ADesignWithoutItHasNoTutorial) {
    for (const char* text : {R"({})", R"({"tutorial": null})"}) {
        TutorialDesign d;
        std::string error;
        EXPECT_TRUE(TutorialDesign::fromJson(Parse(text), Board5x5(), d, error)) << text << ": " << error;
        EXPECT_FALSE(d.enabled()) << text;
    }
}

TEST(TutorialDesignTest, FaultyStepsAreRefusedNamingTheKey) {
    struct Case {
        const char* masks;
        const char* key;
    };
    // Keys count from zero, first the step and then the cell: "tutorial.masks.1.0" is the first
    // cell of the second step. An empty list is reported at the level where it is empty.
    const Case cases[] = {
        {R"([])", "tutorial.masks"},
        {R"([[]])", "tutorial.masks.0"},
        {R"([[[0, 0]], [[5, 0]]])", "tutorial.masks.1.0"},  // off the board
        {R"([[[0, -1]]])", "tutorial.masks.0.0"},
        {R"([[[0, 1.5]]])", "tutorial.masks.0.0"},
        {R"([[[0]]])", "tutorial.masks.0.0"},
        {R"([[2, 3]])", "tutorial.masks.0.0"},  // a cell where a step was expected
    };
    for (const Case& c : cases) {
        TutorialDesign d;
        std::string error;
        // The looks are the same as in the accepted design above, which leaves the masks as the
        // reason for the refusal.
        const Json doc = Parse(std::string(R"({"tutorial": {"masks": )") + c.masks + ", " + kLooks + "}}");
        EXPECT_FALSE(TutorialDesign::fromJson(doc, Board5x5(), d, error)) << c.masks;
        // The quotes are part of the search, so an error naming "tutorial.masks.0" does not pass
        // for the shorter "tutorial.masks".
        EXPECT_NE(error.find(std::string("\"") + c.key + "\""), std::string::npos) << c.masks << ": " << error;
    }
}

TEST(TutorialDesignTest, TheShippedStepsFitTheShippedBoard) {
    Scenes::GameDesign design;
    std::string error;
    ASSERT_TRUE(Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), Json::object(), design, error)) << error;
    EXPECT_TRUE(design.tutorial.enabled());
    // The third step is the turning one: a double group turned a quarter fills a column.
    ASSERT_GE(design.tutorial.masks.size(), 3u);
    // Index 2 is the step at which the hand waits for a turn, so its shape must be one that a
    // turned pair can fill. Cell order counts too: rows 2 then 3 pass, rows 3 then 2 fail.
    const auto& turned = design.tutorial.masks[2];
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_EQ(turned[0].col, turned[1].col);
    EXPECT_EQ(turned[0].row + 1, turned[1].row);
}

}  // namespace
