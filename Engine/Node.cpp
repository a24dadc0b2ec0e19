// Node placement, hierarchy and component bookkeeping; the lifecycle itself lives in Application.
#include "Engine/Node.h"

#include <algorithm>

#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace Engine {
namespace {

// Places nodes in a hierarchy and edits that hierarchy, handing lifecycle effects to the
// application. World values are not stored: the getters recurse through the parents on each call,
// and the world setters convert back to local values through the parent. A placement change stamps
// only the node itself, so a descendant learns of it by walking up its chain. Changes to the
// active flag, to the parent or to components end in a call to the application, made after the
// node's own fields are set.
Vector3 divideSafe(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

// A point of a node's local space carried into its parent's space.
Vector3 toParentSpace(Vector3 localPosition, Vector3 localRotation, Vector3 localScale, Vector3 p) {
    // Scale comes before the turn and the offset last. With position (10, 0), rotation 180 and
    // scale 2, the point (1, 0) becomes (2, 0), then (-2, 0), then (8, 0).
    const Vector2 turned = rotate(Vector2{p.x * localScale.x, p.y * localScale.y}, localRotation.z);
    return {localPosition.x + turned.x, localPosition.y + turned.y, localPosition.z + p.z * localScale.z};
}

}  // namespace

Node::Node(Application& app, std::string name) : _app(&app), _name(std::move(name)) { _ref = NodeRegistry::add(this); }

// A ref whose generation is already out of date is ignored by the registry, so its slot cannot be
// freed twice.
Node::~Node() { NodeRegistry::remove(_ref); }

bool Node::isActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_activeSelf || n->_destroyed) return false;
    return true;
}

void Node::setActive(bool active) {
    if (_destroyed) return;
    _activeSelf = active;
    // The flag must be set first, because isActiveInHierarchy() reads it.
    _app->reconcile(*this);
}

void Node::destroy() { _app->destroy(_ref); }

Vector3 Node::position() const { return _parent ? _parent->transformPoint(_localPosition) : _localPosition; }

void Node::setPosition(Vector3 world) {
    // On an axis where a parent's scale is 0 the division yields 0, so position() may then differ
    // from the requested point.
    _localPosition = _parent ? _parent->inverseTransformPoint(world) : world;
    touchPlacement();
}

// Angles are summed without wrapping: 270 under a parent at 270 reads as 540.
Vector3 Node::rotation() const { return _parent ? _parent->rotation() + _localRotation : _localRotation; }

void Node::setRotation(Vector3 worldEuler) {
    _localRotation = _parent ? worldEuler - _parent->rotation() : worldEuler;
    touchPlacement();
}

Vector3 Node::lossyScale() const { return _parent ? scale(_parent->lossyScale(), _localScale) : _localScale; }

Vector3 Node::transformPoint(Vector3 local) const {
    const Vector3 p = toParentSpace(_localPosition, _localRotation, _localScale, local);
    return _parent ? _parent->transformPoint(p) : p;
}

// Undoes transformPoint in reverse order, outermost parent first: offset, turn, then scale. For
// the node at (10, 0) turned 180 with scale 2, (8, 0) gives (-2, 0), (2, 0) and finally (1, 0).
Vector3 Node::inverseTransformPoint(Vector3 world) const {
    const Vector3 p = _parent ? _parent->inverseTransformPoint(world) : world;
    const Vector3 d = p - _localPosition;
    const Vector2 unturned = rotate(Vector2{d.x, d.y}, -_localRotation.z);
    return divideSafe({unturned.x, unturned.y, d.z}, _localScale);
}

bool Node::placementChangedSince(std::uint64_t stamp) const {
    for (const Node* n = this; n; n = n->_parent)
        if (n->_placementStamp > stamp) return true;
    return false;
}

// The walk starts at the node itself, which lets setParent reject both the node and its
// descendants with one test.
bool Node::isChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->_parent)
        if (n == ancestor) return true;
    return false;
}

void Node::setParent(NodeRef parentRef, bool keepWorld) {
    if (_destroyed) return;
    Node* newParent = parentRef.get();
    // Generation 0 is the default handle and asks for a root; any other handle that no longer
    // resolves named a node that is gone.
    if (parentRef.generation() != 0 && !newParent) {
        Log::error("A node was to be attached to a destroyed parent; it stays where it is.");
        return;
    }
    if (newParent && newParent->isChildOf(this)) {
        Log::error("A node cannot be attached below itself; it stays where it is.");
        return;
    }
    if (newParent == _parent) return;  // keeps the sibling order (groups rely on child order)
    // World values are read while the old parent is still linked, since they are composed through
    // it.
    const Vector3 worldPosition = position();
    const Vector3 worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    _app->detachFromParent(*this);
    if (newParent) {
        _parent = newParent;
        newParent->_children.push_back(this);
    } else {
        _app->addRoot(*this);
    }
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // A world scale of 6 under a parent of world scale 3 becomes local 2.
        _localScale = newParent ? divideSafe(worldScale, newParent->lossyScale()) : worldScale;
    }
    touchPlacement();
    // The new parents may differ in active state, so the subtree's lifecycle is brought into line
    // even when the node's own flag is unchanged.
    _app->reconcile(*this);
}

Node* Node::child(int i) const {
    if (i < 0 || i >= static_cast<int>(_children.size())) return nullptr;
    return _children[static_cast<std::size_t>(i)];
}

int Node::siblingIndex() const {
    const std::vector<Node*>& siblings = _parent ? _parent->_children : _app->scene().roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Node::setSiblingIndex(int i) {
    if (_destroyed) return;
    std::vector<Node*>& siblings = _parent ? _parent->_children : _app->scene()._roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The index counts the siblings without this node. Moving A to 2 in A, B, C leaves B, C and
    // inserts at the end; 99 gives the same result.
    const int clamped = std::clamp(i, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

// Follows the first child matching each part and never backs up: if two children are named "a" and
// only the second holds "b", "a/b" finds nothing. An empty path gives nullptr, and a trailing
// slash is ignored.
Node* Node::find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const Node* c : at->_children)
            if (c->_name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Node*>(at);
}

Node* Node::findInDescendants(std::string_view name) const {
    for (Node* c : _children) {
        if (c->_name == name) return c;
        if (Node* deeper = c->findInDescendants(name)) return deeper;
    }
    return nullptr;
}

void Node::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._node = this;
    if (_destroyed) {
        // A component added to a node that is going away never lives; it is freed with the node.
        c._destroyed = true;
        _components.push_back(std::move(component));
        return;
    }
    _components.push_back(std::move(component));
    // Colliders are registered before activation, so physics already knows them when the
    // component's callbacks run.
    if (auto* collider = dynamic_cast<Collider2D*>(&c)) _app->physics().add(collider);
    if (_live) _app->activateComponent(c);
}

bool Node::componentDestroyed(const Component& c) { return c._destroyed; }

void Node::removeComponent(Component& component) {
    if (component._node != this || component._destroyed) return;
    _app->destroyComponent(component);
    // The component stays in the list, flagged as destroyed, and lookups skip it until the end of
    // the frame.
    _hasDeadComponents = true;
    _app->_componentsRemoved = true;
}

}  // namespace Engine
