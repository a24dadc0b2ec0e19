// The tutorial's pointing hand: shows each move, and decides whether the step's group may turn.
#pragma once

#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Engine/Tween.h"

namespace BaseSO {
class IntValue;
}
namespace Dice {
class DiceData;
class DiceSpawnSettings;
class RotateData;
}  // namespace Dice

namespace Demo {

/// While the current group rests at the spawn point the hand presses there, travels to the step's mask,
/// presses again and travels back; at the turning step (step 2) it taps on the spawn point until the
/// group has been turned. While the group is held, moved, turned or the board is busy it is hidden at
/// its resting place.
class HandController : public Engine::Component {
public:
    /// The step at which the current group is to be turned.
    static constexpr int RotateStep = 2;

    struct Design {
        /// The hand image: moved, scaled uniformly, shown and hidden.
        Engine::NodeRef _hand;
        Dice::DiceData* _diceData = nullptr;
        Dice::RotateData* _rotateData = nullptr;
        /// The tutorial's masks, the same nodes in the same order as the mask panel's.
        std::vector<Engine::NodeRef> _masks;
        /// The tutorial step, shared with the mask panel.
        BaseSO::IntValue* _maskIndex = nullptr;
        Dice::DiceSpawnSettings* _diceSpawnSettings = nullptr;
    };

    explicit HandController(Design design);

    void onEnable() override;
    /// Takes the resting place from the spawn point and builds the tap animation.
    void start() override;
    /// Shows the animation that fits the group's state and the step.
    void update() override;
    /// It follows the group's state and the step; its animations are tweens, which say themselves.
    double secondsUntilDue() const override { return Engine::kNeverDue; }
    /// Kills both animations without completing them; logs "Sequence Clear".
    void onDestroy() override;

private:
    void CreateTranslateSequence(const std::vector<Engine::NodeRef>& list);
    void DiceRotationHandler(const std::vector<Engine::NodeRef>& list);
    void CreateClickSequence();
    void PlayTranslateAnimation();
    void PauseTranslateAnimation();
    void PlayClickAnimation();
    void PauseClickAnimation();
    void Play(Engine::Tween& sequence);
    void Pause(Engine::Tween& sequence);

    Engine::NodeRef _hand;
    Dice::DiceData* _diceData;
    Dice::RotateData* _rotateData;
    std::vector<Engine::NodeRef> _masks;
    BaseSO::IntValue* _maskIndex;
    Dice::DiceSpawnSettings* _diceSpawnSettings;
    Engine::Tween _translateSquence;
    Engine::Tween _clickSquence;
    Engine::Vector3 _spawnPos;
};

}  // namespace Demo
