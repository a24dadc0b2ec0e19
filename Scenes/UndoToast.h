// The short offer to undo a new game started from the pause panel: "UNDO" brings the abandoned game back.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"
#include "Events/EventChannel.h"
#include "Vocabulary/Data.h"

namespace Engine {
class Scene;
}

namespace Scenes {

struct InterfaceColors;

/// Names of the toast's nodes, so that tools can find them in the scene.
inline constexpr const char* UndoToastNodeName = "UndoToast";
inline constexpr const char* UndoButtonNodeName = "UndoButton";

/// Shows the toast for `ShowTime` seconds when the game that a pause panel's new game brought is
/// loaded and the abandoned one is kept; its button puts the kept game back and reopens the game scene,
/// which restores it as it was.
class UndoOffer : public Engine::Component {
public:
    static constexpr float ShowTime = 5.0f;
    /// The abandoned game is the game in progress again (raised before the game scene reopens on it).
    static inline Events::EventChannel<> GameBroughtBack{"UndoOffer.GameBroughtBack"};

    explicit UndoOffer(Engine::NodeRef toast) : _toast(toast) {}

    void onEnable() override;
    void onDisable() override;

    /// The toast's button: brings the abandoned game back.
    void Undo();

private:
    void NewGameAskedHandler();
    void GameLoadedHandler(Save::Data data);
    Engine::Routine HideLater();
    void Hide();

    Engine::NodeRef _toast;
    bool _asked = false;
};

/// Adds the toast (hidden) and its controller to `scene`.
void BuildUndoToast(Engine::Scene& scene, const InterfaceColors& colors);

}  // namespace Scenes
