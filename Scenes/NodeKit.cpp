// The small builders every scene is made of: a child node, a shape, a text label, a press animation.
#include "Scenes/NodeKit.h"

#include "Engine/Animations.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"

namespace Scenes {

// Creates nodes and gives them a look, returning the new node or component so that a caller can go
// on setting it up. Label goes through Child, while Shape and DefinePress work on a node that
// already exists.
Engine::Node& Child(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local) {
    Engine::Node& node = scene.createNode(name, parent);
    node.setLocalPosition(local);
    return node;
}

Engine::Sprite& Shape(Engine::Node& node, Engine::ShapeKind kind, Engine::Vector2 size, Engine::Color tint,
                      const char* art) {
    auto& sprite = node.addComponent<Engine::Sprite>(kind, size, tint);
    if (art != nullptr) sprite.setArt(art);
    return sprite;
}

Engine::TextLabel& Label(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                         std::string text, float size, Engine::Color color) {
    return Child(scene, name, parent, local).addComponent<Engine::TextLabel>(std::move(text), size, color);
}

void DefinePress(Engine::Node& node, float down, float seconds) {
    auto* animations = node.getComponent<Engine::Animations>();
    // Reuses the node's Animations when it has one, so the presses join the animations already
    // defined there.
    if (animations == nullptr) animations = &node.addComponent<Engine::Animations>();
    animations->define("Down",
                       [down, seconds](Engine::Node& n) { return Engine::Tween::scale(n.ref(), down, seconds); });
    // "Up" goes to scale 1, not to the scale the node had before "Down", so it suits nodes that
    // rest at 1.
    animations->define("Up", [seconds](Engine::Node& n) { return Engine::Tween::scale(n.ref(), 1.0f, seconds); });
}

}  // namespace Scenes
