// Builds the menu's panels over everything: the question before the game quits, and the local leaderboard.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeRef.h"

namespace Engine {
class Node;
class Scene;
}  // namespace Engine

namespace Scenes {

struct GameDesign;

/// The back key in the menu asks before the game quits: the question opens, a second back closes it.
class QuitQuestion : public Engine::Component {
public:
    explicit QuitQuestion(Engine::NodeRef panel) : _panel(panel) {}

    void update() override;
    double secondsUntilDue() const override { return Engine::kNeverDue; }
    /// Opens the question when it is closed and closes it when it is open, with the click sound.
    void Toggle();

private:
    Engine::NodeRef _panel;
};

/// Adds the closed quit question, whose buttons stay or quit, and its QuitQuestion on `menu`.
QuitQuestion& BuildQuitQuestion(Engine::Scene& scene, Engine::Node& menu, const GameDesign& design);

/// Adds the closed local leaderboard (the best score, the caption saying which games it lists, the
/// ten best of them in four columns, where the game in progress would stand) and its controller on `menu`; a tap
/// anywhere closes it.
void BuildLeaderboardPanel(Engine::Scene& scene, Engine::Node& menu, const GameDesign& design);

}  // namespace Scenes
