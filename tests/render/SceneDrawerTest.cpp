// What the scene walk lists: letterboxing, drawing order, opacity, hidden nodes, the unchanged-frame hash,
// and text set on tabular figures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Render/Font.h"
#include "Render/SceneDrawer.h"
#include "Render/SceneView.h"

namespace {

using Engine::Color;
using Render::DrawList;
using Render::PixelRect;

struct RectCase {
    int width, height;
    PixelRect expected;
};

TEST(SceneRect, PortraitFillsTheFrameOthersAreLetterboxed) {
    const RectCase cases[] = {
        {540, 960, {0, 0, 540, 960}},     // 9:16
        {450, 1000, {0, 0, 450, 1000}},   // exactly the narrowest
        {750, 1000, {0, 0, 750, 1000}},   // exactly the widest
        {1200, 800, {300, 0, 600, 800}},  // landscape: bars at the sides
        {400, 1000, {0, 55, 400, 889}},   // narrower than 0.45: bars above and below
        {0, 0, {0, 0, 1, 1}},             // a frame without pixels still gets a pixel
    };
    for (const RectCase& c : cases) {
        const PixelRect r = Render::sceneRect(c.width, c.height);
        EXPECT_EQ(r, c.expected) << c.width << "x" << c.height << " gave " << r.x << "," << r.y << " " << r.width << "x"
                                 << r.height;
    }
}

class SceneDrawerTest : public ::testing::Test {
protected:
    SceneDrawerTest() {
        app.camera().setScreenSize(540, 960);
        app.camera().setOrthographicSize(8.0f);
        app.camera().setPosition({0.0f, 0.0f, -10.0f});
        drawer.setBackground(Color::fromHex(0x000000), Color::fromHex(0x000000));
    }

    Engine::Sprite& square(const char* name, Engine::Vector3 at, Color tint, Engine::NodeRef parent = {}) {
        Engine::Node& node = app.createNode(name, parent);
        node.setPosition(at);
        return node.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{1.0f, 1.0f}, tint);
    }

    // The tints of the frame's scene shapes in drawing order.
    std::vector<Color> drawnTints() {
        drawer.build(app, 540, 960, {0, 0, 540, 960}, list);
        std::vector<Color> tints;
        for (std::size_t i = list.sceneStart; i < list.shapes.size(); ++i) tints.push_back(list.shapes[i].top);
        return tints;
    }

    Engine::Application app;
    Render::SceneDrawer drawer{nullptr};
    DrawList list;
};

const Color kRed = Color::fromHex(0xFF0000), kGreen = Color::fromHex(0x00FF00), kBlue = Color::fromHex(0x0000FF);

TEST_F(SceneDrawerTest, FarBeforeNearThenSortingOrderThenCanvas) {
    Engine::Node& canvas = app.createNode("Canvas");
    canvas.addComponent<Engine::Canvas>(0);
    square("Overlay", {0, 0, -50}, kBlue, canvas.ref());  // on the canvas: after the world whatever its z
    square("Near", {0, 0, -2}, kGreen);
    square("Far", {0, 0, 1}, kRed);
    Engine::Sprite& top = square("SameDepthOnTop", {0, 0, 1}, kBlue);
    top.setSortingOrder(5);
    square("SameDepth", {0, 0, 1}, kGreen);
    EXPECT_EQ(drawnTints(), (std::vector<Color>{kRed, kGreen, kBlue, kGreen, kBlue}));
}

TEST_F(SceneDrawerTest, HiddenNodesAndGroupOpacity) {
    Engine::Node& group = app.createNode("Group");
    auto& fade = group.addComponent<Engine::CanvasGroup>(0.5f);
    square("Half", {0, 0, 0}, kRed, group.ref());
    Engine::Sprite& off = square("Disabled", {1, 0, 0}, kGreen);
    off.setEnabled(false);
    Engine::Node& parent = app.createNode("InactiveParent");
    square("UnderInactive", {2, 0, 0}, kBlue, parent.ref());
    parent.setActive(false);
    std::vector<Color> tints = drawnTints();
    ASSERT_EQ(tints.size(), 1u);
    EXPECT_FLOAT_EQ(tints[0].a, 0.5f);
    fade.setAlpha(0.0f);
    EXPECT_TRUE(drawnTints().empty());
}

TEST_F(SceneDrawerTest, TheHashTellsAChangedPictureFromAnUnchangedOne) {
    Engine::Sprite& s = square("Die", {0, 0, 0}, kRed);
    drawer.build(app, 540, 960, {0, 0, 540, 960}, list);
    const auto first = list.hash();
    drawer.build(app, 540, 960, {0, 0, 540, 960}, list);
    EXPECT_EQ(list.hash(), first);
    s.node().setLocalScale(1.01f);
    drawer.build(app, 540, 960, {0, 0, 540, 960}, list);
    const auto scaled = list.hash();
    EXPECT_NE(scaled, first);
    s.setTint(kGreen);
    drawer.build(app, 540, 960, {0, 0, 540, 960}, list);
    EXPECT_NE(list.hash(), scaled);
}

