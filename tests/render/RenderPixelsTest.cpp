// The GLES2 backend draws what the list says: each shape kind, a die's pips, a line, text, the letterbox.
// Renders a small scene of our own offscreen and looks at a few pixels that would be wrong if drawing broke.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/LineRenderer.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Frontends/Sdl/GlWindow.h"
#include "PixelCheck.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using RenderTest::Rgb;

constexpr std::uint32_t kBackground = 0x101820;

class RenderPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    void open(int width, int height) {
        std::string error;
        ASSERT_TRUE(window.open("test", width, height, false, error)) << error;
        ASSERT_TRUE(renderer.init(Frontends::Sdl::GlWindow::loader(), PIPFOLD_TEST_FONT, error)) << error;
        renderer.setBackground(Color::fromHex(kBackground), Color::fromHex(kBackground));
        _width = width;
        _height = height;
        scene = Render::sceneRect(width, height);
        app.camera().setScreenSize(scene.width, scene.height);
        app.camera().setOrthographicSize(8.0f);
        app.camera().setPosition({0.0f, 0.0f, -10.0f});
    }

    void draw() {
        renderer.prepare(app, _width, _height, scene);
        renderer.draw();
        ASSERT_TRUE(renderer.backend().readPixels(_width, _height, pixels));
    }

    Rgb at(float x, float y) const {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        const std::size_t i =
            (static_cast<std::size_t>(iy) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(ix)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // The pixel showing a world point (the camera looks at the origin; 60 pixels a unit at 540 x 960).
    Rgb atWorld(Vector2 p) {
        const Render::Projection proj = Render::Projection::of(app.camera(), scene);
        const Vector2 px = proj.toPixels(p);
        return at(px.x, px.y);
    }

    Engine::Sprite& sprite(Engine::ShapeKind kind, Vector3 at, float size, Color tint) {
        Engine::Node& node = app.createNode("Sprite");
        node.setPosition(at);
        return node.addComponent<Engine::Sprite>(kind, Vector2{size, size}, tint);
    }

    Frontends::Sdl::GlWindow window;
    Render::Renderer renderer;
    Engine::Application app;
    Render::PixelRect scene;
    std::vector<std::uint8_t> pixels;
    int _width = 0, _height = 0;
};

TEST_F(RenderPixels, EachShapeKindCoversItsArea) {
    open(540, 960);
    const Color red = Color::fromHex(0xE04040), green = Color::fromHex(0x40E040), blue = Color::fromHex(0x4060E0);
    sprite(Engine::ShapeKind::RoundedRect, {-3, 5, 0}, 2.0f, red).setCornerRadius(0.5f);
    sprite(Engine::ShapeKind::Circle, {0, 5, 0}, 2.0f, green);
    sprite(Engine::ShapeKind::Ring, {3, 5, 0}, 2.0f, blue).setThickness(0.3f);
    auto& bar = sprite(Engine::ShapeKind::RadialArc, {-3, 1, 0}, 2.0f, green);
    bar.setThickness(0.4f);
    bar.setInt("_Arc2", 180);  // half of the arc left to fill: the right half is filled
    sprite(Engine::ShapeKind::Star, {0, 1, 0}, 2.0f, red);
    draw();

    EXPECT_TRUE(near(atWorld({-3, 5}), Rgb::of(red), 4)) << atWorld({-3, 5}).text();
    EXPECT_TRUE(near(atWorld({-3.95f, 5.95f}), Rgb::of(kBackground), 4)) << "rounded corner stays clear";
    EXPECT_TRUE(near(atWorld({0, 5}), Rgb::of(green), 4));
    EXPECT_TRUE(near(atWorld({0.85f, 5.85f}), Rgb::of(kBackground), 4)) << "outside the circle";
    EXPECT_TRUE(near(atWorld({3, 5}), Rgb::of(kBackground), 4)) << "a ring is hollow";
    EXPECT_TRUE(near(atWorld({3.85f, 5}), Rgb::of(blue), 4)) << atWorld({3.85f, 5}).text();
    EXPECT_TRUE(near(atWorld({-3 + 0.8f, 1}), Rgb::of(green), 30))
        << "filled right half " << atWorld({-2.2f, 1}).text();
    EXPECT_FALSE(near(atWorld({-3 - 0.8f, 1}), Rgb::of(green), 30)) << "open left half " << atWorld({-3.8f, 1}).text();
    EXPECT_TRUE(near(atWorld({0, 1}), Rgb::of(red), 4));
    EXPECT_TRUE(near(atWorld({0, 1.9f}), Rgb::of(red), 8)) << "the star's top point";
    EXPECT_TRUE(near(atWorld({0.6f, 1.7f}), Rgb::of(kBackground), 4)) << "between two points";
}

TEST_F(RenderPixels, DiceShowTheirPipsAndTheSevenItsStar) {
    open(540, 960);
    const Color violet = Color::fromHex(0xA77BF3), gold = Color::fromHex(0xFFD34E);
    auto die = [&](int value, Vector3 at, Color tint) {
        auto& s = sprite(Engine::ShapeKind::Custom, at, 2.0f, tint);
        s.setArt("die");
        s.setInt("value", value);
        s.setCornerRadius(0.36f);
    };
    die(6, {-2, 3, 0}, violet);
    die(1, {2, 3, 0}, violet);
    die(7, {0, -2, 0}, gold);
    draw();
    // A 6: two columns of three pips half a unit either side of the face's middle, nothing in between.
    const float face = 2.0f * 0.035f;
    for (float dy : {-0.5f, 0.0f, 0.5f}) {
        EXPECT_TRUE(whitish(atWorld({-2.5f, 3 + face + dy}))) << dy << " " << atWorld({-2.5f, 3 + face + dy}).text();
        EXPECT_TRUE(whitish(atWorld({-1.5f, 3 + face + dy})));
        EXPECT_FALSE(whitish(atWorld({-2.0f, 3 + face + dy})));
    }
    EXPECT_TRUE(near(atWorld({-2.0f, 3 + face}), Rgb::of(violet), 40)) << atWorld({-2.0f, 3 + face}).text();
    // A 1: one pip in the middle and face colour where a 6 has pips.
    EXPECT_TRUE(whitish(atWorld({2.0f, 3 + face})));
    EXPECT_FALSE(whitish(atWorld({1.5f, 3 + face})));
    // The 7: a white star in a gold face, and a glow around the die.
    EXPECT_TRUE(whitish(atWorld({0.0f, -2 + face})));
    EXPECT_TRUE(near(atWorld({-0.8f, -2.7f}), Rgb::of(gold), 50)) << atWorld({-0.8f, -2.7f}).text();
    const Rgb glow = atWorld({-1.15f, -2.0f});
    EXPECT_GT(glow.r, Rgb::of(kBackground).r + 20) << "the glow " << glow.text();
}

TEST_F(RenderPixels, LinesAndText) {
    open(540, 960);
    Engine::Node& line = app.createNode("Line");
    auto& l = line.addComponent<Engine::LineRenderer>();
    l.setStartPoint({-4, -5, 0});
    l.setEndPoint({4, -5, 0});
    l.setWidth(0.2f);
    l.setColor(Color::fromHex(0x40E0E0));
    Engine::Node& label = app.createNode("Label");
    label.setPosition({0, 4, 0});
    label.addComponent<Engine::TextLabel>("88", 1.5f, Color::fromHex(0xFFFFFF));
    draw();
    EXPECT_TRUE(near(atWorld({0, -5}), Rgb::of(0x40E0E0), 6));
    EXPECT_TRUE(near(atWorld({0, -5.3f}), Rgb::of(kBackground), 4));
    // Text: the two 8s cover part of their box with white and leave the middle gap between them clear.
    int white = 0;
    for (float x = -1.5f; x <= 1.5f; x += 0.05f)
        for (float y = 3.3f; y <= 4.7f; y += 0.05f) white += whitish(atWorld({x, y})) ? 1 : 0;
    EXPECT_GT(white, 150);
    EXPECT_TRUE(near(atWorld({-4, 4}), Rgb::of(kBackground), 4));
}

// The atlas texture holds only the shelves that glyphs reach and grows as they reach further: a glyph
// on a far shelf looks the same as on the first.
TEST_F(RenderPixels, AGlyphLooksTheSameWhereverItLiesInTheAtlas) {
    open(270, 480);
    Engine::Node& label = app.createNode("Label");
    label.addComponent<Engine::TextLabel>("8", 3.0f, Color::fromHex(0xFFFFFF));
    draw();
    renderer.invalidate();
    draw();
    const std::vector<std::uint8_t> nearTheTop = pixels;

    std::string error;
    ASSERT_TRUE(renderer.font().loadFile(PIPFOLD_TEST_FONT, error)) << error;
    // Hundreds of other glyphs first (a missing one is a '?' of its own), so that the 8 lands past the
    // atlas's upper half.
    std::vector<Render::PlacedGlyph> placed;
    for (std::uint32_t c = 0xA1; c < 0x800 && renderer.font().usedRows() <= Render::Font::kAtlasSize / 2; ++c) {
        const char utf8[] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        renderer.font().layout(std::string_view(utf8, 2), 0.0f, placed);
    }
    ASSERT_GT(renderer.font().usedRows(), Render::Font::kAtlasSize / 2);
    renderer.invalidate();
    draw();
    int differing = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        differing += pixels[i] != nearTheTop[i] || pixels[i + 1] != nearTheTop[i + 1] || pixels[i + 2] != nearTheTop[i + 2];
    EXPECT_EQ(differing, 0);
    int white = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) white += pixels[i] > 200 && pixels[i + 1] > 200;
    EXPECT_GT(white, 100) << "the 8 is drawn";
}

