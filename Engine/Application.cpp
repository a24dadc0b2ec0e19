// The application: lifecycle bookkeeping of nodes and components, and the frame.
#include "Engine/Application.h"

#include <algorithm>
#include <cmath>

#include "Engine/Collider2D.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"

namespace Engine {
namespace {

// Applications alive, oldest first; the newest is current unless another was chosen.
struct Registry {
    std::vector<Application*> live;
    bool none = false;  // setCurrent(nullptr) was called
};

Registry& registry() {
    static Registry r;
    return r;
}

void collectSubtree(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (Node* c : node.children()) collectSubtree(*c, out);
}

}  // namespace

Application::Application(std::uint64_t randomSeed)
    : _random(randomSeed), _routines(_time), _tweens(_time), _pools(*this), _scenes(*this) {
    registry().live.push_back(this);
    registry().none = false;
}

Application::~Application() {
    _scenes.unloadActive();
    _routines.stopAll(nullptr);
    _tweens.killAll();
    freeGraveyard();
    // Nodes made while no scene was active (none in practice) still belong to us.
    _nodes.clear();
    auto& live = registry().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Application* Application::current() {
    const Registry& r = registry();
    return r.none || r.live.empty() ? nullptr : r.live.back();
}

void Application::setCurrent(Application* app) {
    Registry& r = registry();
    r.none = app == nullptr;
    if (!app) return;
    auto it = std::find(r.live.begin(), r.live.end(), app);
    if (it == r.live.end()) return;
    r.live.erase(it);
    r.live.push_back(app);
}

void Application::step(float seconds) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) seconds = 0.0f;
    _time.frameCount += 1;
    _time.deltaTime = seconds;
    _time.time += seconds;
    _scenes.advanceAsync();
    _input.beginFrame();
    dispatchPointer();
    runPendingStarts();
    runUpdates();
    _routines.resumeDue();
    _tweens.advance(seconds);
    freeGraveyard();
}

template <typename Fn>
void Application::forEachAwoken(Fn&& fn) {
    // Snapshot first: a hook may change the hierarchy; memory stays valid until the end of the frame.
    std::vector<Node*> nodes;
    for (Node* root : scene().roots()) collectSubtree(*root, nodes);
    std::vector<Component*> components;
    for (Node* n : nodes)
        for (const auto& c : n->_components) components.push_back(c.get());
    for (Component* c : components)
        if (c->_awoken && !c->_destroyed && c->_node->_live) fn(*c);
}

void Application::pause(bool paused) {
    forEachAwoken([paused](Component& c) { c.onApplicationPause(paused); });
}

void Application::quit() {
    forEachAwoken([](Component& c) { c.onApplicationQuit(); });
}

Node& Application::createNode(std::string name, NodeRef parentRef) {
    std::unique_ptr<Node> owned(new Node(*this, std::move(name)));
    Node& node = *owned;
    node._ownerIndex = _nodes.size();
    _nodes.push_back(std::move(owned));
    Node* parent = parentRef.get();
    if (parentRef.generation() != 0 && !parent)
        Log::warning("A node '" + node.name() + "' was made under a destroyed parent; it is made a root instead.");
    node.touchPlacement();
    if (parent) {
        node._parent = parent;
        parent->_children.push_back(&node);
    } else {
        addRoot(node);
    }
    reconcile(node);
    return node;
}

void Application::addRoot(Node& node, int index) {
    node._parent = nullptr;
    node.touchPlacement();
    auto& roots = scene()._roots;
    if (index < 0 || index >= static_cast<int>(roots.size())) roots.push_back(&node);
    else roots.insert(roots.begin() + index, &node);
}

void Application::detachFromParent(Node& node) {
    std::vector<Node*>& siblings = node._parent ? node._parent->_children : scene()._roots;
    auto it = std::find(siblings.begin(), siblings.end(), &node);
    if (it != siblings.end()) siblings.erase(it);
    node._parent = nullptr;
    node.touchPlacement();
}

