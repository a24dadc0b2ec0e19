// Where the scene sits in a frame (letterboxed to the portrait range) and how world units map to pixels.
#pragma once

#include "Engine/Math.h"
#include "Render/DrawList.h"

namespace Engine {
class Camera;
}

namespace Render {

/// The narrowest and widest scene (width / height) the layout is made for; frames outside get bars.
inline constexpr float kNarrowestAspect = 0.45f;
inline constexpr float kWidestAspect = 0.75f;

/// The largest rectangle centred in a `width` × `height` frame whose aspect lies in [minAspect, maxAspect]:
/// the whole frame when its own aspect does; otherwise bars at the sides (too wide) or above and below
/// (too narrow). Never empty for a frame of at least one pixel.
PixelRect sceneRect(int width, int height, float minAspect = kNarrowestAspect, float maxAspect = kWidestAspect);

/// The mapping from world (or canvas) units to the pixels of a frame.
struct Projection {
    /// Pixel centre of the scene rectangle.
    Engine::Vector2 centre;
    /// Pixels per world unit.
    float pixelsPerUnit = 1.0f;
    /// The world point shown at the centre (the camera's x and y); (0, 0) for a canvas.
    Engine::Vector2 look;

    /// The projection of `camera` into `scene`: its orthographic size spans the scene's height.
    static Projection of(const Engine::Camera& camera, PixelRect scene);
    /// Pixels of a world point (y down).
    Engine::Vector2 toPixels(Engine::Vector2 world) const {
        return {centre.x + (world.x - look.x) * pixelsPerUnit, centre.y - (world.y - look.y) * pixelsPerUnit};
    }
};

}  // namespace Render
