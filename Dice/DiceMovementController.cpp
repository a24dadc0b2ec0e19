// Picking up and dragging the current dice group.
#include "Dice/DiceMovementController.h"

#include <algorithm>

#include "BaseSO/FloatValue.h"
#include "Dice/DiceData.h"
#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Inp/InputController.h"
#include "Sound/SoundController.h"
#include "Vocabulary/GameState.h"
#include "Vocabulary/Tags.h"

namespace Dice {

namespace {

// A lifted group comes this much nearer the viewer, above the board's dice.
constexpr float kLiftDepth = 1.6f;
// The group is held this far above the finger so that the finger does not hide it.
constexpr float kFingerOffset = 2.0f;

}  // namespace

bool IsEveryDiceOverOwnCell(const std::vector<Engine::NodeRef>& cells, const std::vector<Engine::NodeRef>& dice) {
    if (dice.empty() || cells.size() != dice.size()) return false;
    // Two dice over one cell would both be written into it and one of them lost from the board.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (std::find(cells.begin() + static_cast<std::ptrdiff_t>(i) + 1, cells.end(), cells[i]) != cells.end())
            return false;
    return true;
}

DiceMovementController::DiceMovementController(Design design)
    : _tags(design._tags), _gameStat(design._gameStat), _diceData(design._diceData), _moveSpeed(design._moveSpeed) {}

void DiceMovementController::onEnable() {
    subscribe(Inp::InputController::OnBegan, this, &DiceMovementController::Select);
    subscribe(Inp::InputController::OnMove, this, &DiceMovementController::Move);
}

void DiceMovementController::Select(Engine::Vector3 touchPos) {
    if (_gameStat->Stat != Game::State::PLAY) return;
    if (_diceData->DiceStat() != DiceState::IDLE) return;

    const Engine::Collider2D* found = app().physics().overlapPoint(touchPos.x, touchPos.y);
    if (found && found->node().compareTag(_tags->SpawnArea())) _diceData->SetDiceStat(DiceState::SELECTED);
}

void DiceMovementController::Move(Engine::Vector3 touchPos) {
    const Engine::NodeRef group = _diceData->CurrentDiceGroup();

    // The first drag step of a selected group lifts it at full size.
    if (_diceData->DiceStat() == DiceState::SELECTED) {
        _diceData->SetDiceStat(DiceState::MOVE);
        _diceData->SetScale(group, 1.0f);
        if (Engine::Node* node = group.get()) {
            Engine::Vector3 position = node->position();
            position.z -= kLiftDepth;
            node->setPosition(position);
        }
        Sound::SoundController::PlaySound(Sound::SoundName::DICEUP);
    }
    if (_diceData->DiceStat() != DiceState::MOVE) return;

    Engine::Node* node = group.get();
    if (!node) return;

    const Engine::Vector3 p = node->position();
    const float t = Engine::clamp01(_moveSpeed ? _moveSpeed->Value() : 1.0f);
    const Engine::Vector3 target{touchPos.x, touchPos.y + kFingerOffset, p.z};
    node->setPosition(p + (target - p) * t);

    const std::vector<Engine::NodeRef> children = _diceData->GetChildList(group);
    const std::vector<Engine::NodeRef> cells = _diceData->GetMatchTransformList(children);
    if (IsEveryDiceOverOwnCell(cells, children)) {
        DiceCollisionEnter.raise(cells);
    } else {
        DiceCollisionExit.raise();
    }
}

}  // namespace Dice
