// A short message at the bottom of the screen, shown for a moment after a share.
#pragma once

#include <string_view>

#include "Engine/Component.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"

namespace UI {

/// Shows each toast of the share service on the text label of `_toastTr` for `_showTime` seconds (a new
/// toast replaces the one on screen). `_toastTr` is hidden at rest and is not this component's node.
class ToastController : public Engine::Component {
public:
    struct Design {
        Engine::NodeRef _toastTr;  ///< the shown part: a text label (and a backing sprite), inactive at rest
        float _showTime = 2.0f;
    };

    explicit ToastController(Design design) : _toastTr(design._toastTr), _showTime(design._showTime) {}

    void onEnable() override;

    /// Shows `text` for a moment.
    void ShowToastHandler(std::string_view text);

private:
    Engine::Routine Hide();

    Engine::NodeRef _toastTr;
    float _showTime;
    Engine::RoutineHandle _hide;
};

}  // namespace UI
