// Reading the design a run plays: the built-in data, a designer's folder over it, single values over both.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Session/DesignData.h"
#include "tests/save/TempFolder.h"

namespace {

// One reading of the design. A null errorPart means the reading must succeed and both numbers are
// compared; otherwise the numbers are ignored and their rows hold 0.
struct DesignCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> folder;  // file name, text; none: no folder
    nlohmann::json overrides;
    float orthographicSize;  // what the design reads, when it can be read
    int screenWidth;
    const char* errorPart;  // a piece of the reason, when it cannot
};

TEST(DesignData, TheFolderLiesOverTheBuiltInDataAndSingleValuesOverBoth) {
    // In the row where later files win, b.json is written first yet beats a.json, so the order is
    // that of the names, not of writing. Its size of 11 replaces 9, while the width of 720 from
    // a.json stays: the data is merged value by value, and a file changes just what it mentions.
    // The same holds for single values, where 10 replaces 9 and 720 remains.
    const DesignCase cases[] = {
        {"built-in only", {}, nlohmann::json::object(), 8.0f, 1080, nullptr},
        {"single values", {}, {{"camera", {{"orthographicSize", 9.5}}}}, 9.5f, 1080, nullptr},
        {"a folder",
         {{"a.json", R"({"camera": {"orthographicSize": 9}})"}},
         nlohmann::json::object(),
         9.0f,
         1080,
         nullptr},
        {"later files win",
         {{"b.json", R"({"camera": {"orthographicSize": 11}})"},
          {"a.json", R"({"camera": {"orthographicSize": 9, "screen": [720, 1280]}})"}},
         nlohmann::json::object(),
         11.0f,
         720,
         nullptr},
        {"single values over the folder",
         {{"a.json", R"({"camera": {"orthographicSize": 9, "screen": [720, 1280]}})"}},
         {{"camera", {{"orthographicSize", 10}}}},
         10.0f,
         720,
         nullptr},
        {"a folder with no design file",
         {{"notes.txt", "none"}},
         nlohmann::json::object(),
         0.0f,
         0,
         "holds no .json file"},
        {"a broken file", {{"a.json", "{"}}, nlohmann::json::object(), 0.0f, 0, "a.json"},
        {"an unusable value",
         {{"a.json", R"({"camera": {"orthographicSize": -1}})"}},
         nlohmann::json::object(),
         0.0f,
         0,
         "the design data is not usable: "},
    };
    for (const DesignCase& c : cases) {
        // A new folder for each row keeps one row's files out of the next row's reading.
        SaveTest::TempFolder folder;
        Session::DesignSource source;
        // Without files the source's folder is left as it was made, which is how the rows on
        // built-in data ask for no folder at all.
        if (!c.folder.empty()) source.folder = folder.str();
        for (const auto& [file, text] : c.folder) SaveTest::writeFile(folder.path() / file, text);
        source.overrides = c.overrides;
        Scenes::GameDesign design;
        std::string error;
        const bool read = Session::ReadGameDesign(source, design, error);
        // A piece of the reason is enough here: the broken file, for one, need only be named.
        if (c.errorPart) {
            EXPECT_FALSE(read) << c.name;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
            continue;
        }
        ASSERT_TRUE(read) << c.name << ": " << error;
        EXPECT_FLOAT_EQ(design.layout.orthographicSize, c.orthographicSize) << c.name;
        EXPECT_EQ(design.layout.screenWidth, c.screenWidth) << c.name;
    }
}

TEST(DesignData, AMissingFolderIsNamed) {
    Session::DesignSource source;
    // This path is fixed, so the whole message can be compared, path included.
    source.folder = "/nonexistent/pipfold-design";
    Scenes::GameDesign design;
    std::string error;
    EXPECT_FALSE(Session::ReadGameDesign(source, design, error));
    EXPECT_EQ(error, "the design folder /nonexistent/pipfold-design does not exist");
}

}  // namespace
