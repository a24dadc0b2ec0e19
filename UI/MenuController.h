// The menu: shows the stored best score, records itself as the last scene, opens the game from its play button.
#pragma once

#include "Engine/Component.h"

namespace Engine {
class TextLabel;
}

namespace UI {

/// The menu scene's main component.
class MenuController : public Engine::Component {
public:
    struct Design {
        Engine::TextLabel* _bestScoreText = nullptr;
    };

    explicit MenuController(Design design) : _bestScoreText(design._bestScoreText) {}

    /// Writes the stored best score and stores the menu as the scene to reopen.
    void start() override;

    /// The play button: loads the scene named "GameScene" in place of the menu.
    void ClickPlayButton();

private:
    Engine::TextLabel* _bestScoreText;
};

}  // namespace UI