TEST_F(RenderPixels, ALandscapeFrameIsLetterboxed) {
    open(1200, 800);
    sprite(Engine::ShapeKind::RoundedRect, {0, 0, 0}, 100.0f, Color::fromHex(0xE04040));  // larger than any view
    draw();
    // The scene is the centred 600 x 800 part; the bars keep the background.
    EXPECT_TRUE(near(at(150, 400), Rgb::of(kBackground), 4)) << at(150, 400).text();
    EXPECT_TRUE(near(at(1050, 400), Rgb::of(kBackground), 4));
    EXPECT_TRUE(near(at(310, 400), Rgb::of(0xE04040), 4));
    EXPECT_TRUE(near(at(890, 400), Rgb::of(0xE04040), 4));
}

TEST_F(RenderPixels, AnUnchangedSceneIsNotDrawnAgain) {
    open(540, 960);
    auto& s = sprite(Engine::ShapeKind::Circle, {0, 0, 0}, 1.0f, Color::fromHex(0xE04040));
    EXPECT_TRUE(renderer.prepare(app, 540, 960, scene));
    renderer.draw();
    app.step(1.0f / 60.0f);
    EXPECT_FALSE(renderer.prepare(app, 540, 960, scene));
    s.node().setPosition({0.5f, 0, 0});
    EXPECT_TRUE(renderer.prepare(app, 540, 960, scene));
    renderer.draw();
    renderer.invalidate();
    EXPECT_TRUE(renderer.prepare(app, 540, 960, scene));
}

}  // namespace

