// The engine as one object: scenes, time, input, camera, physics, pools, tweens, routines and random, driven by step().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/NodePool.h"
#include "Engine/NodeRef.h"
#include "Engine/Physics2D.h"
#include "Engine/Random.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/Tween.h"

namespace Engine {

class Component;
class Node;
class Scene;

/// One running game. Tests, the headless frontend and the desktop frontend each own one.
///
/// The caller pushes time in: one step(seconds) per frame, and the engine never loops by itself.
/// A step runs, in this order:
///   1. time: frameCount + 1, deltaTime = seconds, time += seconds;
///   2. scene phase: an asynchronous scene load moves on (and may activate its scene);
///   3. input: the touches and key state the frontend reported are applied for this frame;
///   4. pointer events on colliders (down, exit, enter, up, click) for the first finger;
///   5. pending start()s (including those of components enabled by another start());
///   6. update() of every active and enabled component, in activation order (components that have not
///      started yet are skipped: they start in the next frame);
///   7. routines whose wait has ended resume, in start order;
///   8. tweens advance and run their completions, in creation order;
///   9. deferred destruction: memory of nodes and components destroyed during the frame is freed.
/// Rendering is the frontend's, after step().
class Application {
public:
    /// A new application with an empty scene; it becomes the current one.
    explicit Application(std::uint64_t randomSeed = 0x5EEDu);
    /// Destroys every node (onDisable and onDestroy are called) and stops being current.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application that static helpers without a node use (Tween::to, Camera via current()->camera()):
    /// the one made most recently that still exists, unless set otherwise. May be nullptr.
    static Application* current();
    /// Makes `app` current (nullptr for none).
    static void setCurrent(Application* app);

    /// Runs one frame of `seconds` of game time (see the order above). Negative times count as 0.
    void step(float seconds);
    /// Tells every awoken component on an active node that the application was paused (true) or resumed (false).
    void pause(bool paused);
    /// Tells every awoken component on an active node that the application is quitting.
    void quit();
    /// The game asks to end the application (the menu's quit); the frontend quits as on a closed window.
    void requestQuit() { _quitRequested = true; }
    bool isQuitRequested() const { return _quitRequested; }

    SceneManager& scenes() { return _scenes; }
    /// The active scene.
    Scene& scene() const { return _scenes.activeScene(); }
    const Time& time() const { return _time; }
    Input& input() { return _input; }
    Camera& camera() { return _camera; }
    Physics2D& physics() { return _physics; }
    PoolManager& pools() { return _pools; }
    TweenManager& tweens() { return _tweens; }
    RoutineRunner& routines() { return _routines; }
    Random& random() { return _random; }

    /// A new node named `name` under `parent` (none: a root of the active scene); active, with no components.
    Node& createNode(std::string name, NodeRef parent = {});
    /// Destroys `node` and its subtree at once: onDisable() and onDestroy() of their components (parent first,
    /// child order), their routines and tweens stopped without completing, the node taken from its parent,
    /// and every NodeRef to them reads as none. Memory is freed at the end of the frame. Nothing for none.
    void destroy(NodeRef node);
    /// The first node of the active scene with that name / tag, or nullptr.
    Node* find(std::string_view name) const;
    Node* findWithTag(std::string_view tag) const;
    std::vector<Node*> findAllWithTag(std::string_view tag) const;

    /// Seconds of game time from the last step until the game would act on time passing, if no input
    /// came meanwhile: 0 when the next step has work whatever its length (a start pending, a scene
    /// loading, a tween moving, an update that moves on with time), else the first routine's or tween's
    /// wait or a component's own answer; kNeverDue when nothing waits on time (see
    /// Component::secondsUntilDue). The frontend may sleep that long between frames.
    double secondsUntilDue() const;
    /// Number of components that would get update() this frame.
    int updatingCount() const;

private:
    friend class Node;
    friend class Component;
    friend class SceneManager;
    friend class Scene;

    // Lifecycle bookkeeping, used by Node and Component.
    void reconcile(Node& node);
    void reconcileTree(Node& node, bool parentLive);
    void reconcileChildren(Node& node);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c, bool nodeGoingInactive);
    void destroyComponent(Component& c);
    void detachFromParent(Node& node);
    void runPendingStarts();
    void runUpdates();
    void dispatchPointer();
    void freeGraveyard();
    void beginBuild() { ++_buildDepth; }
    void endBuild();
    bool building() const { return _buildDepth > 0; }
    void addRoot(Node& node, int index = -1);
    template <typename Fn>
    void forEachAwoken(Fn&& fn);

    bool _quitRequested = false;
    Time _time;
    Input _input;
    Camera _camera;
    Physics2D _physics;
    Random _random;
    RoutineRunner _routines;
    TweenManager _tweens;
    PoolManager _pools;
    SceneManager _scenes;  // after the others: its scene is destroyed first

    std::vector<Component*> _updateList;
    std::vector<Component*> _pendingStarts;
    std::vector<std::unique_ptr<Node>> _graveNodes;
    std::vector<std::unique_ptr<Component>> _graveComponents;
    std::vector<std::unique_ptr<Node>> _nodes;  // owner of every live node (slot order is irrelevant)
    int _buildDepth = 0;
    bool _updateListDirty = false;
    bool _componentsRemoved = false;

    struct Pointer {
        bool down = false;
        int fingerId = 0;
        NodeRef node;
        bool over = false;
    } _pointer;
};

}  // namespace Engine
