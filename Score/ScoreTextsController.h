// The floating texts that show the points of each merge or explosion, with the combo multiplier.
#pragma once

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"

namespace Engine {
struct NodeTemplate;
}

namespace Score {

/// Shows "+points" (and "COMBO Xn" under a multiplier of 2 or more) from a pooled template for
/// `LIFETIME` seconds; texts alive at once are stacked `STACKSTEP` higher each.
class ScoreTextsController : public Engine::Component {
public:
    struct Design {
        /// The floating text: child 0 the combo label, child 1 the points label, each with an
        /// animator that has the trigger "Play".
        const Engine::NodeTemplate* _scoreTexts = nullptr;
        /// A text grows by this for each doubling of the multiplier, up to `_maxGrowth`, so that big
        /// moments look big; 0 keeps every text at the template's size.
        float _growthPerDoubling = 0.0f;
        float _maxGrowth = 1.0f;
    };

    /// The node pool of the floating texts.
    static constexpr const char* POOLNAME = "ScoreTextPool";
    /// The animator trigger that plays a label's rise.
    static constexpr const char* PLAYTRIGGER = "Play";
    /// How long a floating text lives.
    static constexpr float LIFETIME = 3.0f;
    /// How much higher each text alive at once stands than the one before.
    static constexpr float STACKSTEP = 0.7f;

    explicit ScoreTextsController(Design design);

    /// Takes the place of the first text from the template.
    void start() override;
    void onEnable() override;

    /// Shows one floating text for the points `amount` × `multiplier`.
    void ShowScoreTextHandle(int amount, int multiplier);

    /// Where the next floating text will be shown.
    Engine::Vector3 position() const { return _position; }

private:
    Engine::Routine DeSpawnScoreText(Engine::NodeRef tr);

    const Engine::NodeTemplate* _scoreTexts;
    float _growthPerDoubling;
    float _maxGrowth;
    Engine::Vector3 _position;
};

}  // namespace Score
