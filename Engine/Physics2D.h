// 2-D point queries against the colliders of the active scene.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

class Collider2D;

/// The colliders of one application (Application::physics()). Each collider's world bounds are kept
/// between queries and worked out again only when its node (or a parent) moved, turned, scaled or changed
/// parent, or its shape changed; a query runs the exact test only on the colliders whose bounds hold the
/// point, so it costs a few comparisons per collider far away.
class Physics2D {
public:
    /// The one enabled collider on an active node that contains (x, y), or nullptr. When several contain the
    /// point, the nearest to the viewer wins: lowest world z of its node; on equal z the one added earliest.
    /// With a tag, only colliders whose node has that tag are considered.
    Collider2D* overlapPoint(Vector2 point, std::string_view tag = {}) const;
    Collider2D* overlapPoint(float x, float y, std::string_view tag = {}) const {
        return overlapPoint(Vector2{x, y}, tag);
    }
    /// Every enabled collider on an active node containing the point, nearest first.
    std::vector<Collider2D*> overlapPointAll(Vector2 point, std::string_view tag = {}) const;

    /// Engine: a collider was added to a node / destroyed (queries skip colliders not active and enabled).
    void add(Collider2D* collider);
    void remove(Collider2D* collider);
    /// Number of colliders known (enabled or not).
    int count() const { return static_cast<int>(_colliders.size()); }

private:
    struct Bounds {
        Vector2 min, max;
        std::uint64_t placement = 0;  // Node::placementClock() when they were worked out
        std::uint32_t shape = 0;      // the collider's shapeVersion() then
        bool known = false;
    };

    // The colliders whose kept bounds hold the point, active, enabled and carrying the tag, in added order.
    template <typename Fn>
    void forEachContaining(Vector2 point, std::string_view tag, Fn&& fn) const;

    std::vector<Collider2D*> _colliders;  // in the order they were added
    mutable std::vector<Bounds> _bounds;  // one per collider, in the same order
};

}  // namespace Engine