// A software GL's fast path for plain rectangles takes over from a shader's second use: the
// background must come out the same however often the frame is drawn.
TEST_F(RenderPixels, AFrameDrawnAgainInTheSameContextLooksTheSame) {
    open(540, 960);
    const Color top = Color::fromHex(0x2C3163), box = Color::fromHex(0xE04040);
    renderer.setBackground(top, Color::fromHex(0x1E2140));
    sprite(Engine::ShapeKind::RoundedRect, {0, 2, 0}, 2.0f, box).setCornerRadius(0.5f);
    for (int drawing = 1; drawing <= 3; ++drawing) {
        renderer.invalidate();
        draw();
        EXPECT_TRUE(near(at(270, 1), Rgb::of(top), 3)) << "drawing " << drawing << ": " << at(270, 1).text();
        EXPECT_TRUE(near(atWorld({0, 2}), Rgb::of(box), 4)) << "drawing " << drawing << ": " << atWorld({0, 2}).text();
    }
}

// A renderer that outlives its window (as a program's statics do at exit) touches no GL once released:
// after the video subsystem quits, the driver's entry points are gone.
TEST(RendererTeardown, AReleasedRendererOutlivesItsContextAndDriver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    auto renderer = std::make_unique<Render::Renderer>();
    {
        Frontends::Sdl::GlWindow window;
        std::string error;
        ASSERT_TRUE(window.open("teardown", 64, 64, false, error)) << error;
        ASSERT_TRUE(renderer->init(Frontends::Sdl::GlWindow::loader(), PIPFOLD_TEST_FONT, error)) << error;
        Engine::Application app;
        const Render::PixelRect scene = Render::sceneRect(64, 64);
        app.camera().setScreenSize(scene.width, scene.height);
        renderer->prepare(app, 64, 64, scene);
        renderer->draw();
        renderer->releaseGl();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    renderer.reset();
}
