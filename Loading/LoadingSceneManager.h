// The loading scene: reopens, in the background, the scene the player was last in.
#pragma once

#include <memory>

#include "Engine/Component.h"
#include "Engine/Routine.h"

namespace Engine {
class AsyncOperation;
}

namespace Loading {

/// One frame after it starts, loads the last scene (`SaveSystem::LoadLastScene`) with activation held,
/// and lets it replace this scene as soon as it is loaded.
class LoadingSceneManager : public Engine::Component {
public:
    /// The scenes that may be reopened: the menu and the game (anything else stored opens the game).
    static constexpr int MenuSceneIndex = 1;
    static constexpr int GameSceneIndex = 2;

    void start() override;

    /// The load in progress, or null before it began.
    const std::shared_ptr<Engine::AsyncOperation>& operation() const { return asyncOperation; }

private:
    Engine::Routine Load();

    std::shared_ptr<Engine::AsyncOperation> asyncOperation;
};

}  // namespace Loading
