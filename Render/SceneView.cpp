// The letterboxed scene rectangle and the world-to-pixel mapping of the camera.
#include "Render/SceneView.h"

#include <algorithm>
#include <cmath>

#include "Engine/Camera.h"

namespace Render {

PixelRect sceneRect(int width, int height, float minAspect, float maxAspect) {
    // A framebuffer without size would divide by zero below, so each side counts as at least one
    // pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    PixelRect r{0, 0, width, height};
    // Too wide a frame gets bars at the sides: 2000 × 1000 with a maximum of 1.6 gives a width of
    // 1600 at x = 200.
    if (aspect > maxAspect) {
        r.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * maxAspect)));
        r.x = (width - r.width) / 2;
    } else if (aspect < minAspect) {
        r.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / minAspect)));
        r.y = (height - r.height) / 2;
    }
    return r;
}

Projection Projection::of(const Engine::Camera& camera, PixelRect scene) {
    Projection p;
    p.centre = {static_cast<float>(scene.x) + static_cast<float>(scene.width) * 0.5f,
                static_cast<float>(scene.y) + static_cast<float>(scene.height) * 0.5f};
    const float size = camera.orthographicSize();
    // The orthographic size is half the visible height: 1000 pixels at size 5 give 100 per unit.
    // Without a positive size, one unit is one pixel.
    p.pixelsPerUnit = size > 0.0f ? static_cast<float>(scene.height) / (2.0f * size) : 1.0f;
    p.look = camera.position().xy();
    return p;
}

}  // namespace Render
