// Stand-ins for the loading and menu scenes' components until their own screens are built.
#pragma once

#include <memory>

#include "Engine/Component.h"
#include "Engine/SceneManager.h"

namespace Engine {
class TextLabel;
}

namespace Scenes {

/// The loading scene's routine: one frame after it starts, loads the scene of the last save in the
/// background with activation held, and lets it replace this scene once it is loaded.
class PlaceholderLoading : public Engine::Component {
public:
    void start() override;

private:
    Engine::Routine Load();

    std::shared_ptr<Engine::AsyncOperation> _asyncOperation;
};

/// The menu: shows the stored best score, records itself as the last scene, and opens the game when
/// its play button (the collider of the node it sits on) is clicked.
class PlaceholderMenu : public Engine::Component {
public:
    explicit PlaceholderMenu(Engine::TextLabel* bestScoreText) : _bestScoreText(bestScoreText) {}

    void start() override;
    void onPointerClick() override;

private:
    Engine::TextLabel* _bestScoreText;
};

}  // namespace Scenes
