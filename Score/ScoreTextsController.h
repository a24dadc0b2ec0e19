// The floating texts that show the points of each merge or explosion, with the combo multiplier.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"

namespace Engine {
struct NodeTemplate;
}

namespace Score {

/// Shows "+points" (and "COMBO Xn" under a multiplier of 2 or more) from a pooled template for
/// `LIFETIME` seconds; texts alive at once are stacked `STACKSTEP` higher each, the newest on top. The
/// stack stays under a ceiling: when the next text would reach past it, the oldest text goes at once
/// and the others move one step down to make room.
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
        /// The world height no text may reach above (under the score, say); none by default.
        float _ceiling = std::numeric_limits<float>::infinity();
        /// How far above its place a text at the template's size reaches at its highest.
        float _reach = 0.0f;
    };

    /// The node pool of the floating texts.
    static constexpr const char* POOLNAME = "ScoreTextPool";
    /// The animator trigger that plays a label's rise.
    static constexpr const char* PLAYTRIGGER = "Play";
    /// How long a floating text lives.
    static constexpr float LIFETIME = 3.0f;
    /// How much higher each text alive at once stands than the one before.
    static constexpr float STACKSTEP = 0.65f;
    /// How long the texts take to move down a step when the oldest gives way.
    static constexpr float MAKEROOMTIME = 0.15f;

    explicit ScoreTextsController(Design design);

    /// Takes the place of the first text from the template.
    void start() override;
    void onEnable() override;

    /// Shows one floating text for the points `amount` × `multiplier`.
    void ShowScoreTextHandle(int amount, int multiplier);

    /// Where the next floating text will be shown, unless it makes room first.
    Engine::Vector3 position() const;

private:
    struct Floating {
        Engine::NodeRef tr;
        int step = 0;  ///< its place in the stack, 0 at the base
        std::uint32_t id = 0;
    };

    Engine::Vector3 PlaceOf(int step) const;
    int NextStep() const;
    /// The oldest text goes and the others move one step down.
    void MakeRoom();
    void DeSpawn(std::uint32_t id);
    Engine::Routine DeSpawnScoreText(std::uint32_t id);

    const Engine::NodeTemplate* _scoreTexts;
    float _growthPerDoubling;
    float _maxGrowth;
    float _ceiling;
    float _reach;
    Engine::Vector3 _base;
    std::deque<Floating> _alive;  ///< oldest first
    std::uint32_t _lastId = 0;
};

}  // namespace Score
