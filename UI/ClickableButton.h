// An in-world button that reports presses, exits and clicks on its collider to whoever listens.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeRef.h"
#include "Events/EventChannel.h"
#include "UI/ClickableBtnType.h"

namespace UI {

/// Sits on a node with a collider and does nothing itself: each pointer event on the collider is
/// raised with the button's node and type, and the controllers filter by type and game state.
class ClickableButton : public Engine::Component {
public:
    /// Raised when the pointer is pressed on the button.
    static inline Events::EventChannel<Engine::NodeRef, ClickableBtnType> ButtonSelected{
        "ClickableButton.ButtonSelected"};
    /// Raised when the pointer is released over the button it was pressed on.
    static inline Events::EventChannel<Engine::NodeRef, ClickableBtnType> ButtonClicked{
        "ClickableButton.ButtonClicked"};
    /// Raised when the pressed pointer leaves the button.
    static inline Events::EventChannel<Engine::NodeRef, ClickableBtnType> ButtonExit{"ClickableButton.ButtonExit"};

    /// A button of the given type (a design-time setting).
    explicit ClickableButton(ClickableBtnType type = ClickableBtnType::PAUSE) : _type(type) {}

    /// The button's type.
    ClickableBtnType Type() const { return _type; }

    void onPointerDown() override;
    void onPointerExit() override;
    void onPointerClick() override;

private:
    ClickableBtnType _type;
};

}  // namespace UI
