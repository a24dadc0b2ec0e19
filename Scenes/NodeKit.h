// The small builders every scene is made of: a child node, a shape, a text label, a press animation.
#pragma once

#include <string>

#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Engine/Sprite.h"

namespace Engine {
class Node;
class Scene;
class TextLabel;
}  // namespace Engine

namespace Scenes {

/// A new node of `scene` under `parent` (none: a root) at `local`.
Engine::Node& Child(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local = {});

/// Gives `node` a sprite of `kind`, `size` and `tint`, drawn with the art named `art` when there is one.
Engine::Sprite& Shape(Engine::Node& node, Engine::ShapeKind kind, Engine::Vector2 size, Engine::Color tint,
                      const char* art = nullptr);

/// A new child of `parent` at `local` that shows `text` at `size` in `color`.
Engine::TextLabel& Label(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 local,
                         std::string text, float size, Engine::Color color);

/// Defines on `node` the "Down" animation (to `down` of its size in `seconds`) and "Up" (back again).
void DefinePress(Engine::Node& node, float down, float seconds);

}  // namespace Scenes
