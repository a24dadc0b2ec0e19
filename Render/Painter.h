// Adds shapes to a draw list in the local frame of one visual (its node's place, turn and scale).
#pragma once

#include "Engine/Math.h"
#include "Render/DrawList.h"

namespace Render {

/// A node's frame on screen: where its origin is drawn, which way its x axis points, and how many pixels
/// one local unit covers along each axis. Local y points up.
struct Frame {
    Engine::Vector2 origin;
    Engine::Vector2 axisX{1.0f, 0.0f};
    Engine::Vector2 unit{1.0f, 1.0f};
    /// Opacity applied to every colour drawn in the frame.
    float alpha = 1.0f;

    /// Screen pixels of a local point.
    Engine::Vector2 toScreen(Engine::Vector2 local) const;
    /// The screen direction of local y (up).
    Engine::Vector2 axisY() const { return {axisX.y, -axisX.x}; }
    /// Pixels per local unit for lengths that do not follow one axis (radii): the smaller axis.
    float unitLength() const { return unit.x < unit.y ? unit.x : unit.y; }
    /// The frame turned by `degrees` counter-clockwise about its origin.
    Frame turned(float degrees) const;
};

/// Draws the code-made art in local units; angles in degrees, counter-clockwise as the player sees them.
class Painter {
public:
    Painter(DrawList& list, const Frame& frame) : _list(list), _frame(frame) {}

    const Frame& frame() const { return _frame; }

    /// A filled rounded box of half size `half` centred at `centre`, with a vertical gradient.
    void box(Engine::Vector2 centre, Engine::Vector2 half, float radius, Engine::Color top, Engine::Color bottom,
             float angle = 0.0f);
    void box(Engine::Vector2 centre, Engine::Vector2 half, float radius, Engine::Color color, float angle = 0.0f) {
        box(centre, half, radius, color, color, angle);
    }
    /// A rounded box's outline `thickness` wide, inside its edge.
    void outline(Engine::Vector2 centre, Engine::Vector2 half, float radius, float thickness, Engine::Color color);
    /// A soft shadow (or glow) of a rounded box; `blur` in local units.
    void shadow(Engine::Vector2 centre, Engine::Vector2 half, float radius, float blur, Engine::Color color);
    void circle(Engine::Vector2 centre, float radius, Engine::Color color);
    void circle(Engine::Vector2 centre, float radius, Engine::Color top, Engine::Color bottom);
    /// A soft disc: full colour inside `radius - blur/2`, gone at `radius + blur/2`.
    void glow(Engine::Vector2 centre, float radius, float blur, Engine::Color color);
    /// A circle outline of `thickness` centred on `radius`.
    void ring(Engine::Vector2 centre, float radius, float thickness, Engine::Color color);
    /// An arc of a ring with round ends, from `startAngle` (0 = up) clockwise over `sweep` degrees.
    void arc(Engine::Vector2 centre, float radius, float thickness, float startAngle, float sweep, Engine::Color color);
    /// A five-pointed star pointing up (turned by `angle`).
    void star(Engine::Vector2 centre, float radius, float innerRatio, Engine::Color color, float angle = 0.0f);
    /// An isosceles triangle whose tip points along `angle` (0 = up).
    void triangle(Engine::Vector2 centre, float halfBase, float halfHeight, float rounding, Engine::Color color,
                  float angle = 0.0f);
    /// A straight stroke with round ends from `from` to `to`.
    void segment(Engine::Vector2 from, Engine::Vector2 to, float width, Engine::Color color, float blurPixels = 1.0f);
    /// Adds a primitive given directly in screen pixels.
    void raw(const Primitive& p) { _list.shapes.push_back(p); }

private:
    Primitive base(ShapeType type, Engine::Vector2 centre, float angle) const;
    // A box of half extents `half` and corner `radius` (world units), rounded no more than it is wide.
    Primitive roundedBox(Engine::Vector2 centre, Engine::Vector2 half, float radius, float angle) const;
    Engine::Color faded(Engine::Color c) const { return c.withAlpha(c.a * _frame.alpha); }

    DrawList& _list;
    Frame _frame;
};

/// `c` mixed toward white by `amount` (0..1), alpha kept.
Engine::Color lighten(Engine::Color c, float amount);
/// `c` mixed toward black by `amount` (0..1), alpha kept.
Engine::Color darken(Engine::Color c, float amount);

}  // namespace Render
