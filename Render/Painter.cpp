// Shapes in a visual's local frame, turned into screen-pixel primitives.
#include "Render/Painter.h"

#include <cmath>

namespace Render {

namespace {

constexpr float kDegrees = 0.017453292519943295f;

// Rotates a direction without changing its length, so a unit axis stays a unit axis. With axis (1,
// 0) and 90 degrees the result is (0, -1), which points up on screen.
Engine::Vector2 turn(Engine::Vector2 axis, float degrees) {
    // Screen y runs down, so a counter-clockwise turn as the player sees it is clockwise in pixels.
    const float r = degrees * kDegrees;
    const float c = std::cos(r), s = std::sin(r);
    return {axis.x * c + axis.y * s, -axis.x * s + axis.y * c};
}

}  // namespace

Engine::Vector2 Frame::toScreen(Engine::Vector2 local) const {
    // The y axis is derived from axisX, so the two stay perpendicular. With origin (100, 100),
    // axisX (1, 0) and unit (10, 10), local (0, 2) lands at (100, 80), above the origin.
    const Engine::Vector2 y = axisY();
    return {origin.x + axisX.x * local.x * unit.x + y.x * local.y * unit.y,
            origin.y + axisX.y * local.x * unit.x + y.y * local.y * unit.y};
}

Frame Frame::turned(float degrees) const {
    // Origin, unit and alpha carry over; only axisX needs turning, since axisY() follows from it.
    Frame f = *this;
    f.axisX = turn(axisX, degrees);
    return f;
}

// Fills in only type, place and direction. Each caller must still set the extents, shape
// parameters and colours, in pixels where they are lengths. `angle` adds to the turn the frame
// already has.
Primitive Painter::base(ShapeType type, Engine::Vector2 centre, float angle) const {
    Primitive p;
    p.type = type;
    p.centre = _frame.toScreen(centre);
    p.axisX = angle == 0.0f ? _frame.axisX : turn(_frame.axisX, angle);
    return p;
}

Primitive Painter::roundedBox(Engine::Vector2 centre, Engine::Vector2 half, float radius, float angle) const {
    Primitive p = base(ShapeType::BOX, centre, angle);
    p.half = {half.x * _frame.unit.x, half.y * _frame.unit.y};
    p.a = p.half.x;
    p.b = p.half.y;
    // The radius cannot exceed the shorter half side: a 40 by 10 pixel half size with radius 15
    // gets 10, which gives fully round ends.
    p.c = std::fmin(radius * _frame.unitLength(), std::fmin(p.a, p.b));
    return p;
}

void Painter::box(Engine::Vector2 centre, Engine::Vector2 half, float radius, Engine::Color top, Engine::Color bottom,
                  float angle) {
    Primitive p = roundedBox(centre, half, radius, angle);
    p.top = faded(top);
    p.bottom = faded(bottom);
    _list.shapes.push_back(p);
}

void Painter::outline(Engine::Vector2 centre, Engine::Vector2 half, float radius, float thickness,
                      Engine::Color color) {
    Primitive p = roundedBox(centre, half, radius, 0.0f);
    // A positive `d` makes this an outline instead of a filled box. It never drops below one
    // pixel, however small the frame's scale.
    p.d = std::fmax(thickness * _frame.unitLength(), 1.0f);
    p.top = p.bottom = faded(color);
    _list.shapes.push_back(p);
}

void Painter::shadow(Engine::Vector2 centre, Engine::Vector2 half, float radius, float blur, Engine::Color color) {
    Primitive p = roundedBox(centre, half, radius, 0.0f);
    // The blur goes into `soft` alone; `half` keeps the box's own extents and does not include the
    // blurred margin.
    p.soft = std::fmax(blur * _frame.unitLength(), 1.0f);
    p.top = p.bottom = faded(color);
    _list.shapes.push_back(p);
}

void Painter::circle(Engine::Vector2 centre, float radius, Engine::Color color) {
    circle(centre, radius, color, color);
}

void Painter::circle(Engine::Vector2 centre, float radius, Engine::Color top, Engine::Color bottom) {
    Primitive p = base(ShapeType::BOX, centre, 0.0f);
    const float r = radius * _frame.unitLength();
    p.half = {r, r};
    // A box whose corner radius equals both half sides is a circle. Using unitLength() for both
    // sides keeps it round when the frame's x and y scales differ.
    p.a = p.b = p.c = r;
    p.top = faded(top);
    p.bottom = faded(bottom);
    _list.shapes.push_back(p);
}

void Painter::glow(Engine::Vector2 centre, float radius, float blur, Engine::Color color) {
    Primitive p = base(ShapeType::BOX, centre, 0.0f);
    const float r = radius * _frame.unitLength();
    p.half = {r, r};
    p.a = p.b = p.c = r;
    p.soft = std::fmax(blur * _frame.unitLength(), 1.0f);
    p.top = p.bottom = faded(color);
    _list.shapes.push_back(p);
}

void Painter::ring(Engine::Vector2 centre, float radius, float thickness, Engine::Color color) {
    Primitive p = base(ShapeType::BOX, centre, 0.0f);
    const float unit = _frame.unitLength();
    // The outline lies inside the edge, so the edge is moved out by half the thickness: radius 10
    // and thickness 4 give an outer radius of 12 and a band from 8 to 12.
    const float outer = (radius + thickness * 0.5f) * unit;
    p.half = {outer, outer};
    p.a = p.b = p.c = outer;
    p.d = std::fmax(thickness * unit, 1.0f);
    p.top = p.bottom = faded(color);
    _list.shapes.push_back(p);
}

void Painter::arc(Engine::Vector2 centre, float radius, float thickness, float startAngle, float sweep,
                  Engine::Color color) {
    if (sweep <= 0.0f) return;
    // The arc's own up direction is where it starts; clockwise as seen is a negative turn.
    Primitive p = base(ShapeType::ARC, centre, -startAngle);
    const float unit = _frame.unitLength();
    const float outer = (radius + thickness * 0.5f) * unit;
    p.half = {outer, outer};
    // Here `a` is the radius of the stroke's middle line and `b` half its thickness, while `half`
    // reaches the outer edge. A sweep above 360 degrees is cut to one full turn.
    p.a = radius * unit;
    p.b = std::fmax(thickness * 0.5f * unit, 0.5f);
    p.c = std::fmin(sweep, 360.0f) * kDegrees;
    p.top = p.bottom = faded(color);
    _list.shapes.push_back(p);
}

void Painter::star(Engine::Vector2 centre, float radius, float innerRatio, Engine::Color color, float angle) {
    Primitive p = base(ShapeType::STAR, centre, angle);
    const float r = radius * _frame.unitLength();
    p.half = {r, r};
    p.a = r;
    // A ratio has no unit, so it is not scaled to pixels as the radius is.
    p.b = innerRatio;
    p.c = 0.0f;
    p.top = p.bottom = faded(color);
    _list.shapes.push_back(p);
}

void Painter::triangle(Engine::Vector2 centre, float halfBase, float halfHeight, float rounding, Engine::Color color,
                       float angle) {
    Primitive p = base(ShapeType::TRIANGLE, centre, angle);
    const float unit = _frame.unitLength();
    const float round = rounding * unit;
    p.a = halfBase * unit;
    p.b = halfHeight * unit;
    p.c = round;
    // Rounding grows the shape outward from the triangle in `a` and `b`, so the extents include
    // it: half base 6 with rounding 2 needs 8.
    p.half = {p.a + round, p.b + round};
    p.top = p.bottom = faded(color);
    _list.shapes.push_back(p);
}

void Painter::segment(Engine::Vector2 from, Engine::Vector2 to, float width, Engine::Color color, float blurPixels) {
    // A stroke is a box along the line whose corner radius is half its width: round ends for free.
    const Engine::Vector2 a = _frame.toScreen(from), b = _frame.toScreen(to);
    const Engine::Vector2 d = b - a;
    const float length = d.magnitude();
    Primitive p;
    p.type = ShapeType::BOX;
    p.centre = (a + b) * 0.5f;
    // Coinciding ends give no direction and would divide by zero; the frame's axis stands in, and
    // the stroke becomes a dot.
    p.axisX = length > 1e-4f ? d / length : _frame.axisX;
    const float halfWidth = std::fmax(width * 0.5f * _frame.unitLength(), 0.5f);
    // The round ends reach past both points by half the width: length 10 and width 4 give half
    // extents 7 by 2.
    p.half = {length * 0.5f + halfWidth, halfWidth};
    p.a = p.half.x;
    p.b = p.half.y;
    p.c = halfWidth;
    // Already in pixels, so unlike the blur of shadow() and glow() it is not scaled by the frame.
    p.soft = std::fmax(blurPixels, 1.0f);
    p.top = p.bottom = faded(color);
    _list.shapes.push_back(p);
}

Engine::Color lighten(Engine::Color c, float amount) {
    return {Engine::lerp(c.r, 1.0f, amount), Engine::lerp(c.g, 1.0f, amount), Engine::lerp(c.b, 1.0f, amount), c.a};
}

Engine::Color darken(Engine::Color c, float amount) {
    // Scales each channel toward zero, so 0.8 darkened by 0.25 becomes 0.6. The amount is not
    // clamped here; above 1 it would make channels negative.
    return {c.r * (1.0f - amount), c.g * (1.0f - amount), c.b * (1.0f - amount), c.a};
}

}  // namespace Render
