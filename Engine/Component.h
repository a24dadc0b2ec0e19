// Base class of everything that a node carries, with the lifecycle the engine calls on it.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Engine/NodeRef.h"
#include "Engine/Routine.h"
#include "Engine/Time.h"
#include "Events/Subscriptions.h"

namespace Engine {

class Application;
class Node;

/// A behaviour or data block attached to one node (Node::addComponent<T>(args...)).
///
/// Lifecycle, exactly as the engine calls it:
///  - awake(): once, when the node is first active in hierarchy (at once if it already is when the
///    component is added; for a scene being built, after the whole scene exists). Called even when the
///    component itself is disabled.
///  - onEnable(): each time the component becomes active and enabled (node active in hierarchy and
///    enabled flag set), right after awake() the first time.
///  - start(): once, before the component's first update(), in the "pending starts" phase of the first
///    frame in which it is active and enabled at that phase. A component enabled later in a frame (in an
///    update, a routine or a tween completion) starts, and first updates, in the next frame.
///  - update(): every frame while active and enabled, after every pending start().
///  - onDisable(): each time it stops being active and enabled (node or a parent deactivated, enabled
///    flag cleared, node destroyed). Its subscriptions are undone just before, and its routines too
///    when the node goes inactive.
///  - onDestroy(): once, when the node (or the component) is destroyed, after onDisable(); only for
///    components that were awoken.
///  - onApplicationPause(bool) / onApplicationQuit(): on every awoken component whose node is active.
///  - pointer hooks, on the components of the node whose collider the pointer (the first finger) acts on:
///    onPointerDown() pressed on it; onPointerExit() left it while pressed; onPointerEnter() came back over it
///    while pressed; onPointerUp() released (wherever); onPointerClick() released over the collider it was
///    pressed on (after onPointerUp()).
///
/// Activation and deactivation cascade through the hierarchy parent first, then children in child order;
/// within a node, components in the order they were added. Changes made inside any hook (components
/// added, nodes activated, deactivated or destroyed) are safe: walks re-check state as they go, and memory
/// of destroyed nodes and components is freed only at the end of the frame.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The node carrying this component.
    Node& node() const { return *_node; }
    /// Handle of the node carrying this component.
    NodeRef nodeRef() const;
    /// The application the node lives in.
    Application& app() const;

    /// The component's own enabled flag (default true).
    bool enabled() const { return _enabled; }
    /// Sets the enabled flag; calls onEnable()/onDisable() when that changes the active-and-enabled state.
    void setEnabled(bool enabled);
    /// Whether the node is active in hierarchy and this component is enabled (and not destroyed).
    bool isActiveAndEnabled() const { return _enabledLive; }
    /// Whether this component's node or the component itself was destroyed.
    bool isDestroyed() const { return _destroyed; }

    /// Starts a routine owned by this component; runs it at once up to its first wait.
    /// Returns an empty handle (and logs a warning) if the node is not active in hierarchy.
    RoutineHandle startRoutine(Routine routine);
    /// Stops a routine started by this component (nothing if it has ended); clears nothing in `handle`.
    void stopRoutine(const RoutineHandle& handle);
    /// Stops every routine of this component.
    void stopAllRoutines();

    /// Shorthand for node().getComponent<T>().
    template <typename T>
    T* getComponent() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    /// Every frame (see above). A component that keeps this empty one is taken off the frame's update
    /// list after its first call, so a frame costs nothing for the many components that never update.
    virtual void update() { _emptyUpdate = true; }
    /// Seconds of game time for which the frames may stop before this component's update() would act
    /// on time having passed (asked for between frames, of components on the update list). The default,
    /// 0, is for an update that moves something on every frame; one that only answers input, events or
    /// state that other frames change returns kNeverDue, and one that waits returns how long.
    virtual double secondsUntilDue() const { return 0.0; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool paused) { (void)paused; }
    virtual void onApplicationQuit() {}
    virtual void onPointerDown() {}
    virtual void onPointerExit() {}
    virtual void onPointerEnter() {}
    virtual void onPointerUp() {}
    virtual void onPointerClick() {}

protected:
    /// Adds `handler` on `self` (this component) to `channel` until the component is next disabled or
    /// destroyed; call it from onEnable(). The channel's adding order and raise rules hold
    /// (Events/Subscriptions.h). `self` names the class whose overload of `handler` is meant.
    template <class T, class... Args>
    void subscribe(Events::EventChannel<Args...>& channel, T* self,
                   void (std::type_identity_t<T>::*handler)(std::type_identity_t<Args>...)) {
        static_assert(std::is_base_of_v<Component, T>, "a component subscribes its own handlers");
        _subscriptions.add(channel, self, handler);
    }

private:
    friend class Node;
    friend class Application;

    Events::Subscriptions _subscriptions;  // undone at every disable and at destruction

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledLive = false;  // onEnable() called and onDisable() not yet
    bool _destroyed = false;
    bool _startQueued = false;
    std::int32_t _updateSlot = -1;  // index in the application's update list
    bool _emptyUpdate = false;      // update() is this class's empty one: the component stays off the list
};

}  // namespace Engine

#include "Engine/NodeClass.h"

template <typename T>
T* Engine::Component::getComponent() const {
    return _node->getComponent<T>();
}
