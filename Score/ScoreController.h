// The score and the best score: kept in the shared score data, shown in the top panel, counted up.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"
#include "Vocabulary/Data.h"

namespace BaseSO {
class IntValue;
}

namespace Score {

class ScoreData;

/// The only writer of `ScoreData`: takes the score from each loaded game, raises it on every merge or
/// explosion while the top panel counts up to it, and plays the confetti at most once per loaded game
/// when the score sets a new best above `CONFETTITHRESHOLD`.
class ScoreController : public Engine::Component {
public:
    struct Design {
        /// Node with the text label of the best score in the top panel.
        Engine::NodeRef _topPanelbestScoreText;
        /// Node with the text label of the score in the top panel.
        Engine::NodeRef _topPanelScoreText;
        /// The confetti effect, inactive while idle.
        Engine::NodeRef _confetti;
        ScoreData* _scoreData = nullptr;
        /// Confetti effects still allowed in this game (1 after a load, 0 once shown).
        BaseSO::IntValue* _confettiSpawnCount = nullptr;
    };

    /// A new best score must be above this for the confetti to play.
    static constexpr int CONFETTITHRESHOLD = 200;
    /// How long the confetti stays on.
    static constexpr float CONFETTITIME = 3.5f;
    /// The wait between two steps of the count.
    static constexpr float COUNTERSTEPTIME = 0.05f;
    /// A gain above this many points is counted in this many steps instead of point by point.
    static constexpr int COUNTERSTEPS = 20;

    explicit ScoreController(Design design);

    /// Reads the best score from the save store and shows it.
    void start() override;
    void onEnable() override;

    /// Takes the loaded game's score, shows it (cutting short a count left from the game before), and
    /// allows one confetti again.
    void SetScoreHandler(Save::Data data);
    /// Adds `amount` × `multiplier` to the score (held at the top of the int range; a passed best score
    /// follows it and is stored at once), then counts the labels up from the score before this gain.
    void IncreaseScoreHandle(int amount, int multiplier);
    /// Sets the score label.
    void SetScoreText(int value);
    /// Sets the best-score label.
    void SetBestScoreText(int value);
    /// Starts the confetti if this game still allows one and the best score is above the threshold.
    void ActiveConfetti();

private:
    Engine::Routine CounterRoutine(int beganScore, int beganBestScore, int end);
    Engine::Routine ConfettiTask();

    Engine::NodeRef _topPanelbestScoreText;
    Engine::NodeRef _topPanelScoreText;
    Engine::NodeRef _confetti;
    ScoreData* _scoreData;
    BaseSO::IntValue* _confettiSpawnCount;
    Engine::RoutineHandle _scoreRoutine;
};

}  // namespace Score
