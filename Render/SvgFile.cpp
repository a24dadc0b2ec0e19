// Draw lists as SVG.
#include "Render/SvgFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Render {

namespace {

// Turns a draw list into SVG text in one pass, back to front. SvgWriter::write hands each shape to
// shape(), which appends its element to _body, while the gradients, blurs and clip path that
// elements refer to collect in _defs; the two are joined at the end with the definitions first.
// Elements are written around their own centre and put in place by a matrix. The streams and the
// id counter only grow, so each document takes a fresh writer, and a refused shape leaves the
// caller's text untouched.
constexpr double kPi = 3.14159265358979323846;
// A Gaussian blur whose slope at the edge matches the renderer's smoothstep ramp of `soft` pixels.
constexpr double kBlurPerSoft = 1.0 / 3.76;
// Steps, not stops: the loop runs from 0 to 8 inclusive and writes nine stops.
constexpr int kRampStops = 8;

// Clamping keeps each channel at two digits, so '#', six digits and the terminator fill the 8
// bytes exactly. 0.5 gives 127.5, rounds to 128 and prints as 80. Alpha is dropped here; callers
// write it as a separate opacity.
std::string hex(const Engine::Color& c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

// Numbers short but exact enough for a pixel picture.
std::string num(double v) {
    char text[32];
    // Anything that would round to zero is made a plain 0 first, so that no "-0.000" is printed.
    std::snprintf(text, sizeof text, "%.3f", std::abs(v) < 0.0005 ? 0.0 : v);
    std::string s = text;
    // The fixed three decimals guarantee a point, so the trimming stops there and whole zeros
    // survive: "120.000" becomes "120." and then "120".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// The edges must differ, or this divides by zero; the one call here passes a ramp more than a
// pixel wide.
double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Keeps a reference to the list, which must outlive the writer.
class SvgWriter {
public:
    explicit SvgWriter(const DrawList& list) : _list(list) {}

    bool write(std::string& svg, std::string& error) {
        const PixelRect whole{0, 0, _list.width, _list.height};
        // With no shape at or after sceneStart the group would never be opened, so it must not be
        // closed either; a scene that fills the frame needs no clip.
        const bool clipped = _list.sceneStart < _list.shapes.size() && !(_list.scene == whole);
        for (std::size_t i = 0; i < _list.shapes.size(); ++i) {
            // Shapes before sceneStart stay outside the group and may cover the whole frame; the
            // rest are cut to the scene.
            if (clipped && i == _list.sceneStart) {
                _defs << "<clipPath id=\"scene\"><rect x=\"" << _list.scene.x << "\" y=\"" << _list.scene.y
                      << "\" width=\"" << _list.scene.width << "\" height=\"" << _list.scene.height
                      << "\"/></clipPath>";
                _body << "<g clip-path=\"url(#scene)\">\n";
            }
            if (!shape(_list.shapes[i], error)) return false;
        }
        if (clipped) _body << "</g>\n";
        std::ostringstream out;
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << _list.width << "\" height=\"" << _list.height
            << "\" viewBox=\"0 0 " << _list.width << ' ' << _list.height << "\">\n";
        if (_defs.tellp() > 0) out << "<defs>" << _defs.str() << "</defs>\n";
        out << _body.str() << "</svg>\n";
        svg = out.str();
        return true;
    }

private:
    // The paint of a shape: one colour, or its top-to-bottom gradient across the quad the renderer draws
    // (`halfHeight` above and below the centre, in the shape's own frame with y down).
    std::string paint(const Primitive& p, double halfHeight, const char* attribute) {
        // Equal ends need no definition. The opacity is left out at 1, which is SVG's default.
        if (p.top == p.bottom) {
            std::string text = std::string(attribute) + "=\"" + hex(p.top) + "\"";
            if (p.top.a < 1.0f) text += std::string(" ") + attribute + "-opacity=\"" + num(p.top.a) + "\"";
            return text;
        }
        // User space here is the shape's own frame, after its matrix, so the gradient turns with
        // the shape. It spans the quad rather than the visible outline: a half height of 20 with
        // soft 4 runs from -23 to 23.
        const std::string id = "g" + std::to_string(_ids++);
        _defs << "<linearGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\""
              << num(-halfHeight) << "\" x2=\"0\" y2=\"" << num(halfHeight) << "\">" << stop(0.0, p.top, 1.0)
              << stop(1.0, p.bottom, 1.0) << "</linearGradient>";
        return std::string(attribute) + "=\"url(#" + id + ")\"";
    }

    static std::string stop(double offset, const Engine::Color& c, double coverage) {
        return "<stop offset=\"" + num(offset) + "\" stop-color=\"" + hex(c) + "\" stop-opacity=\"" +
               num(c.a * coverage) + "\"/>";
    }

    // The shape's frame: its centre, x along axisX, y down the screen's way of its up.
    static std::string placed(const Primitive& p) {
        // The second column is axisX turned a quarter, so a unit axisX turns the shape without
        // scaling it. An axisX of (0, 1) sends the shape's up, (0, -1), to (1, 0): a quarter turn
        // clockwise on screen.
        return "transform=\"matrix(" + num(p.axisX.x) + ' ' + num(p.axisX.y) + ' ' + num(-p.axisX.y) + ' ' +
               num(p.axisX.x) + ' ' + num(p.centre.x) + ' ' + num(p.centre.y) + ")\"";
    }

    // A blur standing in for a soft edge wider than the crisp pixel.
    std::string blur(const Primitive& p) {
        if (p.soft <= 1.0f) return "";
        const std::string id = "b" + std::to_string(_ids++);
        // The smoothstep is steepest at 1.5 / soft and a blurred edge at 1 / (deviation ×
        // sqrt(2π)); they agree at a deviation of soft / 3.76. The region reaches half the shape's
        // size beyond each side because a filter's output is cut off at its region.
        _defs << "<filter id=\"" << id << "\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\">"
              << "<feGaussianBlur stdDeviation=\"" << num(p.soft * kBlurPerSoft) << "\"/></filter>";
        return " filter=\"url(#" + id + ")\"";
    }

    bool shape(const Primitive& p, std::string& error) {
        // The quad is larger than the shape by half the soft edge and one pixel. Here that only
        // decides where a vertical gradient starts and ends.
        const double margin = (p.type == ShapeType::FILL || p.type == ShapeType::GLYPH) ? 0.0 : p.soft * 0.5 + 1.0;
        const double quadHalf = p.half.y + margin;
        switch (p.type) {
            case ShapeType::FILL:
                _body << "<rect x=\"" << num(-p.half.x) << "\" y=\"" << num(-p.half.y) << "\" width=\""
                      << num(2.0 * p.half.x) << "\" height=\"" << num(2.0 * p.half.y) << "\" " << placed(p) << ' '
                      << paint(p, quadHalf, "fill") << "/>\n";
                return true;
            case ShapeType::BOX: box(p, quadHalf); return true;
            case ShapeType::STAR: {
                std::ostringstream points;
                // Ten corners 36 degrees apart, clockwise from the top, alternate between the
                // outer radius a and the inner a × b. With a = 10 and b = 0.5 the first two are
                // (0, -10) and (2.939, -4.045).
                for (int k = 0; k < 10; ++k) {
                    const double angle = k * kPi / 5.0;
                    const double radius = k % 2 == 0 ? p.a : p.a * p.b;
                    points << (k ? " " : "") << num(radius * std::sin(angle)) << ',' << num(-radius * std::cos(angle));
                }
                polygon(p, points.str(), p.c, quadHalf);
                return true;
            }
            case ShapeType::TRIANGLE: {
                // The tip is at the top because y points down; a is half the base and b half the
                // height.
                const std::string points =
                    "0," + num(-p.b) + ' ' + num(-p.a) + ',' + num(p.b) + ' ' + num(p.a) + ',' + num(p.b);
                polygon(p, points, p.c, quadHalf);
                return true;
            }
            case ShapeType::ARC: arc(p, quadHalf); return true;
            case ShapeType::GLYPH: error = "a glyph has no SVG shape (its atlas is not in the draw list)"; return false;
        }
        // Reached only by a type value that no case names, since each case returns.
        error = "an unknown shape";
        return false;
    }

    // Chooses between an outline, a soft one-colour disc and a filled rectangle. The outline is
    // tested first, so a round outline with a soft edge is not filled as a disc.
    void box(const Primitive& p, double quadHalf) {
        const double a = p.a, b = p.b, corner = p.c;
        const bool disc = std::abs(a - b) < 1e-3 && std::abs(a - corner) < 1e-3;
        if (p.d > 0.0f) {  // an outline of thickness d inside the edge
            // SVG centres a stroke on its path, so the path moves in by half the thickness. With a
            // = 20 and d = 4 it lies at 18 and the stroke covers 16 to 20; the corner radius
            // shrinks by the same amount, down to 0 at the least.
            const double inset = p.d * 0.5;
            _body << "<rect x=\"" << num(-a + inset) << "\" y=\"" << num(-b + inset) << "\" width=\""
                  << num(2.0 * (a - inset)) << "\" height=\"" << num(2.0 * (b - inset)) << "\" rx=\""
                  << num(std::max(corner - inset, 0.0)) << "\" " << placed(p) << " fill=\"none\" stroke-width=\""
                  << num(p.d) << "\" " << paint(p, quadHalf, "stroke") << blur(p) << "/>\n";
            return;
        }
        // The radial gradient varies only with distance, so it cannot also carry a top-to-bottom
        // change; a two-colour disc takes the blurred rectangle below.
        if (disc && p.soft > 1.0f && p.top == p.bottom) {
            // A soft disc (a glow or a round shadow): the renderer's ramp exactly, as a radial gradient.
            const double outer = a + p.soft * 0.5;
            const std::string id = "r" + std::to_string(_ids++);
            _defs << "<radialGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" cx=\"0\" cy=\"0\" r=\""
                  << num(outer) << "\">";
            for (int i = 0; i <= kRampStops; ++i) {
                // For a = 10 and soft = 8 the outer radius is 14. The centre is fully covered, the
                // middle stop at radius 7 has about 0.957, and the last one at 14 has 0.
                const double radius = outer * i / kRampStops;
                const double coverage = 1.0 - smoothstep(-0.5 * p.soft, 0.5 * p.soft, radius - a);
                _defs << stop(static_cast<double>(i) / kRampStops, p.top, coverage);
            }
            _defs << "</radialGradient>";
            _body << "<circle r=\"" << num(outer) << "\" " << placed(p) << " fill=\"url(#" << id << ")\"/>\n";
            return;
        }
        _body << "<rect x=\"" << num(-a) << "\" y=\"" << num(-b) << "\" width=\"" << num(2.0 * a) << "\" height=\""
              << num(2.0 * b) << "\"" << (corner > 0.0 ? " rx=\"" + num(corner) + "\"" : std::string()) << ' '
              << placed(p) << ' ' << paint(p, quadHalf, "fill") << blur(p) << "/>\n";
    }

    // A polygon grown by `rounding` (the renderer's rounded corners) through a stroke of the same paint.
    void polygon(const Primitive& p, const std::string& points, double rounding, double quadHalf) {
        const std::string fill = paint(p, quadHalf, "fill");
        _body << "<polygon points=\"" << points << "\" " << placed(p) << ' ' << fill;
        // Half of a stroke falls inside the outline, so its width is twice the rounding: 3 pixels
        // of growth take a 6 pixel stroke, and the round joins form the corners.
        if (rounding > 0.0) {
            _body << ' ' << paint(p, quadHalf, "stroke") << " stroke-width=\"" << num(2.0 * rounding)
                  << "\" stroke-linejoin=\"round\"";
        }
        _body << blur(p) << "/>\n";
    }

    // A ring's arc from the shape's up, clockwise as seen, over c radians, with round ends.
    void arc(const Primitive& p, double quadHalf) {
        const double radius = p.a, sweep = std::min(static_cast<double>(p.c), 2.0 * kPi);
        const std::string stroke = paint(p, quadHalf, "stroke");
        const std::string width = " stroke-width=\"" + num(2.0 * p.b) + "\"";
        // An SVG arc that ends where it starts draws nothing, so a full turn, or one within 1e-4
        // of it, becomes a circle.
        if (sweep >= 2.0 * kPi - 1e-4) {
            _body << "<circle r=\"" << num(radius) << "\" " << placed(p) << " fill=\"none\" " << stroke << width
                  << blur(p) << "/>\n";
            return;
        }
        // The first flag picks the long way round above half a turn, the second the clockwise
        // direction. Radius 10 and a quarter turn go from (0, -10) to (10, 0) with flags 0 1;
        // three quarters end at (-10, 0) with flags 1 1.
        _body << "<path d=\"M0," << num(-radius) << " A" << num(radius) << ',' << num(radius) << " 0 "
              << (sweep > kPi ? 1 : 0) << " 1 " << num(radius * std::sin(sweep)) << ','
              << num(-radius * std::cos(sweep)) << "\" " << placed(p) << " fill=\"none\" " << stroke << width
              << " stroke-linecap=\"round\"" << blur(p) << "/>\n";
    }

    const DrawList& _list;
    std::ostringstream _defs;
    std::ostringstream _body;
    // Shared by gradients, blurs and discs, so an id's number is not used twice in a document.
    int _ids = 0;
};

}  // namespace

bool svgOfDrawList(const DrawList& list, std::string& svg, std::string& error) {
    return SvgWriter(list).write(svg, error);
}

bool writeSvg(const std::string& path, const DrawList& list, std::string& error) {
    std::string svg;
    // The text is complete before the file is opened, since opening truncates it: a refused list
    // leaves an existing file as it was.
    if (!svgOfDrawList(list, svg, error)) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << svg;
    // Closing flushes the buffer, so the test below also sees errors that appear only then,
    // besides a failed open.
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace Render
