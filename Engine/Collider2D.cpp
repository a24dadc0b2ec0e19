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

}  // namespace Engine
