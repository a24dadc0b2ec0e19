// The menu's buttons: a rounded panel with a caption that presses in and runs what is bound to its click.
#include "Scenes/MenuButton.h"

#include <string>

#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Scenes/NodeKit.h"
#include "Scenes/PanelButton.h"
#include "UI/ClickAction.h"

namespace Scenes {

UI::ClickAction& MenuButton(Engine::Scene& scene, const char* name, Engine::NodeRef parent, Engine::Vector3 at,
                            const char* text, const MenuButtonLook& look) {
    Engine::Node& button = Child(scene, name, parent, at);
    Shape(button, Engine::ShapeKind::RoundedRect, look.size, look.tint).setCornerRadius(look.corner);
    button.addComponent<Engine::BoxCollider2D>(look.size);
    Label(scene, (std::string(name) + "Label").c_str(), button.ref(), {0.0f, 0.0f, look.labelZ}, text, look.textSize,
          look.textColor);
    button.addComponent<PressFeedback>();
    return button.addComponent<UI::ClickAction>();
}

}  // namespace Scenes
