// The menu's buttons: a rounded panel with a caption that presses in and runs what is bound to its click.
#pragma once

#include "Engine/Math.h"
#include "Engine/NodeRef.h"

namespace Engine {
class Scene;
}
namespace UI {
class ClickAction;
}

namespace Scenes {

/// How a menu button looks.
struct MenuButtonLook {
    Engine::Vector2 size;
    float corner = 0.0f;
    Engine::Color tint;
    float textSize = 0.0f;
    Engine::Color textColor;
    float labelZ = -0.1f;  ///< the caption's place in front of the panel
};

/// A button named `name` under `parent` (none: a root) at `at`, with its caption `text` on a child
/// named after it; its click runs what is bound to the returned action.
UI::ClickAction& MenuButton(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 at,
                            const char* text, const MenuButtonLook& look);

}  // namespace Scenes
