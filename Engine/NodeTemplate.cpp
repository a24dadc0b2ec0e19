// Instancing a node template: build the whole node inactive, then activate it once.
#include "Engine/NodeTemplate.h"

#include "Engine/Application.h"
#include "Engine/Node.h"

namespace Engine {
namespace {

Node& make(const NodeTemplate& tpl, Application& app, NodeRef parent) {
    Node& node = app.createNode(tpl.name, parent);
    // Inactive while it is built, so that awake() and onEnable() of every component see the finished node.
    node.setActive(false);
    node.setTag(tpl.tag);
    node.setLocalScale(tpl.localScale);
    if (tpl.build) tpl.build(node);
    return node;
}

}  // namespace

NodeRef NodeTemplate::instantiate(Application& app, NodeRef parent) const {
    Node& node = make(*this, app, parent);
    NodeRef ref = node.ref();
    node.setLocalPosition(position);
    node.setLocalRotation(rotation);
    node.setActive(active);
    return ref;
}

NodeRef NodeTemplate::instantiate(Application& app, Vector3 worldPosition, Vector3 worldRotation,
                                  NodeRef parent) const {
    Node& node = make(*this, app, parent);
    NodeRef ref = node.ref();
    node.setPosition(worldPosition);
    node.setRotation(worldRotation);
    node.setActive(active);
    return ref;
}

}  // namespace Engine
