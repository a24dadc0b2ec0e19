// Ending a drag: insert or return.
#include "Dice/DiceDropController.h"

#include "Dice/DiceComponent.h"
#include "Dice/DiceData.h"
#include "Dice/DiceMatrixInt.h"
#include "Dice/DiceMatrixTr.h"
#include "Dice/DiceMovementController.h"
#include "Dice/DiceSpawnSettings.h"
#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Tween.h"
#include "Inp/InputController.h"
#include "Sound/SoundController.h"
#include "Vocabulary/CellComponent.h"
#include "Vocabulary/Tags.h"

namespace Dice {

namespace {

// Every cell must know its coordinate and every die its value before anything is written: a drop
// that would leave the grids half written is sent back instead.
bool CarriesBoardComponents(const std::vector<Engine::NodeRef>& cells, const std::vector<Engine::NodeRef>& dice) {
    for (const Engine::NodeRef& cell : cells)
        if (!cell->getComponent<Cell::CellComponent>()) return false;
    for (const Engine::NodeRef& die : dice)
        if (!die || !die->getComponent<DiceComponent>()) return false;
    return true;
}

}  // namespace

DiceDropController::DiceDropController(Design design)
    : _diceData(design._diceData), _diceSpawnSetting(design._diceSpawnSetting), _diceMatrixTr(design._diceMatrixTr),
      _diceMatrixInt(design._diceMatrixInt), _diceParent(design._diceParent), _input(design._input),
      _tags(design._tags) {}

void DiceDropController::onEnable() {
    subscribe(Inp::InputController::OnBegan, this, &DiceDropController::PressHandle);
    subscribe(Inp::InputController::OnMove, this, &DiceDropController::MoveHandle);
    subscribe(Inp::InputController::OnDrop, this, &DiceDropController::Drop);
}

void DiceDropController::PressHandle(Engine::Vector3) { _leftTray = false; }

void DiceDropController::MoveHandle(Engine::Vector3 touchPos) { _leftTray = _leftTray || !IsOverTray(touchPos); }

bool DiceDropController::IsOverTray(Engine::Vector3 touchPos) const {
    if (_tags == nullptr) return false;
    const Engine::Collider2D* found = app().physics().overlapPoint(touchPos.x, touchPos.y);
    return found != nullptr && found->node().compareTag(_tags->SpawnArea());
}

bool DiceDropController::IsCancelledOverTray() const {
    if (_input == nullptr) return false;
    // Moves inside the drag threshold raise nothing, so the finger's own last place is asked for.
    const Engine::Vector3 finger = _input->LastPosition();
    const Engine::Vector3 press = _input->BeganPosition();
    const float dx = finger.x - press.x;
    const float dy = finger.y - press.y;
    if (dx * dx + dy * dy <= CancelRadius * CancelRadius) return true;
    return _leftTray && IsOverTray(finger);
}

void DiceDropController::Drop() {
    // A tap, or no drag under way: the rotation handles the tap.
    if (_diceData->DiceStat() != DiceState::MOVE) return;
    _diceData->SetDiceStat(DiceState::EMPTY);

    const Engine::NodeRef group = _diceData->CurrentDiceGroup();
    const std::vector<Engine::NodeRef> children =
        group ? _diceData->GetChildList(group) : std::vector<Engine::NodeRef>{};
    const std::vector<Engine::NodeRef> cells = _diceData->GetMatchTransformList(children);
    if (!IsCancelledOverTray() && IsEveryDiceOverOwnCell(cells, children) && CarriesBoardComponents(cells, children)) {
        InsertDice(cells, children);
    } else {
        ReturnFirstPosition();
    }
}

void DiceDropController::InsertDice(const std::vector<Engine::NodeRef>& cellList,
                                    const std::vector<Engine::NodeRef>& childList) {
    Sound::SoundController::PlaySound(Sound::SoundName::INSERT);

    std::vector<Index> indexList;
    indexList.reserve(cellList.size());
    for (std::size_t i = 0; i < cellList.size(); ++i) {
        const Index index = cellList[i]->getComponent<Cell::CellComponent>()->Index();
        const int value = childList[i]->getComponent<DiceComponent>()->Id();
        indexList.push_back(index);

        Engine::Node& die = *childList[i];
        die.setParent(_diceParent, true);
        _diceMatrixTr->SetDice(index, childList[i]);
        _diceMatrixInt->SetValue(index, value);

        const Engine::Vector3 cellPosition = cellList[i]->position();
        Engine::Tween::move(childList[i], Engine::Vector3{cellPosition.x, cellPosition.y, BoardDiceZ}, InsertTime);
    }

    // The grids are complete before the announcement; the merge engine waits for the glide itself.
    DiceInserted.raise(indexList);

    if (Engine::Node* group = _diceData->CurrentDiceGroup().get()) group->destroy();
}

void DiceDropController::ReturnFirstPosition() {
    Sound::SoundController::PlaySound(Sound::SoundName::RETURN);

    const Engine::NodeRef group = _diceData->CurrentDiceGroup();
    if (!group) return;
    // The tween dies with the group; the check on this controller's node covers the controller
    // going away (the tutorial's node is destroyed with everything under it) during the flight.
    const Engine::NodeRef self = nodeRef();
    Engine::Tween::move(group, _diceSpawnSetting->CurrentDicePosition(), ReturnTime).onComplete([this, self] {
        if (self) CompleteReturnFirstPosition();
    });
}

void DiceDropController::CompleteReturnFirstPosition() {
    _diceData->SetScale(_diceData->CurrentDiceGroup(), _diceSpawnSetting->CurrentDiceScale());
    _diceData->SetDiceStat(DiceState::IDLE);
}

}  // namespace Dice
