// Scene queries over the root nodes.
#include "Engine/Scene.h"

#include "Engine/Application.h"
#include "Engine/Node.h"

namespace Engine {
namespace {

// Walks the node trees recursively, each parent before its children, to find or count nodes. The
// Scene methods start at _roots and supply a test on name or tag; active state is not looked at.
// Nothing is kept between calls, so each one walks again, and a test must not add or remove nodes.
template <typename Pred>
Node* findFirst(const std::vector<Node*>& nodes, Pred&& pred) {
    for (Node* n : nodes) {
        if (pred(*n)) return n;
        // pred is passed on without forwarding because the next sibling uses it again.
        if (Node* deeper = findFirst(n->children(), pred)) return deeper;
    }
    return nullptr;
}

template <typename Pred>
void findEvery(const std::vector<Node*>& nodes, Pred&& pred, std::vector<Node*>& out) {
    for (Node* n : nodes) {
        if (pred(*n)) out.push_back(n);
        findEvery(n->children(), pred, out);
    }
}

int countAll(const std::vector<Node*>& nodes) {
    int n = 0;
    // A root with two leaf children counts as 3.
    for (const Node* node : nodes) n += 1 + countAll(node->children());
    return n;
}

}  // namespace

Node& Scene::createNode(std::string name, NodeRef parent) { return _app.createNode(std::move(name), parent); }

Node* Scene::find(std::string_view name) const {
    return findFirst(_roots, [name](const Node& n) { return n.name() == name; });
}

Node* Scene::findWithTag(std::string_view tag) const {
    return findFirst(_roots, [tag](const Node& n) { return n.compareTag(tag); });
}

std::vector<Node*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    findEvery(
        _roots, [tag](const Node& n) { return n.compareTag(tag); }, out);
    return out;
}

int Scene::nodeCount() const { return countAll(_roots); }

}  // namespace Engine
