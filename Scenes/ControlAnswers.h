// The game screen's answers to taps on controls that cannot act now: a shake and a line that says why.
#pragma once

#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"
#include "UI/ClickableBtnType.h"

namespace Engine {
class Scene;
}
namespace BaseSO {
class BoolValue;
}
namespace Game {
struct GameState;
}
namespace UI {
class BonusCanvasController;
}

namespace Scenes {

/// Names of the answer's nodes, so that tools can find them in the scene.
inline constexpr const char* AnswerToastNodeName = "AnswerToast";
inline constexpr const char* AnswerTextNodeName = "AnswerText";

/// Hears the in-world buttons. The exchange button with nothing to spend, pause and back during the
/// tutorial, and the exchange panel's confirm with no die chosen shake and show a line for a moment;
/// the confirm also looks disabled while no die is chosen, and pause and back while the tutorial runs. What each
/// control does stays its owner's.
class ControlAnswers : public Engine::Component {
public:
    static constexpr float ShowTime = 2.0f;

    struct Design {
        const UI::BonusCanvasController* bonus = nullptr;
        const Game::GameState* gameState = nullptr;
        const BaseSO::BoolValue* demoMode = nullptr;
        Engine::NodeRef toast;  ///< the answer's line (its label is a child), inactive at rest
        Engine::NodeRef gotIt;  ///< the exchange panel's confirm button
        /// Buttons that do nothing during the tutorial (pause, back): dimmed while it runs.
        std::vector<Engine::NodeRef> idleInTutorial;
    };

    explicit ControlAnswers(Design design) : _design(design) {}

    void onEnable() override;
    void update() override;
    /// It follows the tutorial's flag and the chosen die, which frames change.
    double secondsUntilDue() const override { return Engine::kNeverDue; }

    /// The line shown now ("" when none).
    const std::string& answer() const { return _answer; }

private:
    void PressHandle(Engine::NodeRef button, UI::ClickableBtnType type);
    void ClickHandle(Engine::NodeRef button, UI::ClickableBtnType type);
    void Answer(Engine::NodeRef button, std::string text);
    Engine::Routine HideLater();

    Design _design;
    std::string _answer;
    bool _confirmPressedWithoutChoice = false;
    Engine::RoutineHandle _hide;
};

struct GameAssets;
struct InterfaceColors;

/// Adds the answer's line (hidden) and the component to `scene`, for the exchange controller `bonus`
/// and the exchange panel's confirm button `gotIt`.
void BuildControlAnswers(Engine::Scene& scene, GameAssets& assets, const InterfaceColors& colors,
                         const UI::BonusCanvasController& bonus, Engine::NodeRef gotIt);

}  // namespace Scenes
