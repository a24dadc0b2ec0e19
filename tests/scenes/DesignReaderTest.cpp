// The design data's reading: broken text refused with its line and column, paths set and merged.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Scenes/DesignFiles.h"
#include "Scenes/DesignReader.h"
#include "Scenes/GameDesign.h"

namespace {

using Json = nlohmann::json;
using Scenes::DesignReader;

TEST(DesignReader, RefusesBrokenTextWithItsLineAndColumn) {
    struct Case {
        std::string text;
        const char* reason;  // the whole start of the message
    };
    // Columns count from 1: in the first text's second line the space is column 1 and the brace
    // column 7. Input that ends early is reported at its last character, or at column 1 when
    // empty. The bracket text is well formed, so its depth of 100 against the limit of 64 is the
    // only ground for refusal.
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": }", "line 2, column 7: unexpected '}'"},
        {"{\"a\" 1}", "line 1, column 6: unexpected number literal; expected ':'"},
        {"[1, 2", "line 1, column 6: unexpected end of input"},
        {"{\"a\": \"unterminated}", "line 1, column 21: invalid string: missing closing quote"},
        {"{}\n\n  {}", "line 3, column 3: unexpected '{'; expected end of input"},
        {"", "line 1, column 1: unexpected end of input"},
        {"\"\\q\"", "line 1, column 3: invalid string: forbidden character after backslash"},
        {"{\"a\": 1e999}", "number overflow parsing '1e999'"},
        {std::string(100, '[') + std::string(100, ']'), "nesting deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // The number 5 is a marker: if a failed parse wrote anything to the document, the last
        // check in the loop would see it.
        Json doc = 5;
        std::string error;
        EXPECT_FALSE(DesignReader::parse(c.text, doc, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test and the rest of the message is free.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.text << " gave: " << error;
        EXPECT_EQ(doc, 5) << "a refused text leaves the document as it was";
    }
}

TEST(DesignReader, SetPathMakesObjectsButNeverGoesThroughAValue) {
    Json doc = Json::object();
    EXPECT_TRUE(DesignReader::setPath(doc, "board.cols", 7));
    EXPECT_EQ(doc, Json::parse(R"({"board": {"cols": 7}})"));
    // "board.cols.x" would have to pass through the number 7; the other paths have an empty part.
    // "fresh..x" also checks that no half-made "fresh" object stays behind when a later part is
    // refused.
    for (const char* refused : {"board.cols.x", "board..x", "fresh..x", "", "board.", ".board"}) {
        EXPECT_FALSE(DesignReader::setPath(doc, refused, 1)) << refused;
        EXPECT_EQ(doc, Json::parse(R"({"board": {"cols": 7}})")) << refused << " changed the document";
    }
}

TEST(DesignReader, LaterFilesAndOverridesWinLeafByLeaf) {
    // Objects merge member by member; an array is replaced whole; a null takes a member away.
    const Scenes::DesignFile files[] = {
        {"a.json", R"({"board": {"rows": 5, "cols": 5}, "dice": {"colors": ["#000000", "#111111"]}, "x": 1})"},
        {"b.json", R"({"board": {"cols": 7}, "dice": {"colors": ["#222222"]}, "x": null})"},
    };
    Json merged;
    std::string error;
    // Files apply in array order, so b.json lands on a.json: cols goes from 5 to 7, rows stays 5,
    // and the two colours give way to one.
    ASSERT_TRUE(Scenes::GameDesign::mergeFiles(files, merged, error)) << error;
    EXPECT_EQ(merged, Json::parse(R"({"board": {"rows": 5, "cols": 7}, "dice": {"colors": ["#222222"]}})"));

    DesignReader reader(merged, DesignReader::Missing::IS_A_FAULT);
    Engine::Color first, second;
    // A number in a path picks an array element. The good read is checked before the bad one
    // because the error is kept in the reader.
    reader.color("dice.colors.0", first);
    EXPECT_TRUE(reader.ok()) << reader.error();
    EXPECT_EQ(first, Engine::Color::fromHex(0x222222));
    // Index 1 existed only in a.json's array, so its absence proves that the array was replaced
    // and not merged by position.
    reader.color("dice.colors.1", second);
    EXPECT_EQ(reader.error(), "design data: \"dice.colors.1\" is missing");
}

TEST(DesignReader, AFileThatIsNotAnObjectIsNamed) {
    // The text is valid JSON, so it passes parsing and is refused for its top-level type alone.
    const Scenes::DesignFile files[] = {{"list.json", "[1, 2]"}};
    Json merged;
    std::string error;
    EXPECT_FALSE(Scenes::GameDesign::mergeFiles(files, merged, error));
    EXPECT_EQ(error, "design file list.json is not a JSON object");
}

}  // namespace
