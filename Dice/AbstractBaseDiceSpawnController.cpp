// The spawner's shared behaviour: building groups, rebuilding a game, the turn end, exchange and clear.
#include "Dice/AbstractBaseDiceSpawnController.h"

#include <algorithm>
#include <string>

#include "BaseSO/IntValue.h"
#include "Cell/CellMatrixTr.h"
#include "Cell/CellSettings.h"
#include "Dice/Depths.h"
#include "Dice/DiceData.h"
#include "Dice/DiceItems.h"
#include "Dice/DiceMatrixInt.h"
#include "Dice/DiceMatrixTr.h"
#include "Dice/DiceSpawnSettings.h"
#include "Dice/RotateData.h"
#include "Engine/Application.h"
#include "Engine/Ease.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/NodePool.h"
#include "Engine/NodeTemplate.h"
#include "Game/GameState.h"
#include "Sound/SoundController.h"

namespace Dice {

namespace {

constexpr float CropDrop = 0.3f;
constexpr float CropSlideTime = 0.3f;
constexpr float CropWait = 0.4f;
constexpr float ChangeFlightTime = 0.3f;
constexpr float ClearInterval = 0.05f;
constexpr float FlightTime = 0.3f;
constexpr float MergePunchTime = 0.5f;
constexpr Engine::Vector3 MergePunch{-15.0f, -15.0f, 0.0f};

Engine::Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

AbstractBaseDiceSpawnController::AbstractBaseDiceSpawnController(Design design)
    : _dicePoolParentTr(design._dicePoolParentTr), _diceParentTr(design._diceParentTr),
      _scroolBarTr(design._scroolBarTr), _diceSpawnSettings(design._diceSpawnSettings), _diceData(design._diceData),
      _diceItems(design._diceItems), _maxRange(design._maxRange), _diceMatrixInt(design._diceMatrixInt),
      _diceMatrixTr(design._diceMatrixTr), _rotateData(design._rotateData), _cellMatrixTr(design._cellMatrixTr),
      _cellSettings(design._cellSettings) {}

void AbstractBaseDiceSpawnController::start() { _diceData->SetDiceStat(DiceState::EMPTY); }

Engine::NodePool& AbstractBaseDiceSpawnController::Pool() const { return app().pools().pool(POOLNAME); }

const Engine::NodeTemplate& AbstractBaseDiceSpawnController::Template(int templateIndex) const {
    const auto& templates = _diceItems->DiceTemplates();
    const int last = static_cast<int>(templates.size()) - 1;
    if (templateIndex < 0 || templateIndex > last) {
        // Never produced by the game itself; a die of the nearest value beats reading past the table.
        Engine::Log::error("DiceSpawnController: template index " + std::to_string(templateIndex) +
                           " is outside 0 to " + std::to_string(last) + "; the nearest die is used");
        templateIndex = std::clamp(templateIndex, 0, last);
    }
    return *templates[static_cast<size_t>(templateIndex)];
}

// ---- Building groups and dice ----

Engine::NodeRef AbstractBaseDiceSpawnController::CreateDice(int diceId) {
    Engine::Node& group = app().createNode("DiceGroup");
    const Engine::NodeTemplate& tpl = Template(diceId);
    const Engine::NodeRef die = Pool().spawn(tpl, tpl.position, tpl.rotation);
    // A die back from the pool may still be shrunk to 0 by its last flight.
    die->setLocalScale(tpl.localScale);
    die->setParent(group.ref(), true);
    die->setLocalPosition(Engine::Vector3{});
    return group.ref();
}

Engine::NodeRef AbstractBaseDiceSpawnController::CreateDice(int firstDiceId, int secondDiceId) {
    const Engine::NodeRef group = CreateDice(firstDiceId);
    const Engine::NodeTemplate& tpl = Template(secondDiceId);
    const Engine::NodeRef second = Pool().spawn(tpl, tpl.position, tpl.rotation);
    second->setLocalScale(tpl.localScale);
    second->setParent(group, true);
    group->child(0)->setLocalPosition(_diceSpawnSettings->FirstChildPosition());
    second->setLocalPosition(_diceSpawnSettings->SecondChildPosition());
    return group;
}

void AbstractBaseDiceSpawnController::CreateDice(int diceId, Index index) {
    const Dice::NodeGrid* cells = _cellMatrixTr->Matrix();
    const Engine::Node* cell =
        cells && cells->contains(index.row, index.col) ? cells->at(index.row, index.col).get() : nullptr;
    if (!cell) {
        Engine::Log::error("DiceSpawnController: no cell node at (" + std::to_string(index.row) + ", " +
                           std::to_string(index.col) + "); the saved die there is not shown");
        return;
    }
    const Engine::Vector3 cellPosition = cell->position();
    const Engine::NodeTemplate& tpl = Template(diceId - 1);
    const Engine::NodeRef die =
        Pool().spawn(tpl, Engine::Vector3{cellPosition.x, cellPosition.y, BoardDepth}, tpl.rotation);
    die->setLocalScale(tpl.localScale);
    _diceMatrixTr->SetDice(index, die);
    die->setParent(_diceParentTr, true);
    DiceLoaded.raise(index);
}

void AbstractBaseDiceSpawnController::CreateDice(int diceId, Index index, Engine::Vector3 pos) {
    const Engine::NodeTemplate& tpl = Template(diceId);
    const Engine::NodeRef die = Pool().spawn(tpl, tpl.position, tpl.rotation);
    die->setPosition(pos);
    die->setLocalScale(tpl.localScale);
    _diceMatrixTr->SetDice(index, die);
    die->setParent(_diceParentTr, true);
    Engine::Tween::punchRotation(die, MergePunch, MergePunchTime, 10, 1.0f);
}

// ---- Spawning and placing ----

void AbstractBaseDiceSpawnController::SpawnNextDice() {
    _maxRange->SetValue(_diceMatrixInt->FindMaxValue());
    _diceData->SetNextDiceGroup(CreateRandomDice());
    InitalizeNextDice();
}

void AbstractBaseDiceSpawnController::SpawnNextDice(const std::vector<int>& childList) {
    if (childList.empty()) {
        SpawnNextDice();  // nothing saved to build from: a new group, as for a record without a list
        return;
    }
    _diceData->SetNextDiceGroup(childList.size() == 1 ? CreateDice(childList[0])
                                                      : CreateDice(childList[0], childList[1]));
    InitalizeNextDice();
}

void AbstractBaseDiceSpawnController::InitalizeNextDice() {
    Engine::Node* next = _diceData->NextDiceGroup().get();
    if (!next) return;
    next->setPosition(_diceSpawnSettings->NextDicePosition());
    next->setLocalScale(Uniform(_diceSpawnSettings->NextDiceScale()));
}

void AbstractBaseDiceSpawnController::SpawnCurrentDice() {
    _diceData->SetCurrentDiceGroup(_diceData->NextDiceGroup());
    _diceData->SetNextDiceGroup({});
    SpawnNextDice();
    InitalizeCurrentDice();
}

void AbstractBaseDiceSpawnController::SpawnCurrentDice(const std::vector<int>& childList) {
    if (childList.empty()) return;  // callers only pass a saved, non-empty list
    _diceData->SetCurrentDiceGroup(childList.size() == 1 ? CreateDice(childList[0])
                                                         : CreateDice(childList[0], childList[1]));
    InitalizeCurrentDice();
}

void AbstractBaseDiceSpawnController::InitalizeCurrentDice() {
    const Engine::NodeRef current = _diceData->CurrentDiceGroup();
    if (!current) {
        Engine::Log::error("DiceSpawnController: there is no dice group to bring in");
        return;
    }
    current->setLocalScale(Uniform(0.0f));
    current->setPosition(_diceSpawnSettings->CurrentDicePosition());
    DiceData* diceData = _diceData;
    Engine::Tween::scale(current, _diceSpawnSettings->CurrentDiceScale(), _diceSpawnSettings->SpawnTime())
        .ease(Engine::Ease::OutBounce)
        .onComplete([diceData] { diceData->SetDiceStat(DiceState::IDLE); });
    _rotateData->SetDiceRotation(current->childCount() > 1 ? DiceRotation::DOUBLE0 : DiceRotation::SINGLE);
    CurrentDiceInitalized.raise();
}

// ---- Rebuilding a game ----

void AbstractBaseDiceSpawnController::LoadDices(Save::Data data) {
    if (data.diceMatrix) {
        _diceMatrixInt->LoadDiceMatrix(data.diceMatrix);
    } else {
        _diceMatrixInt->CreateDiceMatrix();
    }
    if (!data.currentDiceList.empty()) {
        SpawnCurrentDice(data.currentDiceList);
        if (!data.nextDiceList.empty()) {
            SpawnNextDice(data.nextDiceList);
        } else {
            SpawnNextDice();
        }
    } else {
        // A first random group becomes current, a second one next (a saved next list alone is not used).
        SpawnNextDice();
        SpawnCurrentDice();
    }
    _diceMatrixTr->CreateDiceMatrix();
    LoadDices();
    // A restored group meets its board as a turn end would: a pair that fits nowhere is cut to a
    // single where singles fit, and a game with no move left is over. The game-over waits a frame,
    // until the record's own state is set, so that it is not undone by it.
    CropRestoredGroup();
    if (data.gameState == Game::State::PLAY) startRoutine(EndRestoredGameWithNoMove());
}

void AbstractBaseDiceSpawnController::CropRestoredGroup() {
    const Engine::NodeRef current = _diceData->CurrentDiceGroup();
    if (!current || current->childCount() != 2) return;
    if (_diceMatrixInt->IsEmptyDoubleMode() || !_diceMatrixInt->IsEmptySingleMode()) return;
    CutToSingle(current);
    _rotateData->SetDiceRotation(DiceRotation::SINGLE);
}

Engine::Routine AbstractBaseDiceSpawnController::EndRestoredGameWithNoMove() {
    co_await Engine::NextFrame();
    const Engine::Node* current = _diceData->CurrentDiceGroup().get();
    if (!current) co_return;
    const bool fits =
        current->childCount() == 2 ? _diceMatrixInt->IsEmptyDoubleMode() : _diceMatrixInt->IsEmptySingleMode();
    if (!fits) GameOvered.raise();
}

void AbstractBaseDiceSpawnController::LoadDices() {
    for (int row = 0; row < _cellSettings->RowCount(); ++row) {
        for (int col = 0; col < _cellSettings->ColCount(); ++col) {
            const Index cell(row, col);
            if (!_diceMatrixInt->IsOnBoard(cell)) continue;
            const int value = _diceMatrixInt->GetValue(cell);
            if (value != 0) CreateDice(value, cell);
        }
    }
}

// ---- Turn end ----

void AbstractBaseDiceSpawnController::MoveNextDiceHandler() { startRoutine(MoveNextDice()); }

Engine::Routine AbstractBaseDiceSpawnController::MoveNextDice() {
    const Engine::NodeRef next = _diceData->NextDiceGroup();
    if (next && next->childCount() == 2) {
        if (_diceMatrixInt->IsEmptyDoubleMode()) {
            // fits as it is
        } else if (_diceMatrixInt->IsEmptySingleMode()) {
            co_await Crop(next);
        } else {
            GameOvered.raise();
        }
    } else if (!_diceMatrixInt->IsEmptySingleMode()) {
        GameOvered.raise();
    }
    // Promotion, after a game over too: the game-over panel takes over, and the state no longer lets
    // the player take the new group.
    _diceData->SetCurrentDiceGroup(_diceData->NextDiceGroup());
    _diceData->SetNextDiceGroup({});
    InitalizeCurrentDice();
    SpawnNextDice();
}

Engine::Routine AbstractBaseDiceSpawnController::Crop(Engine::NodeRef tr) {
    // `tr` is the next group: its second die slides down and goes, its first takes the middle.
    const std::vector<Engine::NodeRef> children = _diceData->GetChildList(tr);
    if (children.size() < 2) co_return;
    const Engine::NodeRef second = children[1];
    const float y = second->position().y;
    Engine::Tween::moveY(second, y - CropDrop, CropSlideTime);
    co_await Engine::Wait(CropWait);
    CutToSingle(tr);
}

void AbstractBaseDiceSpawnController::CutToSingle(Engine::NodeRef group) {
    const std::vector<Engine::NodeRef> children = _diceData->GetChildList(group);
    if (children.size() < 2) return;
    DeSpawnDice(children[1]);
    if (Engine::Node* first = children[0].get()) first->setLocalPosition(Engine::Vector3{});
}

// ---- Exchange ----

void AbstractBaseDiceSpawnController::ChangeDiceHandler(Engine::Vector3 pos, int diceId) {
    // The current group is gone from the insert of a dropped group until the next one is promoted (its
    // merges are still changing the board), and while the board is cleared. An exchange then would
    // replace a group that no longer exists and be overwritten by the promotion or the new game.
    if (!_diceData->CurrentDiceGroup()) return;

    _diceData->SetDiceStat(DiceState::EMPTY);
    DeSpawnDiceGroup(_diceData->CurrentDiceGroup());
    const Engine::NodeRef group = CreateDice(diceId);
    group->setPosition(pos);
    group->setLocalScale(Uniform(_diceSpawnSettings->CurrentDiceScale()));
    _changeDiceGroup = group;
    Engine::Tween::move(group, _diceSpawnSettings->CurrentDicePosition(), ChangeFlightTime)
        .ease(Engine::Ease::InQuart)
        .onComplete([this, group] { ChangeDiceMoveCompleteHandler(group); });
}

void AbstractBaseDiceSpawnController::ChangeDiceMoveCompleteHandler(Engine::NodeRef diceGroup) {
    _changeDiceGroup = {};
    _diceData->SetCurrentDiceGroup(diceGroup);
    _rotateData->SetDiceRotation(DiceRotation::SINGLE);
    _diceData->SetDiceStat(DiceState::IDLE);
    CurrentDiceInitalized.raise();
}

// ---- Returning dice to the pool ----

void AbstractBaseDiceSpawnController::DeSpawnDice(Engine::NodeRef diceTr) {
    Engine::NodePool& pool = Pool();
    if (!pool.isSpawned(diceTr)) return;
    pool.despawn(diceTr);
    diceTr->setParent(_dicePoolParentTr, true);
}

void AbstractBaseDiceSpawnController::DeSpawnDiceGroup(Engine::NodeRef diceParent) {
    if (!diceParent) return;
    for (const Engine::NodeRef& die : _diceData->GetChildList(diceParent)) DeSpawnDice(die);
    app().destroy(diceParent);
}

// ---- Clearing the board ----

void AbstractBaseDiceSpawnController::ClearGameHandler() {
    // A turn end (with its crop) or an earlier walk of the old game must not go on into the new one.
    stopAllRoutines();

    _diceData->SetDiceStat(DiceState::EMPTY);
    const Engine::NodeRef current = _diceData->CurrentDiceGroup();
    const Engine::NodeRef next = _diceData->NextDiceGroup();
    _diceData->SetNextDiceGroup({});
    _diceData->SetCurrentDiceGroup({});
    DeSpawnDiceGroup(current);
    DeSpawnDiceGroup(next);
    // An exchanged die still in flight would otherwise land and become the new game's current group.
    DeSpawnDiceGroup(_changeDiceGroup);
    _changeDiceGroup = {};

    startRoutine(DeSpawnAllDices());
}

Engine::Routine AbstractBaseDiceSpawnController::DeSpawnAllDices() {
    MoveStrayDiceToScroolBar();

    // The column cursor carries over from row to row, as the walk has always done: row 0 left to right,
    // every later row right to left. Every column of the board is walked, whatever its width.
    const int rowCount = _cellSettings->RowCount();
    const int colCount = _cellSettings->ColCount();
    Engine::NodePool& pool = Pool();
    int j = 0;
    for (int i = 0; i < rowCount; ++i) {
        const bool forward = j >= 0 && j < colCount;
        for (j = forward ? 0 : colCount - 1; forward ? j < colCount : j >= 0; forward ? ++j : --j) {
            const Index cell(i, j);
            if (!_diceMatrixInt->IsOnBoard(cell) || _diceMatrixInt->GetValue(cell) == 0) continue;
            // A merged cell can hold its new value before its new die exists (a merge cut short by
            // the clear); its old die is no longer ours to send, and may already be back in the pool.
            const Engine::NodeRef die = _diceMatrixTr->GetDice(cell);
            if (!pool.isSpawned(die)) continue;
            Sound::SoundController::PlaySound(Sound::SoundName::PLAY);
            MoveDiceToScroolBar(die);
            co_await Engine::Wait(ClearInterval);
        }
    }
    AllDicesDeSpawned.raise();
}

void AbstractBaseDiceSpawnController::MoveStrayDiceToScroolBar() {
    std::vector<Engine::NodeRef> boardDice;
    for (int row = 0; row < _cellSettings->RowCount(); ++row) {
        for (int col = 0; col < _cellSettings->ColCount(); ++col) {
            const Index cell(row, col);
            if (_diceMatrixInt->IsOnBoard(cell) && _diceMatrixInt->GetValue(cell) != 0)
                boardDice.push_back(_diceMatrixTr->GetDice(cell));
        }
    }
    for (const Engine::NodeRef& die : Pool().spawned()) {
        if (std::find(boardDice.begin(), boardDice.end(), die) != boardDice.end()) continue;
        die->setActive(true);  // dice drawn into a merge's pivot were hidden
        MoveDiceToScroolBar(die);
    }
}

void AbstractBaseDiceSpawnController::MoveDiceToScroolBar(Engine::NodeRef tr) {
    if (!tr) return;
    const Engine::Vector3 target = _scroolBarTr ? _scroolBarTr->position() : Engine::Vector3{};
    Engine::Tween::move(tr, target, FlightTime).onComplete([this, tr] { DeSpawnDice(tr); });
    Engine::Tween::scale(tr, 0.0f, FlightTime).ease(Engine::Ease::InExpo);
}

}  // namespace Dice
