// The game's own scene drawn offscreen: a known position (a 1, a 6 and a 7 in three corners, a die dragged
// over the middle cell with its drop hint) checked at a few pixels, at 9:16, at the narrowest portrait
// aspect and in a landscape window; and `pipfold --screenshot` writing a PNG.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Camera.h"
#include "Frontends/Sdl/CommandLine.h"
#include "PixelCheck.h"
#include "Render/SceneView.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/GameDesign.h"
#include "Sim/Screenshot.h"

namespace {

using RenderTest::Rgb;
using Sim::Picture;

const std::string kKnownPosition = std::string(PIPFOLD_TEST_DIR) + "/known-position.scn";

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), nlohmann::json::object(), design, error))
            << error;
    }

    // Renders the known position at `width` × `height`.
    void shoot(int width, int height) {
        Sim::ScreenshotRequest request;
        request.width = width;
        request.height = height;
        request.scenario = kKnownPosition;
        std::ostringstream out, err;
        std::string error;
        ASSERT_EQ(Sim::RenderScreenshot(request, picture, out, err, error), 0) << error << "\n" << err.str();
        ASSERT_EQ(picture.width, width);
        ASSERT_EQ(picture.height, height);
        // Where the camera shows the world: the scene part of the frame, the fit rule for narrow screens.
        scene = Render::sceneRect(width, height);
        Engine::Camera camera;
        camera.setScreenSize(scene.width, scene.height);
        camera.setPosition(design.layout.cameraPosition);
        camera.setOrthographicSize(design.layout.orthographicSize + (camera.aspect() < 0.51f ? 1.4f : 0.0f));
        projection = Render::Projection::of(camera, scene);
    }

    Rgb at(Engine::Vector2 world) const {
        const Engine::Vector2 p = projection.toPixels(world);
        return Rgb::of(picture.rgbAt(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    Engine::Vector2 cell(int row, int col, float dx = 0.0f, float dy = 0.0f) const {
        const Engine::Vector3 c = design.board.cellPosition(row, col);
        return {c.x + dx, c.y + dy};
    }
    int countNear(Rgb colour, int tolerance) const {
        int n = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) n += near(Rgb::of(picture.rgbAt(x, y)), colour, tolerance) ? 1 : 0;
        return n;
    }

    Scenes::GameDesign design;
    Picture picture;
    Render::PixelRect scene;
    Render::Projection projection;
};

TEST_F(Screenshot, TheKnownPositionAtNineBySixteen) {
    shoot(540, 960);
    const Rgb emptyCell = Rgb::of(design.board.inactiveHintColor);
    const float side = design.dice.size;
    const float face = side * 0.035f;  // a die's face sits a little above its middle (the lip below it)
    const float pip = side * 0.25f;

    EXPECT_TRUE(near(at(cell(1, 1)), emptyCell, 3)) << at(cell(1, 1)).text();
    EXPECT_TRUE(near(at(cell(3, 3)), emptyCell, 3));
    // The 1: its one pip, and the die's colour where other faces have pips.
    EXPECT_TRUE(whitish(at(cell(0, 0, 0.0f, face)))) << at(cell(0, 0, 0.0f, face)).text();
    EXPECT_TRUE(near(at(cell(0, 0, -pip, face)), Rgb::of(design.dice.colors[0]), 40))
        << at(cell(0, 0, -pip, face)).text();
    // The 6: two columns of three pips.
    for (float dy : {-pip, 0.0f, pip}) {
        EXPECT_TRUE(whitish(at(cell(0, 4, -pip, face + dy))));
        EXPECT_TRUE(whitish(at(cell(0, 4, pip, face + dy))));
        EXPECT_FALSE(whitish(at(cell(0, 4, 0.0f, face + dy))));
    }
    EXPECT_TRUE(near(at(cell(0, 4, 0.0f, face)), Rgb::of(design.dice.colors[5]), 40));
    // The 7: a star on gold (it may be pulsing, so only the middle and a corner of its face are checked).
    EXPECT_TRUE(whitish(at(cell(4, 0, 0.0f, face))));
    EXPECT_TRUE(near(at(cell(4, 0, -side * 0.38f, -side * 0.3f)), Rgb::of(design.dice.colors[6]), 60))
        << at(cell(4, 0, -side * 0.38f, -side * 0.3f)).text();
    // The dragged 3 hangs low over the middle cell; the cell shows the drop hint above it.
    EXPECT_TRUE(near(at(cell(2, 2, 0.0f, side * 0.44f)), Rgb::of(design.board.activeHintColor), 12))
        << at(cell(2, 2, 0.0f, side * 0.44f)).text();
    EXPECT_GT(countNear(Rgb::of(design.board.activeHintColor), 10), 500);
    // The background's gradient behind everything, at the top-left corner.
    EXPECT_TRUE(near(Rgb::of(picture.rgbAt(2, 2)), Rgb::of(design.layout.backgroundTop), 6));
}

TEST_F(Screenshot, TheNarrowestPortraitKeepsTheBoardWhole) {
    shoot(432, 960);  // aspect 0.45: the camera fit rule widens the view
    const Rgb emptyCell = Rgb::of(design.board.inactiveHintColor);
    EXPECT_TRUE(near(at(cell(2, 0)), emptyCell, 3)) << at(cell(2, 0)).text();
    EXPECT_TRUE(near(at(cell(2, 4)), emptyCell, 3));
    // The board's outer cells lie well inside the frame, with margin to the edges.
    EXPECT_GT(projection.toPixels(cell(2, 0, -design.board.cellSize * 0.5f)).x, 10.0f);
    EXPECT_LT(projection.toPixels(cell(2, 4, design.board.cellSize * 0.5f)).x, 422.0f);
}

TEST_F(Screenshot, ALandscapeWindowIsLetterboxedAroundTheWholeLayout) {
    shoot(960, 540);
    ASSERT_EQ(scene.width, 405);
    const Rgb emptyCell = Rgb::of(design.board.inactiveHintColor);
    EXPECT_TRUE(near(at(cell(2, 0)), emptyCell, 3)) << at(cell(2, 0)).text();
    EXPECT_TRUE(near(at(cell(2, 4)), emptyCell, 3));
    // The middle cell is at the middle of the window.
    EXPECT_NEAR(projection.toPixels(cell(2, 2)).x, 480.0f, 1.0f);
    // Outside the scene there is nothing but the background.
    for (int y : {20, 270, 520}) {
        EXPECT_FALSE(near(Rgb::of(picture.rgbAt(100, y)), emptyCell, 3));
        EXPECT_FALSE(near(Rgb::of(picture.rgbAt(860, y)), emptyCell, 3));
    }
}

TEST(ScreenshotCommand, WritesAPngOfTheRequestedSize) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pipfold-screenshot-test.png";
    std::filesystem::remove(file);
    Frontends::Sdl::CommandLine commandLine;
    commandLine.mode = Frontends::Sdl::CommandLine::Mode::SCREENSHOT;
    commandLine.screenshot = file.string();
    commandLine.width = 270;
    commandLine.height = 480;
    std::ostringstream out, err;
    ASSERT_EQ(Sim::RunScreenshot(commandLine, out, err), 0) << err.str();
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    stbi_image_free(data);
    std::filesystem::remove(file);
}

TEST(ScreenshotCommand, AFailingScenarioWritesNoPicture) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pipfold-screenshot-fail";
    std::filesystem::create_directories(dir);
    const std::filesystem::path scenario = dir / "fails.scn", png = dir / "never.png";
    {
        std::ofstream s(scenario);
        s << "start\nexpect score == 99999\n";
    }
    std::filesystem::remove(png);
    Frontends::Sdl::CommandLine commandLine;
    commandLine.mode = Frontends::Sdl::CommandLine::Mode::SCREENSHOT;
    commandLine.screenshot = png.string();
    commandLine.scenario = scenario.string();
    std::ostringstream out, err;
    EXPECT_EQ(Sim::RunScreenshot(commandLine, out, err), 1);
    EXPECT_NE(err.str().find("fails.scn:2"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(png));
    std::filesystem::remove_all(dir);
}

}  // namespace
