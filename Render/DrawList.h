// One frame's drawing as a flat list of shapes in screen pixels, ready for any GLES2-class backend.
#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math.h"

namespace Render {

/// The signed-distance shapes the fragment shader knows.
enum class ShapeType : std::int32_t {
    BOX = 0,  ///< rounded box: a = half width, b = half height, c = corner radius, d = outline (0: filled)
    ARC =
        1,  ///< ring arc from the shape's up direction, clockwise: a = radius, b = half thickness, c = sweep (radians)
    STAR = 2,      ///< five-pointed star pointing up: a = outer radius, b = inner radius ratio, c = rounding
    TRIANGLE = 3,  ///< isosceles triangle pointing up: a = half base, b = half height, c = rounding
    GLYPH = 4,     ///< a glyph of the atlas: uv0..uv1 on the atlas, a = pixels per unit of the stored distance,
                   ///< b = the stored distance of the edge, c = pixels to grow it by, d = outline (0: filled)
    FILL = 5,      ///< the whole quad in its colours, no edge (the background)
};

/// A rectangle in pixels, x and y from the top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;

    bool empty() const { return width <= 0 || height <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
    /// The part of this rectangle inside `other` (empty when they do not meet).
    PixelRect intersection(const PixelRect& other) const;
    /// The smallest rectangle holding both (an empty one adds nothing).
    PixelRect united(const PixelRect& other) const;
    bool intersects(const PixelRect& other) const { return !intersection(other).empty(); }
};

/// One shape. Positions are pixels with y down; the shape's own frame has x along `axisX` and y pointing
/// up on screen (axisX turned a quarter turn counter-clockwise as the player sees it).
struct Primitive {
    ShapeType type = ShapeType::BOX;
    Engine::Vector2 centre;
    Engine::Vector2 axisX{1.0f, 0.0f};
    /// Half extents of the shape's quad in its own frame (the renderer adds room for the soft edge).
    Engine::Vector2 half;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    /// Width of the edge's ramp in pixels: 1 for a crisp anti-aliased edge, more for a soft shadow.
    float soft = 1.0f;
    /// Straight-alpha colours at the top and the bottom of the shape (a vertical gradient in its frame).
    Engine::Color top, bottom;
    /// Atlas coordinates of a glyph (top-left and bottom-right).
    Engine::Vector2 uv0, uv1;
};

/// Half the size of the quad a shape is drawn on, in its own frame: its half extents and the room its
/// soft edge needs outside them (the backend draws exactly this quad).
Engine::Vector2 quadHalf(const Primitive& p);
/// The pixels a shape's quad can touch: its turned quad's bounding box, rounded outwards.
PixelRect screenBounds(const Primitive& p);

/// The shapes of a frame in drawing order (back to front), with the clipping of the scene.
struct DrawList {
    /// Size of the whole frame in pixels.
    int width = 0, height = 0;
    /// The part of the frame the scene is drawn into (letterboxed); shapes before `sceneStart` (the
    /// background) cover the whole frame.
    PixelRect scene;
    std::size_t sceneStart = 0;
    std::vector<Primitive> shapes;

    /// Empties the list for a new frame (keeps its memory).
    void clear();
    /// A hash of everything that reaches the screen: equal hashes mean an unchanged picture.
    std::uint64_t hash() const;
    /// The whole frame as a rectangle.
    PixelRect bounds() const { return {0, 0, width, height}; }
    /// The pixels shape `i` can touch: its bounds, clipped to the scene for the scene's shapes.
    PixelRect shapeBounds(std::size_t i) const;
    /// Whether the frames share their size, scene and background part (the same shape means the same
    /// pixels in both only then).
    bool sameLayout(const DrawList& other) const;
};

}  // namespace Render
