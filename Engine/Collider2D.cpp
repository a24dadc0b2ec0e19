// Point tests of the colliders in world space.
#include "Engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "Engine/Node.h"

namespace Engine {

bool BoxCollider2D::overlapPoint(Vector2 world) const {
    // Into the node's local space, where the box is axis-aligned; that covers turn and scale at once.
    const Vector3 local = node().inverseTransformPoint({world.x, world.y, node().position().z});
    const Vector3 s = node().lossyScale();
    if (s.x == 0.0f || s.y == 0.0f) return false;  // a node shrunk to nothing covers no point
    const float dx = std::fabs(local.x - _offset.x), dy = std::fabs(local.y - _offset.y);
    return dx <= std::fabs(_size.x) * 0.5f && dy <= std::fabs(_size.y) * 0.5f;
}

bool CircleCollider2D::overlapPoint(Vector2 world) const {
    const Vector3 s = node().lossyScale();
    const float r = _radius * std::max(std::fabs(s.x), std::fabs(s.y));
    if (r <= 0.0f) return false;
    const Vector3 centre = node().transformPoint({_offset.x, _offset.y, 0.0f});
    const float dx = world.x - centre.x, dy = world.y - centre.y;
    return dx * dx + dy * dy <= r * r;
}

namespace {

// The exact tests work through the inverse placement, the bounds through the forward one: the two round
// differently, so the bounds get a margin far above float rounding and far below anything visible.
void widen(Vector2& min, Vector2& max) {
    const float margin =
        1e-3f + 1e-4f * std::max({std::fabs(min.x), std::fabs(min.y), std::fabs(max.x), std::fabs(max.y)});
    min = {min.x - margin, min.y - margin};
    max = {max.x + margin, max.y + margin};
}

}  // namespace

void BoxCollider2D::worldBounds(Vector2& min, Vector2& max) const {
    const float hx = std::fabs(_size.x) * 0.5f, hy = std::fabs(_size.y) * 0.5f;
    const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = node().transformPoint({_offset.x + corners[i].x, _offset.y + corners[i].y, 0.0f});
        if (i == 0) min = max = p.xy();
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    widen(min, max);
}

void CircleCollider2D::worldBounds(Vector2& min, Vector2& max) const {
    const Vector3 s = node().lossyScale();
    const float r = std::fabs(_radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    const Vector3 centre = node().transformPoint({_offset.x, _offset.y, 0.0f});
    min = {centre.x - r, centre.y - r};
    max = {centre.x + r, centre.y + r};
    widen(min, max);
}

}  // namespace Engine
