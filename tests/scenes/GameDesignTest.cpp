// The design data: the embedded files read whole, defaults where the game has them, clear refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Scenes/DesignFiles.h"
#include "Scenes/DesignReader.h"
#include "Scenes/GameDesign.h"

namespace {

using Scenes::GameDesign;
using Json = nlohmann::json;
using Scenes::DesignReader;

// Covers how the design data becomes a GameDesign, by way of fromFiles (files plus overrides) or
// fromJson (one merged document). Merged supplies the embedded files as one document, which the
// tests then cut down or spoil before parsing. Successful reads are compared with known values or
// with a second read, and refusals by the text left in the error string.
Json Merged() {
    Json merged;
    std::string error;
    EXPECT_TRUE(GameDesign::mergeFiles(Scenes::embeddedDesignFiles(), merged, error)) << error;
    return merged;
}

TEST(GameDesign, EmbeddedFilesGiveTheGamesLayout) {
    GameDesign design;
    std::string error;
    ASSERT_TRUE(GameDesign::fromFiles(Scenes::embeddedDesignFiles(), Json::object(), design, error)) << error;
    EXPECT_EQ(design.board.rows, 5);
    EXPECT_EQ(design.board.cols, 5);
    EXPECT_FLOAT_EQ(design.spawn.spawnTime, 0.3f);
    EXPECT_FLOAT_EQ(design.layout.orthographicSize, 8.0f);
    // Row 0 is the top row, column 0 the left column; the board is centred on its centre.
    const Engine::Vector3 topLeft = design.board.cellPosition(0, 0);
    // Cell (4, 4) is the last one of the 5 by 5 board, so the midpoint between it and cell (0, 0)
    // must be the board's centre on both axes.
    const Engine::Vector3 bottomRight = design.board.cellPosition(4, 4);
    EXPECT_LT(topLeft.x, bottomRight.x);
    EXPECT_GT(topLeft.y, bottomRight.y);
    EXPECT_FLOAT_EQ((topLeft.x + bottomRight.x) / 2, design.board.centre.x);
    EXPECT_FLOAT_EQ((topLeft.y + bottomRight.y) / 2, design.board.centre.y);
    EXPECT_FLOAT_EQ(design.board.cellPosition(0, 1).x - topLeft.x, design.board.cellPitch);
    // The two dice of a double group lie one cell pitch apart at scale 1 (dragged).
    EXPECT_FLOAT_EQ(design.spawn.secondChildPosition.x - design.spawn.firstChildPosition.x, design.board.cellPitch);
}

TEST(GameDesign, ValuesWithDefaultsMayBeLeftOut) {
    // Takes the complete document and removes just the two keys, so a failure to parse can come
    // only from their absence.
    Json doc = Merged();
    doc["board"].erase("rows");
    doc["board"].erase("cols");
    GameDesign design;
    std::string error;
    ASSERT_TRUE(GameDesign::fromJson(doc, design, error)) << error;
    EXPECT_EQ(design.board.rows, 5);
    EXPECT_EQ(design.board.cols, 5);
}

// The roles past the first four may be left out, and then keep the values the shipped files give them.
TEST(GameDesign, ColourRolesLeftOutKeepTheShippedValuesAndMayHaveAnOpacity) {
    // Parses a document and hands back its colours alone; a refusal is reported with its reason,
    // and the test goes on with whatever the design then holds.
    auto read = [](const Json& doc) {
        GameDesign design;
        std::string error;
        EXPECT_TRUE(GameDesign::fromJson(doc, design, error)) << error;
        return design.interfaceColors;
    };
    const Scenes::InterfaceColors shipped = read(Merged());
    Json bare = Merged();
    // The loop header has no increment because erase already returns the iterator after the
    // removed key; stepping again would skip a role.
    for (auto it = bare["interface"].begin(); it != bare["interface"].end();) {
        const bool required =
            it.key() == "action" || it.key() == "alternative" || it.key() == "highlight" || it.key() == "progress";
        it = required ? std::next(it) : bare["interface"].erase(it);
    }
    // Proves that the four required roles were present and everything else went; otherwise the
    // comparison below could pass on values still read from the file.
    ASSERT_EQ(bare["interface"].size(), 4u);
    const Scenes::InterfaceColors fallback = read(bare);
    // Pointers to members let one loop compare the same role in both results, and the index in the
    // message tells which entry differs.
    const Engine::Color Scenes::InterfaceColors::*roles[] = {
        &Scenes::InterfaceColors::text,         &Scenes::InterfaceColors::textRim,
        &Scenes::InterfaceColors::ink,          &Scenes::InterfaceColors::card,
        &Scenes::InterfaceColors::sheet,        &Scenes::InterfaceColors::quiet,
        &Scenes::InterfaceColors::dim,          &Scenes::InterfaceColors::art,
        &Scenes::InterfaceColors::idleArt,      &Scenes::InterfaceColors::ringIcon,
        &Scenes::InterfaceColors::arrow,        &Scenes::InterfaceColors::titleCaption,
        &Scenes::InterfaceColors::caption,      &Scenes::InterfaceColors::hudCaption,
        &Scenes::InterfaceColors::toastText,    &Scenes::InterfaceColors::menuToast,
        &Scenes::InterfaceColors::answerToast,  &Scenes::InterfaceColors::messageBand,
        &Scenes::InterfaceColors::loadingTrack, &Scenes::InterfaceColors::loadingFill,
        &Scenes::InterfaceColors::flash,
    };
    for (size_t i = 0; i < std::size(roles); ++i) EXPECT_EQ(fallback.*roles[i], shipped.*roles[i]) << "role " << i;

    Json tinted = Merged();
    // A role may be a pair of colour and opacity: "#102030" with 0.25 must read as the colour
    // 0x102030 with alpha 0.25.
    tinted["interface"]["dim"] = Json::array({"#102030", 0.25});
    EXPECT_EQ(read(tinted).dim, Engine::Color::fromHex(0x102030, 0.25f));
}

TEST(GameDesign, OverridesChangeTheBoard) {
    Json overrides = Json::object();
    // The dotted path builds the nested key inside an empty object, so the overrides hold nothing
    // but board.cols.
    ASSERT_TRUE(DesignReader::setPath(overrides, "board.cols", 7));
    GameDesign design;
    std::string error;
    ASSERT_TRUE(GameDesign::fromFiles(Scenes::embeddedDesignFiles(), overrides, design, error)) << error;
    EXPECT_EQ(design.board.cols, 7);
    // The row count staying at 5 shows that an override is merged into the board section key by
    // key and does not replace it.
    EXPECT_EQ(design.board.rows, 5);
}

TEST(GameDesign, RefusesBadValuesNamingTheKey) {
    struct Case {
        const char* path;
        Json value;
        const char* reason;
    };
    // Each value fails in its own way: 0 is under the minimum of 1, 2.5 has a fraction, "#12345"
    // is a digit short, the empty array has no element 0, and the last two pairs have an opacity
    // of 1.5 or none at all.
    const Case cases[] = {
        {"board.rows", Json(0), "\"board.rows\" must lie between 1 and 32"},
        {"board.cols", Json(2.5), "\"board.cols\" must be a whole number"},
        {"board.cellPitch", Json(-1), "\"board.cellPitch\" must be greater than 0"},
        {"board.activeHintColor", Json("#12345"), "\"board.activeHintColor\" must be a colour"},
        {"spawn.currentDicePosition", Json("here"), "\"spawn.currentDicePosition\" must be an array of 2 or 3 numbers"},
        {"dice.moveSpeed", Json(true), "\"dice.moveSpeed\" must be a number"},
        {"camera.screen", Json::array(), "\"camera.screen.0\" is missing"},
        {"interface.ink", Json(7), "\"interface.ink\" must be a colour"},
        {"interface.dim", Json::array({"#000000", 1.5}), "\"interface.dim\" must be a colour"},
        {"interface.card", Json::array({"#F7F4FF"}), "\"interface.card\" must be a colour"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one bad value cannot cause the refusal expected of the
        // next.
        Json doc = Merged();
        ASSERT_TRUE(DesignReader::setPath(doc, c.path, c.value));
        GameDesign design;
        std::string error;
        EXPECT_FALSE(GameDesign::fromJson(doc, design, error)) << c.path;
        // Searches within the message, so wording around the reason may change without breaking
        // the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << " gave: " << error;
    }
}

TEST(GameDesign, RefusesABrokenFileNamingIt) {
    const Scenes::DesignFile files[] = {{"good.json", R"({"a": 1})"}, {"bad.json", "{\n\"a\": }"}};
    GameDesign design;
    std::string error;
    EXPECT_FALSE(GameDesign::fromFiles(files, Json::object(), design, error));
    // rfind with position 0 matches at the start only, so the message must begin with the file and
    // place.
    EXPECT_EQ(error.rfind("design file bad.json, line 2, column 6: unexpected '}'", 0), 0u) << error;
}

}  // namespace
