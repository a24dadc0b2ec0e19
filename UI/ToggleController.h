// An animated on/off switch: the handle slides across, changes colour, and the on and off icons cross-fade.
#pragma once

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"

namespace Engine {
class Sprite;
}

namespace UI {

/// One switch of the settings. `isOn` changes only when a switching animation ends; the click that
/// starts the animation is `Switching()`. Widths come from the sprites of `toggle` and `handle`.
class ToggleController : public Engine::Component {
public:
    struct Design {
        bool isOn = true;
        Engine::Color onColorHandle;
        Engine::Color offColorHandle;
        Engine::Sprite* handleImage = nullptr;  ///< the handle's image, whose colour is animated
        Engine::NodeRef toggle;                 ///< the background; its sprite's width sets the travel
        Engine::NodeRef handle;                 ///< the handle, moved along x
        float handleOffset = 0.0f;              ///< margin between the handle and the end of the background
        Engine::NodeRef onIcon;                 ///< shown in the on state; opacity through its CanvasGroup
        Engine::NodeRef offIcon;                ///< shown in the off state, likewise
        float speed = 2.0f;                     ///< fraction of the animation per second and per step
    };

    explicit ToggleController(Design design);

    /// The switch's state (set by the settings before the scene starts the switch).
    bool isOn;

    void awake() override;
    void start() override;
    void update() override;
    /// The switch moves on with every frame while it switches.
    double secondsUntilDue() const override { return switching ? 0.0 : Engine::kNeverDue; }

    /// Starts the switching animation.
    void Switching() { switching = true; }
    /// One animation step from the state `toggleStatus` towards the other.
    void Toggle(bool toggleStatus);
    /// Advances the shared progress, then the colour between the two at it.
    Engine::Color SmoothColor(Engine::Color startCol, Engine::Color endCol);
    /// Advances the shared progress, then sets the opacity of `alphaObj`'s canvas group between the two.
    void Transparency(Engine::NodeRef alphaObj, float startAlpha, float endAlpha);
    /// Advances the shared progress, then the handle x between the two; ends the animation past its end.
    float SmoothMove(Engine::NodeRef toggleHandle, float startPosX, float endPosX);
    /// Ends the animation once the progress has passed 1: flips `isOn`.
    void StopSwitching();
    /// Logs the new state ("True" or "False").
    void DoYourStaff();

    /// Whether an animation is running.
    bool isSwitching() const { return switching; }
    float OnPosX() const { return onPosX; }
    float OffPosX() const { return offPosX; }

    /// The animation progress shared by every switch (0 at rest).
    static inline float t = 0.0f;

private:
    void Advance();

    Engine::Color onColorHandle;
    Engine::Color offColorHandle;
    Engine::Sprite* handleImage;
    Engine::NodeRef toggle;
    Engine::NodeRef handle;
    Engine::NodeRef handleTransform;
    float handleSize = 0.0f;
    float onPosX = 0.0f;
    float offPosX = 0.0f;
    float handleOffset;
    Engine::NodeRef onIcon;
    Engine::NodeRef offIcon;
    float speed;
    bool switching = false;
};

}  // namespace UI
