// The pause button's panel: close it to play on, or refresh to abandon the game for a new one.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeRef.h"
#include "Events/EventChannel.h"
#include "UI/ClickableBtnType.h"
#include "Vocabulary/Data.h"

namespace BaseSO {
class BoolValue;
}
namespace Dice {
class DiceData;
}
namespace Game {
class GameState;
}

namespace UI {

/// Opens the pause panel from the in-world pause button (state PAUSE), closes it (PLAY) and asks the
/// game manager for a new game through `RefreshButtonClicked`. During the tutorial the pause button only
/// animates. A game saved while paused reopens the panel when it is loaded.
///
/// The panel opens only while the current dice group rests at the spawn point: a turn's merges go on
/// under the panel, and one that ended the game there would leave the panel's buttons to resume or
/// restart a game that is already over.
class PauseCanvasController : public Engine::Component {
public:
    /// Design-time references.
    struct Design {
        /// The pause panel; animation "Open".
        Engine::NodeRef _pausePanel;
        Game::GameState* _gameState = nullptr;
        /// True while the tutorial runs.
        BaseSO::BoolValue* _demoMode = nullptr;
        /// The dice groups: the panel waits for a resting group.
        Dice::DiceData* _diceData = nullptr;
    };

    explicit PauseCanvasController(Design design);

    /// The panel's refresh button was clicked: the game manager starts a new game (after an advert).
    static inline Events::EventChannel<> RefreshButtonClicked{"PauseCanvasController.RefreshButtonClicked"};

    void onEnable() override;

    /// The panel's close button: back to PLAY (the button's binding hides the panel).
    void ClickCloseButton();
    /// The panel's refresh button: asks for a new game; the state stays PAUSE until it is loaded.
    void ClickRefreshButton();

private:
    void SelectButton(Engine::NodeRef button, ClickableBtnType type);
    void ExitButton(Engine::NodeRef button, ClickableBtnType type);
    void ClickButton(Engine::NodeRef button, ClickableBtnType type);
    void ShowPausePanelHandler(Save::Data data);

    void ShowPausePanel();

    Engine::NodeRef _pausePanel;
    Game::GameState* _gameState;
    BaseSO::BoolValue* _demoMode;
    Dice::DiceData* _diceData;
};

}  // namespace UI
