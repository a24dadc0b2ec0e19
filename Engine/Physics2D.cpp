// Point queries over the colliders of one application, with each collider's world bounds kept between queries.
#include "Engine/Physics2D.h"

#include <algorithm>

#include "Engine/Collider2D.h"
#include "Engine/Node.h"

namespace Engine {

// Answers point queries in two stages: forEachContaining drops colliders by state, tag and kept
// bounding box, then runs the exact test on the rest, and the two public queries differ only in
// what they do with a hit. _colliders and _bounds run in parallel, so add and remove must change
// both at the same index; adding a collider twice has no effect. A new entry has no box until a
// query first reaches it.
void Physics2D::add(Collider2D* collider) {
    if (std::find(_colliders.begin(), _colliders.end(), collider) != _colliders.end()) return;
    _colliders.push_back(collider);
    _bounds.emplace_back();
}

void Physics2D::remove(Collider2D* collider) {
    const auto it = std::find(_colliders.begin(), _colliders.end(), collider);
    if (it == _colliders.end()) return;
    // The index is taken from the iterator, so the bounds go before the collider's erase
    // invalidates it.
    _bounds.erase(_bounds.begin() + (it - _colliders.begin()));
    _colliders.erase(it);
}

template <typename Fn>
void Physics2D::forEachContaining(Vector2 point, std::string_view tag, Fn&& fn) const {
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Collider2D& c = *_colliders[i];
        if (!c.isActiveAndEnabled()) continue;
        if (!tag.empty() && !c.node().compareTag(tag)) continue;
        Bounds& b = _bounds[i];
        if (!b.known || b.shape != c.shapeVersion() || c.node().placementChangedSince(b.placement)) {
            b.placement = Node::placementClock();
            b.shape = c.shapeVersion();
            c.worldBounds(b.min, b.max);
            b.known = true;
        }
        if (point.x < b.min.x || point.x > b.max.x || point.y < b.min.y || point.y > b.max.y) continue;
        if (c.overlapPoint(point)) fn(c);
    }
}

Collider2D* Physics2D::overlapPoint(Vector2 point, std::string_view tag) const {
    Collider2D* best = nullptr;
    float bestZ = 0.0f;
    forEachContaining(point, tag, [&](Collider2D& c) {
        const float z = c.node().position().z;
        // The strict comparison keeps the earlier added collider on a tie: with z of 2, 1, 1 the
        // second one wins.
        if (!best || z < bestZ) {
            best = &c;
            bestZ = z;
        }
    });
    return best;
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vector2 point, std::string_view tag) const {
    std::vector<Collider2D*> out;
    forEachContaining(point, tag, [&](Collider2D& c) { out.push_back(&c); });
    std::stable_sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->node().position().z < b->node().position().z;
    });
    return out;
}

}  // namespace Engine
