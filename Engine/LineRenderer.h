// A line between two nodes or two points (plain data for the renderer), optionally jagged like lightning.
#pragma once

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"

namespace Engine {

/// A line from a start to an end. When a start or end node is set (and exists) its world position is used,
/// otherwise the fixed point. A jagged line is redrawn with new random kinks `flickerRate` times a second.
class LineRenderer : public Component {
public:
    void setStartNode(NodeRef node) { _startNode = node; }
    void setEndNode(NodeRef node) { _endNode = node; }
    void setStartPoint(Vector3 p) { _startPoint = p; }
    void setEndPoint(Vector3 p) { _endPoint = p; }

    /// The world positions of the two ends as they are now.
    Vector3 startPosition() const;
    Vector3 endPosition() const;

    Color color() const { return _color; }
    void setColor(Color c) { _color = c; }
    float width() const { return _width; }
    void setWidth(float w) { _width = w; }
    bool jagged() const { return _jagged; }
    void setJagged(bool jagged) { _jagged = jagged; }
    float flickerRate() const { return _flickerRate; }
    void setFlickerRate(float perSecond) { _flickerRate = perSecond; }
    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order) { _sortingOrder = order; }

private:
    NodeRef _startNode, _endNode;
    Vector3 _startPoint, _endPoint;
    Color _color = Color::fromHex(0xBFE8FF);
    float _width = 0.08f;
    bool _jagged = false;
    float _flickerRate = 20.0f;
    int _sortingOrder = 0;
};

inline Vector3 LineRenderer::startPosition() const {
    if (Node* n = _startNode.get()) return n->position();
    return _startPoint;
}
inline Vector3 LineRenderer::endPosition() const {
    if (Node* n = _endNode.get()) return n->position();
    return _endPoint;
}

}  // namespace Engine
