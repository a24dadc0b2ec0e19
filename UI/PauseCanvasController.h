// The pause panel's channel; the panel's component joins this class when the panel is built.
#pragma once

#include "Events/EventChannel.h"

namespace UI {

/// Owner of the pause panel's announcements.
class PauseCanvasController {
public:
    /// The panel's refresh button was clicked: the game manager starts a new game (after an advert).
    static inline Events::EventChannel<> RefreshButtonClicked{"PauseCanvasController.RefreshButtonClicked"};
};

}  // namespace UI
