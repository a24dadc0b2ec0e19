// Turning the current double dice group a quarter turn, and the arrow that shows it can turn.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeRef.h"
#include "Engine/Tween.h"

namespace BaseSO {
class FloatValue;
}

namespace Dice {

class DiceData;
class RotateData;

/// The mechanics of a turn and of the arrow, shared by the game's and the tutorial's rotation.
///
/// While the group turns its state is EMPTY, so it cannot be taken; the end of the turn makes it IDLE.
/// The dice keep their own orientation on screen throughout: only their places go round.
class BaseDiceRotateController : public Engine::Component {
public:
    struct Design {
        DiceData* _diceData = nullptr;
        RotateData* _rotateData = nullptr;
        /// Seconds one turn of the group takes.
        const BaseSO::FloatValue* _rotateTime = nullptr;
        /// The arrow indicator.
        Engine::NodeRef _arrowTr;
    };

    explicit BaseDiceRotateController(Design design);

    /// Seconds the arrow takes to follow a turn.
    static constexpr float ArrowRotateTime = 0.2f;

protected:
    /// Shows or hides the arrow.
    void SetActiveArrow(bool value);
    /// Turns the arrow to the absolute z angle `rotateAngle` (degrees) in 0.2 s, the shortest way.
    void RotateArrow(float rotateAngle);
    /// Turns the current group to the absolute z angle `rotateAngle` (degrees) over the rotate time,
    /// the shortest way, keeping each die upright; the arrow follows. The group is EMPTY until done.
    void Rotate(int rotateAngle);

    DiceData* _diceData;
    RotateData* _rotateData;
    const BaseSO::FloatValue* _rotateTime;
    Engine::NodeRef _arrowTr;

private:
    float RotateTime() const;

    // The arrow's running turn, replaced by the next one so that two never pull at it together.
    Engine::Tween _arrowTween;
};

}  // namespace Dice
