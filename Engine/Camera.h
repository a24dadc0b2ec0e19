// The orthographic main camera: what part of the world the screen shows, and conversions between the two.
#pragma once

#include "Engine/Math.h"

namespace Engine {

/// An orthographic camera looking along +z. The screen's y runs down, the world's y up.
class Camera {
public:
    /// Half of the visible height in world units.
    float orthographicSize() const { return _orthographicSize; }
    void setOrthographicSize(float size) { _orthographicSize = size; }

    /// Width divided by height of the screen (1 before a screen size is known).
    float aspect() const { return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f; }
    /// Frontend: the screen (drawable) size in pixels.
    void setScreenSize(int widthPixels, int heightPixels);
    int pixelWidth() const { return _width; }
    int pixelHeight() const { return _height; }

    /// World position of the camera; the centre of the screen shows (x, y).
    Vector3 position() const { return _position; }
    void setPosition(Vector3 position) { _position = position; }

    /// Background colour the renderer clears to.
    Color backgroundColor() const { return _background; }
    void setBackgroundColor(Color c) { _background = c; }

    /// Half of the visible width in world units.
    float halfWidth() const { return _orthographicSize * aspect(); }

    /// World point shown at the screen point (pixels, y down); world z = camera z + screen z.
    Vector3 screenToWorld(Vector3 screenPixels) const;
    /// Screen point (pixels, y down) at which the world point is shown; screen z = world z - camera z.
    Vector3 worldToScreen(Vector3 world) const;

private:
    float _orthographicSize = 5.0f;
    int _width = 0;
    int _height = 0;
    Vector3 _position{0.0f, 0.0f, -10.0f};
    Color _background = Color::fromHex(0x1E2140);
};

}  // namespace Engine