TEST_F(SceneDrawerTest, WorldUnitsMapThroughTheCameraCanvasIgnoresItsPosition) {
    app.camera().setPosition({1.0f, 0.0f, -10.0f});
    square("World", {1.0f, 2.0f, 0.0f}, kRed);
    Engine::Node& canvas = app.createNode("Canvas");
    canvas.addComponent<Engine::Canvas>(0);
    square("Ui", {1.0f, 2.0f, 0.0f}, kBlue, canvas.ref());
    drawer.build(app, 540, 960, {0, 0, 540, 960}, list);
    ASSERT_EQ(list.shapes.size() - list.sceneStart, 2u);
    // 960 pixels show 16 units: 60 pixels a unit; the camera looks at x = 1.
    const auto& world = list.shapes[list.sceneStart];
    EXPECT_FLOAT_EQ(world.centre.x, 270.0f);
    EXPECT_FLOAT_EQ(world.centre.y, 480.0f - 120.0f);
    EXPECT_FLOAT_EQ(world.half.x, 30.0f);
    const auto& ui = list.shapes[list.sceneStart + 1];
    EXPECT_FLOAT_EQ(ui.centre.x, 330.0f);
}

TEST(Font, DigitsShareOneAdvanceAndTextIsPlacedByAlignment) {
    Render::Font font;
    std::string error;
    ASSERT_TRUE(font.loadFile(PIPFOLD_TEST_FONT, error)) << error;
    EXPECT_FLOAT_EQ(font.measure("1111"), font.measure("8888"));
    EXPECT_FLOAT_EQ(font.measure("1234"), font.measure("0000"));
    EXPECT_GT(font.measure("WW"), font.measure("ii"));

    std::vector<Render::PlacedGlyph> glyphs;
    const float width = font.layout("SCORE", 0.5f, glyphs);
    ASSERT_EQ(glyphs.size(), 5u);
    // Centred on 0: the first glyph starts left of 0 and the last ends right of it, about equally.
    EXPECT_NEAR(glyphs.front().min.x + glyphs.back().max.x, 0.0f, 0.2f);
    EXPECT_GT(width, 2.0f);
    // Capitals are one unit tall (the glyph's box also holds the distance field's margin).
    const float margin = 2.0f * Render::Font::kPadding / Render::Font::kCapPixels;
    EXPECT_NEAR(glyphs.front().max.y - glyphs.front().min.y - margin, 1.0f, 0.1f);
    font.layout("A\nB", 0.0f, glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_NEAR(glyphs[0].min.y - glyphs[1].min.y, font.lineHeight(), 0.1f);
    // Spaces take room and draw nothing; unknown and malformed bytes draw a stand-in, never crash.
    font.layout(" \xff\xfe", 0.0f, glyphs);
    EXPECT_EQ(glyphs.size(), 2u);
}

TEST(Font, ALoadedFontStartsFromAClearAtlas) {
    Render::Font font;
    std::string error;
    ASSERT_TRUE(font.loadFile(PIPFOLD_TEST_FONT, error)) << error;
    const std::size_t size = static_cast<std::size_t>(Render::Font::kAtlasSize);
    const auto inked = [&] {
        std::size_t count = 0;
        for (std::size_t i = 0; i < size * size; ++i) count += font.atlasPixels()[i] != 0;
        return count;
    };
    EXPECT_EQ(inked(), 0u);
    // Three rows of shelves, so the clearing has more than the first shelf to reach.
    font.rasteriseAhead("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz");
    ASSERT_GT(font.dirtyLastRow(), 2 * Render::Font::kCapPixels);
    EXPECT_GT(inked(), 0u);

    ASSERT_TRUE(font.loadFile(PIPFOLD_TEST_FONT, error)) << error;
    EXPECT_EQ(inked(), 0u);
    EXPECT_EQ(font.glyphCount(), 0);
    EXPECT_EQ(font.dirtyFirstRow(), 0);
    EXPECT_EQ(font.dirtyLastRow(), Render::Font::kAtlasSize);
}

// The glyphs drawn ahead on several threads, finishing in any order, pack into the same atlas and lay
// out the same text as glyphs drawn one by one.
TEST(Font, GlyphsDrawnAheadInParallelPackAsDrawnOneByOne) {
    const std::string text = "The 0123456789 GAME OVER! xyz:?.,'-";
    std::string error;
    Render::Font serial, parallel;
    ASSERT_TRUE(serial.loadFile(PIPFOLD_TEST_FONT, error)) << error;
    ASSERT_TRUE(parallel.loadFile(PIPFOLD_TEST_FONT, error)) << error;
    serial.rasteriseAhead(text);
    // Last glyph first, on three threads at once.
    parallel.rasteriseAhead(text, [](std::size_t count, const std::function<void(std::size_t)>& draw) {
        std::vector<std::thread> threads;
        for (std::size_t k = 0; k < 3; ++k)
            threads.emplace_back([&, k] {
                for (std::size_t i = count - 1 - k; i < count; i -= 3) draw(i);
            });
        for (std::thread& t : threads) t.join();
    });
    ASSERT_EQ(parallel.glyphCount(), serial.glyphCount());
    ASSERT_EQ(parallel.usedRows(), serial.usedRows());
    EXPECT_EQ(std::memcmp(parallel.atlasPixels(), serial.atlasPixels(),
                          static_cast<std::size_t>(serial.usedRows()) * Render::Font::kAtlasSize),
              0);
    std::vector<Render::PlacedGlyph> a, b;
    EXPECT_FLOAT_EQ(parallel.layout(text, 0.5f, a), serial.layout(text, 0.5f, b));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].uv0.x, b[i].uv0.x) << i;
        EXPECT_EQ(a[i].uv0.y, b[i].uv0.y) << i;
        EXPECT_EQ(a[i].min.x, b[i].min.x) << i;
    }
}

}  // namespace
