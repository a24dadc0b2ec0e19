// A button of an interface panel: presses in on the pointer and runs its bound action on a click; the
// press-in look alone for buttons bound elsewhere.
#pragma once

#include <functional>

#include "Engine/Component.h"

namespace Scenes {

/// Sits on a panel node with a collider. The pointer pressed on it shrinks it a little, leaving it or
/// releasing it restores it, and a release over it (a click) runs the action the scene bound to it.
class PanelButton : public Engine::Component {
public:
    /// Scale of a pressed button.
    static constexpr float PressedScale = 0.93f;
    /// Seconds of the press and release animations.
    static constexpr float PressTime = 0.08f;

    /// A button that runs `onClick` when clicked.
    explicit PanelButton(std::function<void()> onClick) : _onClick(std::move(onClick)) {}

    void onPointerDown() override;
    void onPointerExit() override;
    void onPointerClick() override;

private:
    std::function<void()> _onClick;
};

/// The same press-in look for a node whose click is bound elsewhere (a ClickAction), with the
/// interface's click sound on the click.
class PressFeedback : public Engine::Component {
public:
    void onPointerDown() override;
    void onPointerExit() override;
    void onPointerClick() override;
};

}  // namespace Scenes