void Application::destroy(NodeRef ref) {
    Node* node = ref.get();
    if (!node || node->_destroyed) return;

    std::vector<Node*> subtree;
    collectSubtree(*node, subtree);
    for (Node* n : subtree) n->_destroyed = true;

    // onDisable cascade (parent first, child order) and routines stopped, exactly as for a deactivation.
    const bool parentLive = node->_parent ? node->_parent->_live : true;
    reconcileTree(*node, parentLive);

    // Hooks may have added children below the dying node; they go with it.
    subtree.clear();
    collectSubtree(*node, subtree);
    for (Node* n : subtree) {
        n->_destroyed = true;
        for (std::size_t i = 0; i < n->_components.size(); ++i) destroyComponent(*n->_components[i]);
    }

    detachFromParent(*node);
    node->_parent = nullptr;  // the subtree keeps its inner links until it is freed
    for (Node* n : subtree) {
        NodeRegistry::remove(n->_ref);
        if (_pointer.node == n->_ref) _pointer = {};
    }
    _tweens.killOrphans();
    for (Node* n : subtree) {
        // Move ownership to the graveyard; the last live node fills the hole.
        const std::size_t i = n->_ownerIndex;
        if (i < _nodes.size() && _nodes[i].get() == n) {
            _graveNodes.push_back(std::move(_nodes[i]));
            if (i + 1 != _nodes.size()) {
                _nodes[i] = std::move(_nodes.back());
                _nodes[i]->_ownerIndex = i;
            }
            _nodes.pop_back();
        }
    }
}

Node* Application::find(std::string_view name) const { return scene().find(name); }
Node* Application::findWithTag(std::string_view tag) const { return scene().findWithTag(tag); }
std::vector<Node*> Application::findAllWithTag(std::string_view tag) const { return scene().findAllWithTag(tag); }

double Application::secondsUntilDue() const {
    if (!_pendingStarts.empty() || _scenes.isLoadDue()) return 0.0;
    double due = std::min(_routines.secondsUntilDue(), _tweens.secondsUntilDue());
    for (const Component* c : _updateList) {
        if (due <= 0.0) break;
        if (c && c->_started && c->_enabledLive) due = std::min(due, c->secondsUntilDue());
    }
    return std::max(0.0, due);
}

int Application::updatingCount() const {
    int n = 0;
    for (const Component* c : _updateList)
        if (c && c->_started && c->_enabledLive) ++n;
    return n;
}

void Application::reconcile(Node& node) {
    if (building()) return;
    const bool parentLive = node._parent ? node._parent->_live : true;
    reconcileTree(node, parentLive);
}

void Application::reconcileTree(Node& n, bool parentLive) {
    const bool target = parentLive && n._activeSelf && !n._destroyed;
    if (target && !n._live) {
        n._live = true;
        // Indices, not iterators: hooks may add components or children as we go, and re-check n._live
        // because a hook may have deactivated this node again.
        for (std::size_t i = 0; i < n._components.size() && n._live; ++i) {
            Component& c = *n._components[i];
            if (!c._destroyed) activateComponent(c);
        }
        reconcileChildren(n);
    } else if (!target && n._live) {
        n._live = false;
        for (std::size_t i = 0; i < n._components.size() && !n._live; ++i) {
            Component& c = *n._components[i];
            if (c._destroyed) continue;
            _routines.stopAll(&c);
            deactivateComponent(c, true);
        }
        reconcileChildren(n);
    }
}

void Application::reconcileChildren(Node& n) {
    if (n._children.empty()) return;
    // A snapshot: hooks may destroy or move children while we walk. Moved children were brought in line
    // by their own setParent; destroyed ones keep their memory until the end of the frame.
    const std::vector<Node*> children = n._children;
    const bool live = n._live;
    for (Node* child : children) {
        if (n._live != live) return;  // a hook flipped this node again; that call has walked the children
        if (child->_parent == &n) reconcileTree(*child, live);  // destroyed or moved away: no longer ours
    }
}

void Application::activateComponent(Component& c) {
    if (!c._awoken) {
        c._awoken = true;
        c.awake();
    }
    if (c._destroyed || !c._node->_live || !c._enabled || c._enabledLive) return;
    c._enabledLive = true;
    if (!c._emptyUpdate) {
        c._updateSlot = static_cast<std::int32_t>(_updateList.size());
        _updateList.push_back(&c);
    }
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _pendingStarts.push_back(&c);
    }
    c.onEnable();
}

void Application::deactivateComponent(Component& c, bool) {
    if (!c._enabledLive) return;
    c._enabledLive = false;
    if (c._updateSlot >= 0 && static_cast<std::size_t>(c._updateSlot) < _updateList.size() &&
        _updateList[static_cast<std::size_t>(c._updateSlot)] == &c)
        _updateList[static_cast<std::size_t>(c._updateSlot)] = nullptr;
    c._updateSlot = -1;
    _updateListDirty = true;
    c._subscriptions.clear();
    c.onDisable();
}

void Application::destroyComponent(Component& c) {
    if (c._destroyed) return;
    _routines.stopAll(&c);
    deactivateComponent(c, false);
    c._destroyed = true;
    if (c._awoken) c.onDestroy();
    _routines.stopAll(&c);
    c._subscriptions.clear();  // anything subscribed while disabled
    if (auto* collider = dynamic_cast<Collider2D*>(&c)) _physics.remove(collider);
    for (Component*& p : _pendingStarts)
        if (p == &c) p = nullptr;
}

