// A node template: the recipe from which pools and game code make new nodes with their components.
#pragma once

#include <functional>
#include <string>

#include "Engine/Math.h"
#include "Engine/NodeRef.h"

namespace Engine {

class Application;
class Node;

/// A prototype for instancing, made by the scene builder and kept for the process (components hold
/// `const NodeTemplate*`). A new node gets the template's name, tag and local placement, then `build`
/// adds its components and children; only then is it activated, so every awake() sees the whole node.
struct NodeTemplate {
    std::string name;
    std::string tag;
    /// Position, rotation (Euler degrees) and local scale a new node is given.
    Vector3 position;
    Vector3 rotation;
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    /// Whether the new node is active.
    bool active = true;
    /// Adds components and children to a new node (may be empty).
    std::function<void(Node&)> build;

    /// A new node under `parent` (none: a root of the active scene) with the template's local placement.
    NodeRef instantiate(Application& app, NodeRef parent = {}) const;
    /// A new node under `parent` at a world position and world rotation.
    NodeRef instantiate(Application& app, Vector3 worldPosition, Vector3 worldRotation, NodeRef parent = {}) const;
};

}  // namespace Engine
