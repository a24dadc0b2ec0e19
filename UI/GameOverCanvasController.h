// The game-over sequence: the no-space message, an interstitial advert, the panel with the counted-up score.
#pragma once

#include <string_view>

#include "Engine/Component.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"
#include "Events/EventChannel.h"
#include "Vocabulary/Data.h"

namespace Game {
class GameState;
}
namespace Platform {
class AdvertService;
}
namespace Score {
class ScoreData;
}

namespace UI {

/// Runs the end of a game: on `GameOvered` the state becomes GAMEOVER and the no-space message slides
/// in; then an interstitial advert (when one is ready), the panel, the score counted up beside the best
/// score, and on the play button a new game through `PlayButtonClicked`. A game saved while over
/// reopens the panel when it is loaded.
///
/// The scene binds `ShowInterstitial()` to the end of the message's "Left" animation,
/// `UpdateScoreTextInGameOverPanel()` to the end of the panel's "Open" animation and `ClickPlayButton()`
/// to the panel's play button.
class GameOverCanvasController : public Engine::Component {
public:
    /// Design-time references.
    struct Design {
        /// Backdrop shown from the no-space message until the play button.
        Engine::NodeRef _fluPanel;
        /// The no-space message; animation "Left" slides it in.
        Engine::NodeRef _nospaceText;
        /// The game-over panel; animation "Open".
        Engine::NodeRef _panel;
        /// Node whose text label shows the ended game's score.
        Engine::NodeRef _scoreText;
        /// Node whose text label shows the best score.
        Engine::NodeRef _bestScoreText;
        Score::ScoreData* _scoreData = nullptr;
        Game::GameState* _gameState = nullptr;
        /// Where the interstitial advert comes from; null: none is ever ready.
        Platform::AdvertService* _advertService = nullptr;
    };

    /// Seconds between two steps of the score count-up.
    static constexpr float CountWaitTime = 0.05f;

    explicit GameOverCanvasController(Design design);

    /// The panel's play button was clicked: the game manager clears the board for a new game.
    static inline Events::EventChannel<> PlayButtonClicked{"GameOverCanvasController.PlayButtonClicked"};

    void onEnable() override;

    /// After the no-space message: shows an interstitial when one is ready (the panel follows its
    /// completion), else opens the panel at once.
    void ShowInterstitial();
    /// After the panel has opened: moves the message away, writes the best score and counts the score up.
    void UpdateScoreTextInGameOverPanel();
    /// The play button: closes the panel and the backdrop, stops the count sound, asks for a new game.
    void ClickPlayButton();

private:
    void ShowGameOverPanelHandler(Save::Data data);
    void ShowNoSpaceTextHandler();
    void InterstitialAdCompletedHandler(std::string_view network, std::string_view placement);

    void ShowGameOverPanel();
    /// Writes 1, 1 + step, ... (step = end / 20, at least 1) every 0.05 s while not past `end`, then `end`.
    Engine::Routine CountUp(int end, Engine::NodeRef label);

    Engine::NodeRef _fluPanel;
    Engine::NodeRef _nospaceText;
    Engine::NodeRef _panel;
    Engine::NodeRef _scoreText;
    Engine::NodeRef _bestScoreText;
    Score::ScoreData* _scoreData;
    Game::GameState* _gameState;
    Platform::AdvertService* _advertService;
};

}  // namespace UI