void Application::runPendingStarts() {
    // Starts may enable further components; those start in this same phase.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i];
        if (!c) continue;
        c->_startQueued = false;
        if (c->_enabledLive && !c->_started && !c->_destroyed) {
            c->_started = true;
            c->start();
        }
    }
    _pendingStarts.clear();
}

void Application::runUpdates() {
    const std::size_t count = _updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _updateList[i];
        if (c && c->_started && c->_enabledLive) {
            c->update();
            if (c->_emptyUpdate && c->_updateSlot == static_cast<std::int32_t>(i)) {
                _updateList[i] = nullptr;
                c->_updateSlot = -1;
                _updateListDirty = true;
            }
        }
    }
    if (_updateListDirty) {
        // Keep activation order: a stable squeeze, never swap-and-pop.
        std::size_t out = 0;
        for (std::size_t i = 0; i < _updateList.size(); ++i)
            if (Component* c = _updateList[i]) {
                c->_updateSlot = static_cast<std::int32_t>(out);
                _updateList[out++] = c;
            }
        _updateList.resize(out);
        _updateListDirty = false;
    }
}

void Application::dispatchPointer() {
    auto send = [](Node* node, void (Component::*hook)()) {
        if (!node) return;
        for (std::size_t i = 0; i < node->_components.size(); ++i) {
            Component& c = *node->_components[i];
            if (c._enabledLive && !c._destroyed) (c.*hook)();
        }
    };
    auto hitAt = [this](Vector2 screen) -> Node* {
        const Vector3 world = _camera.screenToWorld({screen.x, screen.y, 0.0f});
        Collider2D* col = _physics.overlapPoint(world.xy());
        return col ? &col->node() : nullptr;
    };

    if (!_pointer.down) {
        if (_input.touchCount() == 0) return;
        const Touch& t = _input.getTouch(0);
        if (t.phase != TouchPhase::Began) return;
        Node* hit = hitAt(t.position);
        if (!hit) return;
        _pointer = {true, t.fingerId, hit->ref(), true};
        send(hit, &Component::onPointerDown);
        return;
    }

    const Touch* touch = nullptr;
    for (const Touch& t : _input.touches())
        if (t.fingerId == _pointer.fingerId) touch = &t;
    Node* pressed = _pointer.node.get();
    if (!pressed) {
        _pointer = {};
        return;
    }
    if (!touch) {
        // The finger vanished without an end: it leaves the collider and releases without a click.
        const bool wasOver = _pointer.over;
        _pointer = {};
        if (wasOver) send(pressed, &Component::onPointerExit);
        send(pressed, &Component::onPointerUp);
        return;
    }
    const bool overNow = hitAt(touch->position) == pressed;
    switch (touch->phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (_pointer.over && !overNow) {
                _pointer.over = false;
                send(pressed, &Component::onPointerExit);
            } else if (!_pointer.over && overNow) {
                _pointer.over = true;
                send(pressed, &Component::onPointerEnter);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            const bool click = touch->phase == TouchPhase::Ended && overNow;
            // A finger lifted off the collider (with no move frame in between) or cancelled over it has
            // left it: say so before the release, so that a pressed look is always undone.
            const bool leaves = _pointer.over && !click;
            _pointer = {};
            if (leaves) send(pressed, &Component::onPointerExit);
            send(pressed, &Component::onPointerUp);
            if (click && pressed->ref().get()) send(pressed, &Component::onPointerClick);
            break;
        }
    }
}

void Application::freeGraveyard() {
    // Components removed from nodes that live on are taken out first; nodes that died take theirs along.
    for (auto& owned : _nodes) {
        if (!_componentsRemoved) break;
        Node& n = *owned;
        if (!n._hasDeadComponents) continue;
        auto& comps = n._components;
        for (auto& c : comps)
            if (c->_destroyed) _graveComponents.push_back(std::move(c));
        comps.erase(std::remove(comps.begin(), comps.end(), nullptr), comps.end());
        n._hasDeadComponents = false;
    }
    _componentsRemoved = false;
    _graveNodes.clear();
    _graveComponents.clear();
}

void Application::endBuild() {
    if (_buildDepth > 0 && --_buildDepth == 0) {
        const std::vector<Node*> roots = scene().roots();
        for (Node* root : roots)
            if (NodeRef(root).get()) reconcile(*root);
    }
}

}  // namespace Engine
