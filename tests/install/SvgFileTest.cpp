// Draw lists written as SVG: each shape where and as the renderer draws it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Render/DrawList.h"
#include "Render/SvgFile.h"

namespace {

using Render::DrawList;
using Render::Primitive;
using Render::ShapeType;

// Builds a square frame whose scene covers all of it. A test that needs a narrower scene changes
// the list afterwards.
DrawList ListOf(std::vector<Primitive> shapes, int size = 100) {
    DrawList list;
    list.width = list.height = size;
    list.scene = Render::PixelRect{0, 0, size, size};
    list.shapes = std::move(shapes);
    return list;
}

// Builds a shape of one colour at (50, 40). The numbers depend on the type. BOX: half width, half
// height, corner radius, outline width. STAR: outer radius, ratio of inner to outer. TRIANGLE:
// half width, half height, rounding. ARC: radius, half thickness, sweep in radians.
Primitive Shape(ShapeType type, float a, float b, float c = 0.0f, float d = 0.0f) {
    Primitive p;
    p.type = type;
    p.centre = {50.0f, 40.0f};
    p.half = {a, type == ShapeType::BOX ? b : a};
    p.a = a;
    p.b = b;
    p.c = c;
    p.d = d;
    p.top = p.bottom = Engine::Color::fromHex(0xFFD34E);
    return p;
}

// A refusal fails the test and shows the error, but does not stop it; the caller then gets
// whatever svg holds.
std::string Svg(const DrawList& list) {
    std::string svg, error;
    EXPECT_TRUE(Render::svgOfDrawList(list, svg, error)) << error;
    return svg;
}

TEST(SvgFile, EachShapeAsTheRendererDrawsIt) {
    // The matrix expected below is built from axisX (0 1), the same axis turned a quarter further
    // (-1 0) and the centre (50 40).
    Primitive turned = Shape(ShapeType::BOX, 20.0f, 10.0f, 4.0f);
    turned.axisX = {0.0f, 1.0f};  // a quarter turn: the shape's x runs down the screen
    // The gradient spans the quad, not the visible box: half height 10 plus a margin of 1.5 gives
    // -11.5 to 11.5.
    turned.top = Engine::Color::fromHex(0xFF0000);
    turned.bottom = Engine::Color::fromHex(0x0000FF, 0.5f);
    // An SVG stroke straddles its path, so to stay inside the edge the path moves in by half the
    // width: 2 / 2 = 1 turns 20 by 10 into 19 by 9 and the radius 4 into 3.
    Primitive outline = Shape(ShapeType::BOX, 20.0f, 10.0f, 4.0f, 2.0f);
    // Corners lie 36 degrees apart, at radius 10 and 10 * 0.5 = 5 in turn. The second is (5 sin
    // 36, -5 cos 36) = (2.939, -4.045), and the inner one straight below is (0, 5).
    Primitive star = Shape(ShapeType::STAR, 10.0f, 0.5f);
    // Half of a stroke falls outside the path, so a rounding of 1 needs a stroke width of 2.
    Primitive triangle = Shape(ShapeType::TRIANGLE, 6.0f, 8.0f, 1.0f);
    // The half thickness of 2 gives a stroke width of 4. A sweep of a quarter turn ends at (10,
    // 0).
    Primitive arc = Shape(ShapeType::ARC, 10.0f, 2.0f, 3.14159265f / 2.0f);
    struct Case {
        const char* what;
        Primitive shape;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"a turned box with a gradient across its quad (with the soft edge's margin)",
         turned,
         {"<rect x=\"-20\" y=\"-10\" width=\"40\" height=\"20\" rx=\"4\"", "transform=\"matrix(0 1 -1 0 50 40)\"",
          "y1=\"-11.5\"", "y2=\"11.5\"", "stop-color=\"#ff0000\" stop-opacity=\"1\"",
          "stop-color=\"#0000ff\" stop-opacity=\"0.5\""}},
        {"an outline inside the box's edge",
         outline,
         {"<rect x=\"-19\" y=\"-9\" width=\"38\" height=\"18\" rx=\"3\"", "fill=\"none\" stroke-width=\"2\"",
          "stroke=\"#ffd34e\""}},
        {"a star: tip up, inner corners at the ratio",
         star,
         {"<polygon points=\"0,-10 2.939,-4.045 9.511,-3.09 ", "0,5 "}},
        {"a rounded triangle: tip up, grown by a round stroke",
         triangle,
         {"<polygon points=\"0,-8 -6,8 6,8\"", "stroke-width=\"2\" stroke-linejoin=\"round\""}},
        {"a quarter arc from the top, clockwise, round ends",
         arc,
         {"<path d=\"M0,-10 A10,10 0 0 1 10,0\"", "stroke-width=\"4\" stroke-linecap=\"round\""}},
    };
    for (const Case& c : cases) {
        const std::string svg = Svg(ListOf({c.shape}));
        for (const std::string& part : c.parts) {
            EXPECT_NE(svg.find(part), std::string::npos) << c.what << ": no " << part << " in\n" << svg;
        }
    }
}

