// Node pools: reuse of despawned nodes made from the same template.
#include "Engine/NodePool.h"

#include <algorithm>

#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Engine/NodeTemplate.h"

namespace Engine {

// Recycles nodes by moving entries between a spawned and a despawned list, each entry pairing a
// weak handle with the address of its template. Spawning first drops entries whose node is gone,
// then reuses a match or instantiates the template; despawning moves the entry back and
// deactivates the node. The pool does not own its nodes, so they can be destroyed elsewhere at any
// time. The manager creates pools by name on first request.
NodePool::NodePool(Application& app, std::string name) : _app(app), _name(std::move(name)) {}

// Only spawn calls this, so the counts and listings test the handles themselves.
void NodePool::prune() {
    auto dead = [](const Item& i) { return !i.node; };
    _spawned.erase(std::remove_if(_spawned.begin(), _spawned.end(), dead), _spawned.end());
    _despawned.erase(std::remove_if(_despawned.begin(), _despawned.end(), dead), _despawned.end());
}

NodeRef NodePool::spawn(const NodeTemplate& tpl, Vector3 position, Vector3 rotation, NodeRef parent) {
    prune();
    for (auto it = _despawned.begin(); it != _despawned.end(); ++it) {
        // Templates match by address, not by content, and the entry despawned longest ago is taken
        // first.
        if (it->tpl != &tpl) continue;
        // Copied because the erase invalidates the iterator.
        const Item item = *it;
        _despawned.erase(it);
        Node& node = *item.node;
        // The parent goes first, since the world setters convert through it; keeping the old world
        // placement would be wasted work.
        node.setParent(parent, false);
        node.setPosition(position);
        node.setRotation(rotation);
        _spawned.push_back(item);
        // Activation comes last, so callbacks see the final placement and isSpawned() already
        // answers true.
        node.setActive(true);
        return item.node;
    }
    const NodeRef made = tpl.instantiate(_app, position, rotation, parent);
    // The handle may already be none if the node was destroyed during its activation.
    if (made) _spawned.push_back({made, &tpl});
    // A template marked inactive still yields an active node.
    if (Node* n = made.get(); n && !n->activeSelf()) n->setActive(true);
    return made;
}

NodeRef NodePool::spawn(const NodeTemplate& tpl, NodeRef parent) {
    return spawn(tpl, tpl.position, tpl.rotation, parent);
}

bool NodePool::isSpawned(NodeRef node) const {
    if (!node) return false;
    return std::any_of(_spawned.begin(), _spawned.end(), [&](const Item& i) { return i.node == node; });
}

bool NodePool::despawn(NodeRef ref) {
    Node* node = ref.get();
    if (!node) return false;
    auto it = std::find_if(_spawned.begin(), _spawned.end(), [&](const Item& i) { return i.node == ref; });
    if (it == _spawned.end()) return false;
    const Item item = *it;
    _spawned.erase(it);
    // The entry changes lists before deactivation, so a nested despawn of the same node returns
    // false.
    _despawned.push_back(item);
    // Tweens first: a node taken from the pool again must never be moved by an old tween.
    _app.tweens().killTweensOf(*node, true, false);
    node->setActive(false);
    return true;
}

void NodePool::despawnAll() {
    // Iterates over a copy because despawn erases from the list.
    const std::vector<Item> spawned = _spawned;
    for (const Item& i : spawned) despawn(i.node);
}

int NodePool::spawnedCount() const {
    return static_cast<int>(
        std::count_if(_spawned.begin(), _spawned.end(), [](const Item& i) { return bool(i.node); }));
}

int NodePool::despawnedCount() const {
    return static_cast<int>(
        std::count_if(_despawned.begin(), _despawned.end(), [](const Item& i) { return bool(i.node); }));
}

std::vector<NodeRef> NodePool::spawned() const {
    std::vector<NodeRef> out;
    for (const Item& i : _spawned)
        if (i.node) out.push_back(i.node);
    return out;
}

void NodePool::clear() {
    _spawned.clear();
    _despawned.clear();
}

NodePool& PoolManager::pool(std::string_view name) {
    auto it = _pools.find(name);
    if (it == _pools.end())
        it = _pools.emplace(std::string(name), std::make_unique<NodePool>(_app, std::string(name))).first;
    return *it->second;
}

bool PoolManager::hasPool(std::string_view name) const { return _pools.find(name) != _pools.end(); }

void PoolManager::clearAll() {
    // The pools themselves remain, so references from pool() stay valid.
    for (auto& [name, pool] : _pools) pool->clear();
}

}  // namespace Engine
