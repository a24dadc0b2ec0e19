// Whether a node lies on an interface canvas.
#include "Engine/Canvas.h"

#include "Engine/Node.h"

namespace Engine {

bool isOnCanvas(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (n->getComponent<Canvas>()) return true;
    return false;
}

}  // namespace Engine
