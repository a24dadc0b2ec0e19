// Point queries over the colliders of one application.
#include "Engine/Physics2D.h"

#include <algorithm>

#include "Engine/Collider2D.h"
#include "Engine/Node.h"

namespace Engine {

void Physics2D::add(Collider2D* collider) {
  if (std::find(_colliders.begin(), _colliders.end(), collider) == _colliders.end()) _colliders.push_back(collider);
}

void Physics2D::remove(Collider2D* collider) {
  _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), collider), _colliders.end());
}

namespace {

bool counts(const Collider2D& c, Vector2 point, std::string_view tag) {
  if (!c.isActiveAndEnabled()) return false;
  if (!tag.empty() && !c.node().compareTag(tag)) return false;
  return c.overlapPoint(point);
}

}  // namespace

Collider2D* Physics2D::overlapPoint(Vector2 point, std::string_view tag) const {
  Collider2D* best = nullptr;
  float bestZ = 0.0f;
  for (Collider2D* c : _colliders) {
    if (!counts(*c, point, tag)) continue;
    const float z = c->node().position().z;
    if (!best || z < bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vector2 point, std::string_view tag) const {
  std::vector<Collider2D*> out;
  for (Collider2D* c : _colliders)
    if (counts(*c, point, tag)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](const Collider2D* a, const Collider2D* b) { return a->node().position().z < b->node().position().z; });
  return out;
}

}  // namespace Engine
