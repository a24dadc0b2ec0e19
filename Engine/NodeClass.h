// The Node class alone, for Engine/Component.h; everything else includes Engine/Node.h, which adds the
// Component class that the node's templates need.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/Math.h"
#include "Engine/NodeRef.h"

namespace Engine {

class Application;
class Component;

/// One object of the scene. Nodes are made by Application::createNode / Scene::createNode or from a
/// NodeTemplate, live in the application's active scene and are destroyed with destroy() or when the
/// scene is unloaded.
///
/// Placement: local position, rotation (Euler degrees) and scale relative to the parent. World values
/// compose through the hierarchy in 2-D: a child's local position is scaled by the parent's world scale,
/// turned by the parent's world z rotation and added to the parent's world position; world z adds up;
/// world rotation is the sum of the Euler angles along the chain (x and y are kept, z is what turns);
/// world scale is the product of the local scales.
class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// This node's handle.
    NodeRef ref() const { return _ref; }
    /// The application the node lives in.
    Application& app() const { return *_app; }

    const std::string& name() const { return _name; }
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    /// Whether the node's tag equals `tag`.
    bool compareTag(std::string_view tag) const { return _tag == tag; }

    /// The node's own active flag.
    bool activeSelf() const { return _activeSelf; }
    /// Whether this node and all its parents are active (and it is not destroyed).
    bool isActiveInHierarchy() const;
    /// Sets the own active flag; enables or disables the components of the subtree as the lifecycle says.
    void setActive(bool active);
    /// Whether destroy() was called on this node or a parent.
    bool isDestroyed() const { return _destroyed; }
    /// Destroys the node and its subtree (see Application::destroy).
    void destroy();

    // Placement.
    Vector3 localPosition() const { return _localPosition; }
    void setLocalPosition(Vector3 p) {
        _localPosition = p;
        touchPlacement();
    }
    /// Local rotation, Euler degrees.
    Vector3 localRotation() const { return _localRotation; }
    void setLocalRotation(Vector3 euler) {
        _localRotation = euler;
        touchPlacement();
    }
    Vector3 localScale() const { return _localScale; }
    void setLocalScale(Vector3 s) {
        _localScale = s;
        touchPlacement();
    }
    /// Sets the local scale to (s, s, s).
    void setLocalScale(float s) { setLocalScale(Vector3{s, s, s}); }

    /// World position.
    Vector3 position() const;
    void setPosition(Vector3 world);
    /// World rotation, Euler degrees.
    Vector3 rotation() const;
    void setRotation(Vector3 worldEuler);
    /// World scale (product of the local scales up the chain).
    Vector3 lossyScale() const;
    /// World point of a point given in this node's local space.
    Vector3 transformPoint(Vector3 local) const;
    /// Local point (in this node's space) of a world point; inverse of transformPoint where scale is not 0.
    Vector3 inverseTransformPoint(Vector3 world) const;

    // Hierarchy.
    /// The parent, or nullptr for a root.
    Node* parent() const { return _parent; }
    /// Moves the node under `parent` (none: make it a root), as the last child. With keepWorld the world
    /// position, rotation and scale stay as they are; otherwise the local values stay.
    void setParent(NodeRef parent, bool keepWorld = true);
    /// Number of direct children.
    int childCount() const { return static_cast<int>(_children.size()); }
    /// Child i in child order, or nullptr when i is out of range.
    Node* child(int i) const;
    /// The direct children in child order.
    const std::vector<Node*>& children() const { return _children; }
    /// Index among the parent's children (or among the scene's roots).
    int siblingIndex() const;
    /// Moves the node to index i among its siblings (clamped).
    void setSiblingIndex(int i);
    /// The direct child named `name`, or a path "a/b/c" of child names; nullptr when absent.
    Node* find(std::string_view nameOrPath) const;
    /// The first node named `name` in the subtree below this node (depth first, child order); nullptr when absent.
    Node* findInDescendants(std::string_view name) const;
    /// Whether `ancestor` is this node or one of its parents.
    bool isChildOf(const Node* ancestor) const;
    /// Whether this node's world placement (its own or any parent's position, rotation, scale or parent)
    /// may have changed after the placement clock read `stamp` (see placementClock).
    bool placementChangedSince(std::uint64_t stamp) const;
    /// A clock that moves on whenever any node's placement changes: a value read from it, kept beside
    /// something worked out from placements, tells later whether that is still true.
    static std::uint64_t placementClock() { return _placementClock; }

    // Components.
    /// Adds a component; if the node is active in hierarchy its awake() and onEnable() run before this returns.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(std::move(component));
        return result;
    }
    /// `c` as a T when its type is exactly T. Written over a deduced `C`, so that the expression waits
    /// for Component to be complete (clang checks a non-dependent typeid where the template is written).
    template <typename T, typename C>
    static T* exactComponent(C* c) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    }
    /// The first component of type T (or derived from it), or nullptr.
    template <typename T>
    T* getComponent() const {
        for (const auto& c : _components) {
            T* t = nullptr;
            // A final type matches only itself: comparing the exact type costs a fraction of a cast's walk.
            if constexpr (std::is_final_v<T>) t = exactComponent<T>(c.get());
            else t = dynamic_cast<T*>(c.get());
            if (t && !componentDestroyed(*c)) return t;
        }
        return nullptr;
    }
    /// Every component of type T on this node.
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !componentDestroyed(*c)) out.push_back(t);
        return out;
    }
    /// The first component of type T on this node or below it (depth first), or nullptr.
    template <typename T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (Node* c : _children)
            if (T* t = c->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    /// Removes one component: onDisable() and onDestroy() as for a destroyed node; memory freed at the end of the
    /// frame.
    void removeComponent(Component& component);
    /// The components in the order they were added (destroyed ones included until the end of the frame).
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Application;
    friend class Component;
    friend class Scene;
    Node(Application& app, std::string name);
    void attach(std::unique_ptr<Component> component);
    static bool componentDestroyed(const Component& c);
    void touchPlacement() { _placementStamp = ++_placementClock; }

    static inline std::uint64_t _placementClock = 0;

    Application* _app;
    NodeRef _ref;
    std::string _name;
    std::string _tag;
    bool _activeSelf = true;
    bool _live = false;  // lifecycle state: components enabled for an active hierarchy
    bool _destroyed = false;
    Vector3 _localPosition;
    Vector3 _localRotation;
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    Node* _parent = nullptr;
    std::uint64_t _placementStamp = 0;  // the placement clock when this node's own placement last changed
    std::vector<Node*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::size_t _ownerIndex = 0;      // index in the application's list of live nodes
    bool _hasDeadComponents = false;  // removed components wait for the end of the frame
};

}  // namespace Engine
