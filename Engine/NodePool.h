// Named pools of reusable nodes made from templates: spawn, ask whether spawned, despawn.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math.h"
#include "Engine/NodeRef.h"

namespace Engine {

class Application;
struct NodeTemplate;

/// One pool of nodes. A despawned node keeps its parent, name and components; it is inactive until spawned again.
class NodePool {
public:
    NodePool(Application& app, std::string name);

    const std::string& name() const { return _name; }

    /// A node of `tpl` at a world position and rotation under `parent` (none: a root), active. Reuses a
    /// despawned node made from the same template when there is one (its local scale is left as it was);
    /// otherwise instantiates the template.
    NodeRef spawn(const NodeTemplate& tpl, Vector3 position, Vector3 rotation, NodeRef parent = {});
    /// The same at the template's own position and rotation.
    NodeRef spawn(const NodeTemplate& tpl, NodeRef parent = {});
    /// Whether `node` was spawned by this pool and not despawned since.
    bool isSpawned(NodeRef node) const;
    /// Returns a spawned node: kills the tweens on it and below it without completing, then deactivates it
    /// (which stops its routines). False, and nothing done, for a node this pool does not hold as spawned.
    bool despawn(NodeRef node);
    /// Despawns every spawned node of the pool, oldest first.
    void despawnAll();
    /// Number of spawned nodes (that still exist).
    int spawnedCount() const;
    /// Number of despawned nodes ready for reuse (that still exist).
    int despawnedCount() const;
    /// The spawned nodes, oldest first.
    std::vector<NodeRef> spawned() const;
    /// Forgets every node (they stay in the scene; used when the scene is unloaded).
    void clear();

private:
    struct Item {
        NodeRef node;
        const NodeTemplate* tpl;
    };
    void prune();

    Application& _app;
    std::string _name;
    std::vector<Item> _spawned;
    std::vector<Item> _despawned;
};

/// The pools of one application by name (Application::pools()).
class PoolManager {
public:
    explicit PoolManager(Application& app) : _app(app) {}

    /// The pool named `name`, made empty the first time it is asked for.
    NodePool& pool(std::string_view name);
    /// Shorthand for pool(name).
    NodePool& operator[](std::string_view name) { return pool(name); }
    /// Whether a pool of that name exists.
    bool hasPool(std::string_view name) const;
    /// Empties every pool (the scene they lived in is going away).
    void clearAll();

private:
    Application& _app;
    std::map<std::string, std::unique_ptr<NodePool>, std::less<>> _pools;
};

}  // namespace Engine
