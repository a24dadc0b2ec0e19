// The game-over panel's channel; the panel's component joins this class when the panel is built.
#pragma once

#include "Events/EventChannel.h"

namespace UI {

/// Owner of the game-over panel's announcements.
class GameOverCanvasController {
public:
    /// The panel's play button was clicked: the game manager clears the board for a new game.
    static inline Events::EventChannel<> PlayButtonClicked{"GameOverCanvasController.PlayButtonClicked"};
};

}  // namespace UI
