// A weak handle to a scene node: reads as none from the moment its node is destroyed.
#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

class Node;

/// Weak handle (slot index + generation) to a node. Game code keeps these across frames, never Node*.
///
/// A handle made from a node that is later destroyed reads as none at once, and stays none even when
/// the slot is reused for a new node (the generation differs). The default handle is none.
class NodeRef {
public:
    constexpr NodeRef() = default;
    /// The handle of `node`; none for nullptr.
    NodeRef(const Node* node);  // NOLINT(google-explicit-constructor): a node converts to its handle
    /// The handle of `node`.
    NodeRef(const Node& node) : NodeRef(&node) {}  // NOLINT(google-explicit-constructor)

    /// The node, or nullptr when the handle is none or the node was destroyed.
    Node* get() const;
    /// Whether the node still exists.
    explicit operator bool() const { return get() != nullptr; }
    /// The node; only call when the handle is not none.
    Node* operator->() const { return get(); }
    Node& operator*() const { return *get(); }

    /// Same slot and generation (two handles of one node compare equal, even after it was destroyed).
    bool operator==(const NodeRef& other) const = default;
    bool operator==(const Node* node) const { return *this == NodeRef(node); }

    std::uint32_t index() const { return _index; }
    std::uint32_t generation() const { return _generation; }

private:
    friend class NodeRegistry;
    constexpr NodeRef(std::uint32_t index, std::uint32_t generation) : _index(index), _generation(generation) {}

    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;  // 0 is never a live generation
};

/// Process-wide table of node slots behind NodeRef (engine internal; one per process, shared by applications).
class NodeRegistry {
public:
    /// Gives `node` a slot and returns its handle.
    static NodeRef add(Node* node);
    /// Frees the slot of `ref`; every handle to it reads as none from now on.
    static void remove(NodeRef ref);
    /// The node of `ref`, or nullptr.
    static Node* resolve(NodeRef ref);
};

}  // namespace Engine

template <>
struct std::hash<Engine::NodeRef> {
    std::size_t operator()(const Engine::NodeRef& r) const noexcept {
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(r.generation()) << 32) | r.index());
    }
};
