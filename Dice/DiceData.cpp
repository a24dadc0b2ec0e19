// The current and next dice groups and the queries on group nodes.
#include "Dice/DiceData.h"

#include <string>

#include "Dice/DiceComponent.h"
#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Vocabulary/Tags.h"

namespace Dice {

namespace {

void reportMissingNode(const char* operation) {
    Engine::Log::error(std::string("DiceData.") + operation + ": the node no longer exists; nothing done");
}

}  // namespace

std::vector<Engine::NodeRef> DiceData::GetChildList(Engine::NodeRef tr) const {
    std::vector<Engine::NodeRef> list;
    Engine::Node* node = tr.get();
    if (!node) {
        reportMissingNode("GetChildList");
        return list;
    }
    list.reserve(node->children().size());
    for (Engine::Node* child : node->children()) list.push_back(child->ref());
    return list;
}

std::vector<Engine::NodeRef> DiceData::GetMatchTransformList(const std::vector<Engine::NodeRef>& childTrList) const {
    std::vector<Engine::NodeRef> list;
    for (const Engine::NodeRef& childTr : childTrList) {
        Engine::Node* die = childTr.get();
        if (!die) continue;
        // Whatever collider is on top at that point decides: over a spawn area or a button the die
        // finds no cell, even if a cell lies below it.
        const Engine::Vector3 position = die->position();
        Engine::Collider2D* found = die->app().physics().overlapPoint(position.x, position.y);
        if (found && _tags && found->node().compareTag(_tags->Cell())) list.push_back(found->nodeRef());
    }
    return list;
}

void DiceData::SetScale(Engine::NodeRef tr, float scale) const {
    Engine::Node* node = tr.get();
    if (!node) {
        reportMissingNode("SetScale");
        return;
    }
    node->setLocalScale(Engine::Vector3{scale, scale, scale});
}

std::vector<int> DiceData::GetChildIds(Engine::NodeRef tr) const {
    std::vector<int> ids;
    GetChildIds(tr, ids);
    return ids;
}

void DiceData::GetChildIds(Engine::NodeRef tr, std::vector<int>& ids) const {
    ids.clear();
    Engine::Node* node = tr.get();
    if (!node) return;
    for (Engine::Node* child : node->children()) {
        const DiceComponent* dice = child->getComponent<DiceComponent>();
        if (!dice) {
            // A saved list with a hole would rebuild the wrong group; leave the stranger out and say so.
            Engine::Log::error("DiceData.GetChildIds: child \"" + child->name() + "\" carries no die; left out");
            continue;
        }
        ids.push_back(dice->Id() - 1);
    }
}

}  // namespace Dice
