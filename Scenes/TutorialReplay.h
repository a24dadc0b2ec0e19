// "How to play": the tutorial played again from the menu, and the game in progress given back after it.
#pragma once

#include "Engine/Component.h"

namespace BaseSO {
class BoolValue;
}
namespace Engine {
class Application;
class Scene;
}  // namespace Engine

namespace Scenes {

/// The menu's "How to play": keeps the game in progress aside, asks for the tutorial and opens the game scene.
void StartTutorialReplay(Engine::Application& app);

/// In the game scene: when a replayed tutorial completes (a replay cut short by a quit is offered again
/// at the next start, as any unfinished tutorial is), or a game scene opens in game mode while a game
/// still waits aside, the waiting game is restored and the game scene opens on it. After a first
/// start's tutorial nothing waits, and the game goes on as before.
class TutorialReplayEnd : public Engine::Component {
public:
    explicit TutorialReplayEnd(const BaseSO::BoolValue* demoMode) : _demoMode(demoMode) {}

    void onEnable() override;
    void start() override;
    void update() override;
    /// The game is given back in the frame after the tutorial completes; until then nothing waits.
    double secondsUntilDue() const override { return _giveBackNextFrame ? 0.0 : Engine::kNeverDue; }

private:
    void CompletedHandler();
    void GiveBack();

    const BaseSO::BoolValue* _demoMode;
    bool _giveBackNextFrame = false;
};

/// Adds the component to the game scene.
void BuildTutorialReplayEnd(Engine::Scene& scene, const BaseSO::BoolValue* demoMode);

}  // namespace Scenes
