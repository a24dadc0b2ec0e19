// The process-wide slot table behind NodeRef.
#include "Engine/NodeRef.h"

#include <vector>

#include "Engine/Node.h"

namespace Engine {
namespace {

struct Slot {
    Node* node = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};

// Made before any code runs (constant initialisation) and gone after every other static: every
// handle in the process reads it, so a lookup is one index and one comparison. The browser's libc++
// has no constexpr std::vector, so there it is made at start-up like any static; a page never runs
// its statics' destructors, so the order of their going does not arise there.
#if defined(__cpp_lib_constexpr_vector)
constinit
#endif
    Table g_table;

Table& table() { return g_table; }

}  // namespace

NodeRef::NodeRef(const Node* node) {
    if (node) *this = node->ref();
}

Node* NodeRef::get() const {
    if (_index >= g_table.slots.size()) return nullptr;
    const Slot& s = g_table.slots[_index];
    return s.generation == _generation ? s.node : nullptr;
}

NodeRef NodeRegistry::add(Node* node) {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].node = node;
    return NodeRef(index, t.slots[index].generation);
}

void NodeRegistry::remove(NodeRef ref) {
    Table& t = table();
    if (ref._generation == 0 || ref._index >= t.slots.size()) return;
    Slot& s = t.slots[ref._index];
    if (s.generation != ref._generation || !s.node) return;
    s.node = nullptr;
    // A new generation makes every old handle to the slot read as none, also after the slot is reused.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(ref._index);
}

Node* NodeRegistry::resolve(NodeRef ref) { return ref.get(); }

}  // namespace Engine