TEST(SvgFile, SoftEdgesFadeOverTheRenderersRamp) {
    // A glow: full colour to radius - soft/2, gone at radius + soft/2.
    Primitive glow = Shape(ShapeType::BOX, 10.0f, 10.0f, 10.0f);
    glow.half = {10.0f, 10.0f};
    glow.soft = 8.0f;
    glow.top = glow.bottom = Engine::Color::fromHex(0xFFFFFF, 0.5f);
    const std::string svg = Svg(ListOf({glow}));
    // A corner radius equal to both half sizes makes the box a disc, which is written as a circle
    // reaching out to 10 + 8 / 2 = 14.
    EXPECT_NE(svg.find("<circle r=\"14\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.5\"/>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<stop offset=\"0.375\" stop-color=\"#ffffff\" stop-opacity=\"0.5\"/>"), std::string::npos)
        << svg;
    // The outer stop keeps the colour and lowers the opacity alone, so the glow does not shift
    // towards another colour as it fades.
    EXPECT_NE(svg.find("<stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/>"), std::string::npos) << svg;

    // A soft box that is no disc is blurred instead.
    Primitive shadow = Shape(ShapeType::BOX, 20.0f, 10.0f, 2.0f);
    // A softness of 7.52 is to give a deviation of 2, a ratio of 3.76 to 1.
    shadow.soft = 7.52f;
    const std::string blurred = Svg(ListOf({shadow}));
    EXPECT_NE(blurred.find("<feGaussianBlur stdDeviation=\"2\"/>"), std::string::npos) << blurred;
    EXPECT_NE(blurred.find("filter=\"url(#"), std::string::npos) << blurred;
}

TEST(SvgFile, TheSceneIsClippedToItsLetterbox) {
    Primitive background = Shape(ShapeType::FILL, 50.0f, 50.0f);
    background.centre = {50.0f, 50.0f};
    DrawList list = ListOf({background, Shape(ShapeType::BOX, 5.0f, 5.0f)});
    list.scene = Render::PixelRect{20, 0, 60, 100};
    // Index of the first shape that belongs to the scene: the background at 0 stays outside the
    // clip group, the box at 1 goes into it.
    list.sceneStart = 1;
    const std::string svg = Svg(list);
    const auto clip = svg.find("<g clip-path=\"url(#scene)\">");
    ASSERT_NE(clip, std::string::npos) << svg;
    EXPECT_NE(svg.find("<clipPath id=\"scene\"><rect x=\"20\" y=\"0\" width=\"60\" height=\"100\"/>"),
              std::string::npos);
    // Compares places in the text: what stands before the group's opening tag is not clipped. A
    // missing background gives npos, the largest value, and fails too.
    EXPECT_LT(svg.find("<rect x=\"-50\""), clip) << "the background covers the whole frame";
    EXPECT_GT(svg.find("<rect x=\"-5\""), clip) << "the scene's shapes are clipped";
}

TEST(SvgFile, AGlyphIsRefusedAndNothingWritten) {
    // Filled beforehand, so a refusal that cleared or partly wrote the output would show.
    std::string svg = "untouched", error;
    EXPECT_FALSE(Render::svgOfDrawList(ListOf({Shape(ShapeType::GLYPH, 5.0f, 5.0f)}), svg, error));
    EXPECT_NE(error.find("glyph"), std::string::npos) << error;
    EXPECT_EQ(svg, "untouched");
    const std::string path = ::testing::TempDir() + "pipfold-glyph.svg";
    EXPECT_FALSE(Render::writeSvg(path, ListOf({Shape(ShapeType::GLYPH, 5.0f, 5.0f)}), error));
    // This shape can be drawn, so the failure comes from the path, and the error must name it.
    EXPECT_FALSE(Render::writeSvg("/nonexistent-folder/icon.svg", ListOf({Shape(ShapeType::BOX, 5.0f, 5.0f)}), error));
    EXPECT_NE(error.find("/nonexistent-folder/icon.svg"), std::string::npos) << error;
}

}  // namespace
