// A scene: the root nodes that make up one screen of the game, with its build index and name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/NodeRef.h"

namespace Engine {

class Application;
class Node;

/// The loaded scene. Root nodes are kept in order; the renderer and the lifecycle walk them in that order.
class Scene {
public:
    Scene(Application& app, int buildIndex, std::string name)
        : _app(app), _buildIndex(buildIndex), _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Build index the scene was registered with (-1 for the empty start-up scene).
    int buildIndex() const { return _buildIndex; }
    const std::string& name() const { return _name; }
    Application& app() const { return _app; }

    /// A new node named `name` under `parent` (none: a new root of this scene).
    Node& createNode(std::string name, NodeRef parent = {});
    /// The root nodes in order.
    const std::vector<Node*>& roots() const { return _roots; }
    /// The first node in the scene with that name (depth first), or nullptr.
    Node* find(std::string_view name) const;
    /// The first node with that tag (depth first), or nullptr.
    Node* findWithTag(std::string_view tag) const;
    /// Every node with that tag, depth first in child order.
    std::vector<Node*> findAllWithTag(std::string_view tag) const;
    /// Number of nodes in the scene.
    int nodeCount() const;

private:
    friend class Application;
    friend class Node;
    Application& _app;
    int _buildIndex;
    std::string _name;
    std::vector<Node*> _roots;
};

}  // namespace Engine
