// Builds the menu's settings switches, one row each, and the one component that binds them to the settings.
#include "Scenes/MenuSwitches.h"

#include <string>
#include <vector>

#include "Engine/CanvasGroup.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/TextLabel.h"
#include "Save/PlayerOptions.h"
#include "Save/PlayerSettings.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/MenuScenes.h"
#include "Scenes/NodeKit.h"
#include "UI/ClickAction.h"
#include "UI/ToggleController.h"
#include "UI/VolumeToggleController.h"

namespace Scenes {

namespace {

// One switch of the menu: its node, its caption and the setting it shows.
struct MenuSwitchRow {
    const char* node;
    const char* caption;
    bool Save::PlayerSettings::*setting;
};

// The switches, top to bottom. A new switch is one row here, with its field and its stored key in
// Save/PlayerSettings.h.
constexpr MenuSwitchRow MenuSwitchRows[] = {
    {MenuMusicSwitchNodeName, "Music", &Save::PlayerSettings::music},
    {MenuSoundSwitchNodeName, "Sound", &Save::PlayerSettings::sound},
    {MenuNotifySwitchNodeName, "Reminder", &Save::PlayerSettings::reminder},
    {MenuReduceMotionSwitchNodeName, "Less motion", &Save::PlayerSettings::reduceMotion},
    {MenuLargerTextSwitchNodeName, "Larger text", &Save::PlayerSettings::largerText},
};

// One switch: its caption, the background with the collider, the handle, and the on and off icons
// inside the ends.
UI::ToggleController& Switch(Engine::Scene& scene, const MenuSwitchRow& row, Engine::Vector3 at,
                             const GameDesign& design) {
    const MenuDesign& m = design.effects.menu;
    const Engine::Color text = design.interfaceColors.text;
    Label(scene, (std::string(row.node) + "Caption").c_str(), {}, {at.x - 1.0f, at.y, at.z}, row.caption, 0.36f, text)
        .setAlignment(Engine::TextAlignment::Right);

    Engine::Node& background = Child(scene, row.node, {}, {at.x + 1.4f, at.y, at.z});
    Shape(background, Engine::ShapeKind::RoundedRect, m.switchSize, m.switchBackground)
        .setCornerRadius(m.switchSize.y * 0.5f);
    background.addComponent<Engine::BoxCollider2D>(m.switchSize);

    const float iconX = m.switchSize.x * 0.5f - m.switchHandleSize * 0.5f - m.switchHandleOffset;
    Engine::Node& onIcon = Label(scene, "OnIcon", background.ref(), {-iconX, 0.0f, -0.05f}, "ON", 0.26f, text).node();
    onIcon.addComponent<Engine::CanvasGroup>(1.0f);
    Engine::Node& offIcon = Label(scene, "OffIcon", background.ref(), {iconX, 0.0f, -0.05f}, "OFF", 0.26f, text).node();
    offIcon.addComponent<Engine::CanvasGroup>(1.0f);

    Engine::Node& handle = Child(scene, "Handle", background.ref(), {0.0f, 0.0f, -0.1f});
    Engine::Sprite& handleSprite = Shape(handle, Engine::ShapeKind::Circle,
                                         Engine::Vector2{m.switchHandleSize, m.switchHandleSize}, m.switchOnColor);

    UI::ToggleController::Design d;
    d.isOn = Save::PlayerOptions::Current().*row.setting;
    d.onColorHandle = m.switchOnColor;
    d.offColorHandle = m.switchOffColor;
    d.handleImage = &handleSprite;
    d.toggle = background.ref();
    d.handle = handle.ref();
    d.handleOffset = m.switchHandleOffset;
    d.onIcon = onIcon.ref();
    d.offIcon = offIcon.ref();
    d.speed = m.switchSpeed;
    return background.addComponent<UI::ToggleController>(d);
}

}  // namespace

void BuildMenuSwitches(Engine::Scene& scene, Engine::Node& settings, GameAssets& assets, const GameDesign& design,
                       const Services& services) {
    const MenuDesign& m = design.effects.menu;
    UI::VolumeToggleController::Design d;
    d._appInfo = &assets.appInfo;
    d._localNotifications = services.notifications;
    const Engine::Vector3 first = m.switchesPosition;
    float row = 0.0f;
    for (const MenuSwitchRow& r : MenuSwitchRows) {
        const Engine::Vector3 at{first.x, first.y - row * m.switchSpacing, first.z};
        d._switches.push_back({&Switch(scene, r, at, design), r.setting});
        row += 1.0f;
    }
    const std::vector<UI::VolumeToggleController::Switch> switches = d._switches;
    auto& binder = settings.addComponent<UI::VolumeToggleController>(std::move(d));
    // Each switch's click starts its animation and writes the new setting.
    for (const UI::VolumeToggleController::Switch& s : switches) {
        UI::ToggleController& toggle = *s.toggle;
        auto& click = toggle.node().addComponent<UI::ClickAction>();
        click.bind([&toggle] { toggle.Switching(); });
        click.bind([&binder, setting = s.setting] { binder.ClickSwitch(setting); });
    }
}

}  // namespace Scenes
