// A panel's close that is seen: as the panel goes, a still copy of it fades and shrinks away.
#include "Scenes/CloseFade.h"

#include <climits>

#include "Engine/Application.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"

namespace Scenes {

namespace {

// Builds an inactive copy of a panel once, shows it at the moment the panel is switched off and
// animates it away. AddCloseFade copies the node tree and records a source and copy pair for each
// node that draws something; onDisable uses the pairs to bring the copy up to date, since texts
// and tints may have changed since it was built. Both animations are bound to the copy, so
// onEnable can stop them and hide it when the panel opens again.
constexpr float kShrinkTo = 0.94f;

// The material parameters the panels' sprites use.
constexpr const char* kSpriteInts[] = {"value", "_Arc2"};

void CopySprite(const Engine::Sprite& from, Engine::Sprite& to) {
    to.setArt(from.art());
    to.setSize(from.size());
    to.setTint(from.tint());
    to.setCornerRadius(from.cornerRadius());
    to.setSortingOrder(from.sortingOrder());
    // INT_MIN is passed as the fallback, so getting it back means the source has no value for this
    // parameter, and the copy is then left without one too.
    for (const char* name : kSpriteInts)
        if (const int value = from.getInt(name, INT_MIN); value != INT_MIN) to.setInt(name, value);
}

void CopyLabel(const Engine::TextLabel& from, Engine::TextLabel& to) {
    to.setText(from.text());
    to.setFontSize(from.fontSize());
    to.setColor(from.color());
    to.setAlignment(from.alignment());
    to.setBold(from.bold());
    to.setSortingOrder(from.sortingOrder());
    to.setOutline(from.outlineColor(), from.outlineWidth());
}

// Copies the look of `source` and of everything below it under `parent`.
void CopyLook(Engine::Scene& scene, const Engine::Node& source, Engine::NodeRef parent,
              std::vector<CloseFade::Pair>& pairs) {
    Engine::Node& copy = scene.createNode(source.name() + "Ghost", parent);
    copy.setLocalPosition(source.localPosition());
    copy.setLocalRotation(source.localRotation());
    copy.setLocalScale(source.localScale());
    copy.setActive(source.activeSelf());
    bool drawn = false;
    if (const auto* sprite = source.getComponent<Engine::Sprite>()) {
        CopySprite(*sprite, copy.addComponent<Engine::Sprite>(sprite->kind(), sprite->size(), sprite->tint()));
        drawn = true;
    }
    if (const auto* label = source.getComponent<Engine::TextLabel>()) {
        CopyLabel(*label, copy.addComponent<Engine::TextLabel>());
        drawn = true;
    }
    // Nodes that only group others get no pair, so their active state and scale stay as they were
    // when the copy was built.
    if (drawn) pairs.push_back({source.ref(), copy.ref()});
    // The copies go under the new node, not under `source`, so the child list walked here does not
    // change during the loop.
    for (const Engine::Node* child : source.children()) CopyLook(scene, *child, copy.ref(), pairs);
}

}  // namespace

void CloseFade::onEnable() { HideGhost(); }

void CloseFade::onDisable() {
    // Only the panel's own close: a scene that ends, or a parent that goes, takes no copy along.
    if (node().activeSelf() || isDestroyed()) return;
    Engine::Node* ghost = _ghost.get();
    if (ghost == nullptr) return;
    for (const Pair& pair : _pairs) {
        const Engine::Node* source = pair.source.get();
        Engine::Node* copy = pair.copy.get();
        if (source == nullptr || copy == nullptr) continue;
        copy->setActive(source->activeSelf());
        copy->setLocalScale(source->localScale());
        if (const auto* label = source->getComponent<Engine::TextLabel>())
            if (auto* to = copy->getComponent<Engine::TextLabel>()) CopyLabel(*label, *to);
        if (const auto* sprite = source->getComponent<Engine::Sprite>())
            if (auto* to = copy->getComponent<Engine::Sprite>()) CopySprite(*sprite, *to);
    }
    ghost->setLocalScale(node().localScale());
    // This must follow the loop: a panel that draws something itself is among the pairs, and its
    // inactive flag has just been copied onto the ghost.
    ghost->setActive(true);
    auto* group = ghost->getComponent<Engine::CanvasGroup>();
    // The last fade left the alpha at 0, or partway if the panel reopened during it, so each close
    // starts from full.
    if (group != nullptr) group->setAlpha(1.0f);
    const Engine::NodeRef ref = ghost->ref();
    // The end scale is a fraction of the panel's present one: 1 goes to 0.94, and 0.5 to 0.47.
    Engine::Tween::scale(ref, node().localScale().x * kShrinkTo, Seconds).target(ref);
    Engine::Tween::to(
        [ref] {
            // The callbacks hold a reference and resolve it at each call, so a ghost destroyed
            // during the fade reads as 0 instead of being reached through a stale pointer.
            const Engine::Node* n = ref.get();
            const auto* g = n ? n->getComponent<Engine::CanvasGroup>() : nullptr;
            return g ? g->alpha() : 0.0f;
        },
        [ref](float a) {
            if (Engine::Node* n = ref.get())
                if (auto* g = n->getComponent<Engine::CanvasGroup>()) g->setAlpha(a);
        },
        0.0f, Seconds)
        .target(ref)
        .onComplete([ref] {
            if (Engine::Node* n = ref.get()) n->setActive(false);
        });
}

void CloseFade::HideGhost() {
    Engine::Node* ghost = _ghost.get();
    if (ghost == nullptr) return;
    // Without this, a panel reopened and closed again within 0.18 s would have the older fade hide
    // the ghost in the middle of the new one.
    app().tweens().killTweensOf(*ghost);
    ghost->setActive(false);
}

void AddCloseFade(Engine::Scene& scene, Engine::Node& panel) {
    std::vector<CloseFade::Pair> pairs;
    Engine::Node* parent = panel.parent();
    CopyLook(scene, panel, parent ? parent->ref() : Engine::NodeRef{}, pairs);
    Engine::Node* ghost = nullptr;
    // The copy of the panel itself is the last node made under the parent with the panel's name.
    const std::string name = panel.name() + "Ghost";
    if (parent != nullptr) {
        for (Engine::Node* child : parent->children())
            if (child->name() == name) ghost = child;
    } else {
        for (Engine::Node* root : scene.roots())
            if (root->name() == name) ghost = root;
    }
    if (ghost == nullptr) return;
    // The copy draws just behind the panel's place, so a panel opened again covers it at once.
    Engine::Vector3 at = ghost->localPosition();
    at.z += 0.01f;
    ghost->setLocalPosition(at);
    ghost->addComponent<Engine::CanvasGroup>(1.0f);
    ghost->setActive(false);
    panel.addComponent<CloseFade>(ghost->ref(), std::move(pairs));
}

}  // namespace Scenes
