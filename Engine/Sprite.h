// A drawn shape on a node (plain data for the renderer): kind, size, tint, material parameters, order.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

/// The shapes the renderer knows how to draw in code.
enum class ShapeKind {
    RoundedRect,  ///< a rectangle with rounded corners (cornerRadius)
    Circle,
    Ring,       ///< a circle outline of thickness
    RadialArc,  ///< a ring drawn over part of its turn; the integer parameter "_Arc2" is the remaining arc in degrees
    Star,
    Arrow,
    Custom,  ///< drawn by the renderer's own art named by art()
};

/// A sprite: what shape to draw at the node, how big (local units, scaled with the node), in which tint.
/// Nodes draw back to front by world z (lower z nearer), then by sortingOrder (higher on top).
class Sprite final : public Component {
public:
    Sprite() = default;
    Sprite(ShapeKind kind, Vector2 size, Color tint) : _kind(kind), _size(size), _tint(tint) {}

    ShapeKind kind() const { return _kind; }
    /// Name of the art for ShapeKind::Custom (e.g. "die", "hand", "pauseIcon"); a hint for the other kinds.
    const std::string& art() const { return _art; }
    void setArt(std::string art) { _art = std::move(art); }
    Vector2 size() const { return _size; }
    void setSize(Vector2 size) { _size = size; }
    Color tint() const { return _tint; }
    void setTint(Color tint) { _tint = tint; }
    /// Corner radius of a RoundedRect, or line thickness of a Ring / RadialArc, in local units.
    float cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(float r) { _cornerRadius = r; }
    float thickness() const { return _cornerRadius; }
    void setThickness(float t) { _cornerRadius = t; }
    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order) { _sortingOrder = order; }

    /// An integer parameter of the sprite's material ("_Arc2"); `fallback` when never set.
    int getInt(std::string_view name, int fallback = 0) const;
    void setInt(std::string_view name, int value);

private:
    ShapeKind _kind = ShapeKind::RoundedRect;
    std::string _art;
    Vector2 _size{1.0f, 1.0f};
    Color _tint;
    float _cornerRadius = 0.15f;
    int _sortingOrder = 0;
    std::map<std::string, int, std::less<>> _ints;
};

inline int Sprite::getInt(std::string_view name, int fallback) const {
    auto it = _ints.find(name);
    return it == _ints.end() ? fallback : it->second;
}
inline void Sprite::setInt(std::string_view name, int value) {
    auto it = _ints.find(name);
    if (it == _ints.end()) _ints.emplace(std::string(name), value);
    else it->second = value;
}

}  // namespace Engine
