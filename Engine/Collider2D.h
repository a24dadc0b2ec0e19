// 2-D colliders for point queries and pointer events.
#pragma once

#include <cstdint>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

/// Base of the 2-D colliders; a collider counts for queries when it is enabled and its node active in hierarchy.
class Collider2D : public Component {
public:
    /// Whether the world point (x, y) lies inside the collider, honouring the node's world placement.
    virtual bool overlapPoint(Vector2 world) const = 0;
    /// A world rectangle holding every point overlapPoint accepts (it may be a little larger).
    virtual void worldBounds(Vector2& min, Vector2& max) const = 0;
    /// Moves on whenever the collider's own shape changes (its size, offset or radius).
    std::uint32_t shapeVersion() const { return _shapeVersion; }

protected:
    void shapeChanged() { ++_shapeVersion; }

private:
    std::uint32_t _shapeVersion = 0;
};

/// An axis-aligned box in the node's local space (turned and scaled with the node).
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size, Vector2 offset = {}) : _size(size), _offset(offset) {}

    /// Size in local units (before the node's scale).
    Vector2 size() const { return _size; }
    void setSize(Vector2 size) {
        _size = size;
        shapeChanged();
    }
    /// Centre relative to the node, in local units.
    Vector2 offset() const { return _offset; }
    void setOffset(Vector2 offset) {
        _offset = offset;
        shapeChanged();
    }

    bool overlapPoint(Vector2 world) const override;
    void worldBounds(Vector2& min, Vector2& max) const override;

private:
    Vector2 _size{1.0f, 1.0f};
    Vector2 _offset;
};

/// A circle in the node's local space (radius scaled by the larger of the node's x and y scale).
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, Vector2 offset = {}) : _radius(radius), _offset(offset) {}

    float radius() const { return _radius; }
    Vector2 offset() const { return _offset; }
    void setOffset(Vector2 offset) {
        _offset = offset;
        shapeChanged();
    }

    bool overlapPoint(Vector2 world) const override;
    void worldBounds(Vector2& min, Vector2& max) const override;

private:
    float _radius = 0.5f;
    Vector2 _offset;
};

}  // namespace Engine
