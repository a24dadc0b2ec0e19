// A component base that keeps exactly one registered instance of its derived type.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Component.h"
#include "Engine/Node.h"
#include "Engine/NodeRef.h"
#include "Engine/Scene.h"

namespace Sound {

namespace Detail {

/// The qualified name of T ("Sound::SoundController"), taken from the compiler's function signature.
template <class T>
constexpr std::string_view QualifiedTypeName() {
    // g++: "... QualifiedTypeName() [with T = Sound::SoundController; std::string_view = ...]"
    // clang: "... QualifiedTypeName() [T = Sound::SoundController]"
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t begin = signature.find(marker) + marker.size();
    constexpr std::size_t end = signature.find_first_of(";]", begin);
    return signature.substr(begin, end - begin);
}

}  // namespace Detail

/// Base of a component of which one instance serves the process; T is the deriving component itself.
///
/// The instance is registered when a T is created (awake). A second T created while a registered one
/// is alive destroys its own node. The getter finds or creates the instance in the current
/// application's active scene, so game code can call it from anywhere on the main thread.
template <class T>
class Singleton : public Engine::Component {
public:
    /// Design-time setting: the node should survive scene loads.
    ///
    /// Our engine does not carry nodes across scene loads, so a kept-alive instance still ends with
    /// its scene; the next scene's copy then registers itself (the state that matters, the settings
    /// and the playlist, lives in the save store and the audio manager).
    bool keepAlive = false;

    /// The registered instance; when none is alive, the first T on an active node of the active scene
    /// is registered, else a new node named after T's qualified name gets a new T. Null only when no
    /// application exists.
    static T* instance() {
        if (isInstanceAlive()) return _instance;
        Engine::Application* app = Engine::Application::current();
        if (app == nullptr) return nullptr;
        if (T* found = findActive(app->scene())) {
            Register(found);
            return found;
        }
        Engine::Node& node = app->createNode(std::string(TypeName));
        T& created = node.template addComponent<T>();
        Register(&created);  // awake() may not have run yet while a scene is being built
        return &created;
    }

    /// True when an instance is registered and neither it nor its node was destroyed; never creates one.
    static bool isInstanceAlive() {
        if (_instance == nullptr) return false;
        // Look the instance up through its node rather than touching it: a destroyed component's
        // memory is freed at the end of the frame, while a NodeRef stays safe to read.
        Engine::Node* node = _instanceNode.get();
        if (node == nullptr) return false;
        const std::vector<T*> live = node->template getComponents<T>();
        return std::find(live.begin(), live.end(), _instance) != live.end();
    }

    /// The name a node made by `instance()` gets.
    static constexpr std::string_view TypeName = Detail::QualifiedTypeName<T>();

    /// Registration; a derived class that overrides awake() calls this first.
    void awake() override {
        T* self = static_cast<T*>(this);
        // The getter may already have registered this very component (found in the scene, or made on
        // a node while the scene was being built) before its awake ran: that is no second copy.
        if (isInstanceAlive() && _instance != self) {
            node().destroy();
            return;
        }
        Register(self);
        // keepAlive has no engine counterpart yet (see its declaration).
    }

private:
    static void Register(T* component) {
        _instance = component;
        _instanceNode = component->nodeRef();
    }

    static T* findActive(const Engine::Scene& scene) {
        for (Engine::Node* root : scene.roots())
            if (T* found = findActiveBelow(*root)) return found;
        return nullptr;
    }

    static T* findActiveBelow(const Engine::Node& node) {
        if (!node.isActiveInHierarchy()) return nullptr;  // nothing below an inactive node is active
        if (T* found = node.template getComponent<T>()) return found;
        for (const Engine::Node* child : node.children())
            if (T* found = findActiveBelow(*child)) return found;
        return nullptr;
    }

    static inline T* _instance = nullptr;
    static inline Engine::NodeRef _instanceNode;
};

}  // namespace Sound
