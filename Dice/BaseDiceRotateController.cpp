// Turning the current double dice group, and its arrow.
#include "Dice/BaseDiceRotateController.h"

#include <vector>

#include "BaseSO/FloatValue.h"
#include "Dice/DiceData.h"
#include "Engine/Node.h"

namespace Dice {

BaseDiceRotateController::BaseDiceRotateController(Design design)
    : _diceData(design._diceData), _rotateData(design._rotateData), _rotateTime(design._rotateTime),
      _arrowTr(design._arrowTr) {}

void BaseDiceRotateController::SetActiveArrow(bool value) {
    if (Engine::Node* arrow = _arrowTr.get()) arrow->setActive(value);
}

void BaseDiceRotateController::RotateArrow(float rotateAngle) {
    if (!_arrowTr) return;
    _arrowTween.kill();
    _arrowTween = Engine::Tween::rotate(_arrowTr, Engine::Vector3{0.0f, 0.0f, rotateAngle}, ArrowRotateTime);
}

void BaseDiceRotateController::Rotate(int rotateAngle) {
    _diceData->SetDiceStat(DiceState::EMPTY);

    const Engine::NodeRef group = _diceData->CurrentDiceGroup();
    const std::vector<Engine::NodeRef> children =
        group ? _diceData->GetChildList(group) : std::vector<Engine::NodeRef>{};
    const float seconds = RotateTime();

    if (group) {
        // The tween dies with the group; the check on this controller's node covers the controller
        // going away during the turn.
        const Engine::NodeRef self = nodeRef();
        Engine::Tween::rotate(group, Engine::Vector3{0.0f, 0.0f, static_cast<float>(rotateAngle)}, seconds)
            .onComplete([this, self] {
                if (self) _diceData->SetDiceStat(DiceState::IDLE);
            });
    }

    // Each die holds the world rotation it has now while its group turns under it. The hold is taken
    // here rather than when the tween begins: the group's tween is made first and so advances first in
    // every frame, and a start value read after its first step would tilt the die for a moment.
    for (const Engine::NodeRef& child : children) {
        Engine::Node* die = child.get();
        if (!die) continue;
        const Engine::Vector3 held = die->rotation();
        Engine::Tween::to([held] { return held; },
                          [child](Engine::Vector3 rotation) {
                              if (Engine::Node* node = child.get()) node->setRotation(rotation);
                          },
                          held, seconds)
            .target(child);
    }

    RotateArrow(static_cast<float>(rotateAngle));
}

float BaseDiceRotateController::RotateTime() const { return _rotateTime ? _rotateTime->Value() : 0.0f; }

}  // namespace Dice
