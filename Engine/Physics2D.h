// 2-D point queries against the colliders of the active scene.
#pragma once

#include <string_view>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

class Collider2D;

/// The colliders of one application (Application::physics()).
class Physics2D {
 public:
  /// The one enabled collider on an active node that contains (x, y), or nullptr. When several contain the
  /// point, the nearest to the viewer wins: lowest world z of its node; on equal z the one added earliest.
  /// With a tag, only colliders whose node has that tag are considered.
  Collider2D* overlapPoint(Vector2 point, std::string_view tag = {}) const;
  Collider2D* overlapPoint(float x, float y, std::string_view tag = {}) const { return overlapPoint(Vector2{x, y}, tag); }
  /// Every enabled collider on an active node containing the point, nearest first.
  std::vector<Collider2D*> overlapPointAll(Vector2 point, std::string_view tag = {}) const;

  /// Engine: a collider was added to a node / destroyed (queries skip colliders not active and enabled).
  void add(Collider2D* collider);
  void remove(Collider2D* collider);
  /// Number of colliders known (enabled or not).
  int count() const { return static_cast<int>(_colliders.size()); }

 private:
  std::vector<Collider2D*> _colliders;  // in the order they were added
};

}  // namespace Engine
