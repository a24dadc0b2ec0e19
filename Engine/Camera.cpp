// Screen-to-world conversion of the orthographic camera.
#include "Engine/Camera.h"

namespace Engine {

void Camera::setScreenSize(int widthPixels, int heightPixels) {
    _width = widthPixels > 0 ? widthPixels : 0;
    _height = heightPixels > 0 ? heightPixels : 0;
}

Vector3 Camera::screenToWorld(Vector3 s) const {
    // Without a known screen size every point maps to the camera's centre rather than dividing by zero.
    const float w = _width > 0 ? static_cast<float>(_width) : 1.0f;
    const float h = _height > 0 ? static_cast<float>(_height) : 1.0f;
    const float nx = _width > 0 ? s.x / w - 0.5f : 0.0f;
    const float ny = _height > 0 ? 0.5f - s.y / h : 0.0f;
    return {_position.x + nx * 2.0f * halfWidth(), _position.y + ny * 2.0f * _orthographicSize, _position.z + s.z};
}

Vector3 Camera::worldToScreen(Vector3 p) const {
    const float w = static_cast<float>(_width), h = static_cast<float>(_height);
    const float hw = halfWidth();
    const float nx = hw != 0.0f ? (p.x - _position.x) / (2.0f * hw) : 0.0f;
    const float ny = _orthographicSize != 0.0f ? (p.y - _position.y) / (2.0f * _orthographicSize) : 0.0f;
    return {(nx + 0.5f) * w, (0.5f - ny) * h, p.z - _position.z};
}

}  // namespace Engine
