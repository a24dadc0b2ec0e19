// Marks a node as the root of an interface canvas: its subtree is drawn over the world, unaffected by the camera.
#pragma once

#include "Engine/Component.h"

namespace Engine {

/// An interface canvas (plain data for the renderer). Nodes below it are placed in canvas units: (0, 0) is
/// the screen centre, y up, one unit the same size as one world unit of the main camera, so the interface
/// is laid out with the same numbers as the world. The camera's position does not move it. Canvases draw
/// after the world, in sortingOrder.
class Canvas : public Component {
public:
    Canvas() = default;
    explicit Canvas(int sortingOrder) : _sortingOrder(sortingOrder) {}

    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order) { _sortingOrder = order; }

private:
    int _sortingOrder = 0;
};

/// Whether `node` is on an interface canvas (it or a parent carries a Canvas).
bool isOnCanvas(const class Node& node);

}  // namespace Engine
