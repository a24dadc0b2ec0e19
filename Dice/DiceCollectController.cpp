// The merge engine: the chain of looks, merges and explosions after every insert.
#include "Dice/DiceCollectController.h"

#include <utility>

#include "Dice/Depths.h"
#include "Dice/DiceComponent.h"
#include "Dice/DiceDropController.h"
#include "Dice/DiceMatrixInt.h"
#include "Dice/DiceMatrixTr.h"
#include "Dice/DieValues.h"
#include "Engine/Animations.h"
#include "Engine/Ease.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Game/Manager.h"
#include "Sound/SoundController.h"

namespace Dice {

namespace {

constexpr float FirstLookWait = 0.2f;
constexpr float CollectWait = 0.2f;
constexpr float DrawInTime = 0.15f;
constexpr float SendInterval = 0.1f;
constexpr float FlightTime = 0.3f;
constexpr float ShockWait = 1.5f;
constexpr float AfterExplosionWait = 1.0f;

}  // namespace

DiceCollectController::DiceCollectController(Design design)
    : _diceMatrixInt(design._diceMatrixInt), _dicematrixTr(design._dicematrixTr), _scroolBarTr(design._scroolBarTr) {}

void DiceCollectController::onEnable() {
    subscribe(DiceDropController::DiceInserted, this, &DiceCollectController::Check);
    subscribe(Game::Manager::GameClearStarted, this, &DiceCollectController::ClearGameHandler);
}

void DiceCollectController::Check(const std::vector<Index>& list) {
    startRoutine(CheckDices(std::make_shared<std::vector<Index>>(list), 0, FirstLookWait, 0));
}

void DiceCollectController::ClearGameHandler() {
    // The chain belongs to the game being thrown away: stop it before it writes the next game's board
    // or announces a merge, a score or a turn end there.
    stopAllRoutines();
    for (Engine::Tween& tween : _chainTweens) tween.kill();
    _chainTweens.clear();
    if (_lightningShown) {
        _lightningShown = false;
        Sound::SoundController::StopSound(Sound::SoundName::SHOCK);
        LightningLineDestroy.raise();
    }
}

Engine::Routine DiceCollectController::CheckDices(IndexList list, int counter, float time, int scoreMultiplier) {
    if (counter >= static_cast<int>(list->size())) {
        // The chain's end comes in the same call that started this look: no sort, no wait.
        DiceCheckCompleted.raise();
        co_return;
    }
    _diceMatrixInt->SortList(*list);
    co_await Engine::Wait(time);

    std::vector<Index> group = _diceMatrixInt->GetNeighBorList((*list)[static_cast<size_t>(counter)]);
    if (static_cast<int>(group.size()) >= MergeCount) {
        scoreMultiplier = scoreMultiplier == 0 ? 1 : scoreMultiplier * 2;
        startRoutine(CollectDices(std::move(group), list, counter, scoreMultiplier));
        co_return;
    }
    startRoutine(CheckDices(list, counter + 1, 0.0f, scoreMultiplier));
}

Engine::Routine DiceCollectController::CollectDices(std::vector<Index> neighborList, IndexList list, int counter,
                                                    int scoreMultiplier) {
    const Index pivot = neighborList.front();
    CollectToPivot(neighborList, 1);
    co_await Engine::Wait(CollectWait);

    const Engine::NodeRef pivotTr = _dicematrixTr->GetDice(pivot);
    int diceNumber = DiceId(pivotTr);
    if (diceNumber == 0) {
        // The board promises a die node on every occupied cell; if one is missing, the value grid still
        // knows the group's value, so the rules stay right even though nothing is seen.
        Engine::Log::error("DiceCollectController: no die node on the merged cell; the cell's value is used");
        diceNumber = _diceMatrixInt->GetValue(pivot);
    }
    const Engine::Vector3 pos = GetOriginalPosition(pivotTr);
    const int groupLength = static_cast<int>(neighborList.size());

    if (diceNumber != ExplodingValue) {
        _diceMatrixInt->SetValue(pivot, diceNumber + 1);
        list->push_back(pivot);
        ScoreIncreased.raise(SumScore(neighborList), scoreMultiplier);
        for (const Index& cell : neighborList) {
            Sound::SoundController::PlaySound(Sound::SoundName::PLAY);
            MoveDiceToScroolBar(_dicematrixTr->GetDice(cell));
            co_await Engine::Wait(SendInterval);
        }
        DiceCollectCompleted.raise(neighborList);
        NewDiceCreated.raise(diceNumber, pivot, pos);
        startRoutine(CheckDices(list, counter + 1, static_cast<float>(groupLength) * SendInterval, scoreMultiplier));
        co_return;
    }

    // A group of 7s explodes and takes the occupied cells around the pivot with it.
    if (Engine::Node* pivotNode = pivotTr.get()) Engine::restartAnimation(*pivotNode, "Scale");
    const int count = groupLength;
    _diceMatrixInt->GetNeighBorList(Index(pivot.row - 1, pivot.col - 1), neighborList);
    if (static_cast<int>(neighborList.size()) > count) {
        LightningLineCreated.raise(neighborList, count);
        _lightningShown = true;
        Sound::SoundController::PlaySound(Sound::SoundName::SHOCK);
        co_await Engine::Wait(ShockWait);
    }
    scoreMultiplier = scoreMultiplier <= 9 ? 10 : scoreMultiplier * 2;
    Sound::SoundController::PlaySound(Sound::SoundName::MERGE);
    CollectToPivot(neighborList, count);
    Sound::SoundController::StopSound(Sound::SoundName::SHOCK);
    co_await Engine::Wait(CollectWait);

    _lightningShown = false;
    LightningLineDestroy.raise();
    _diceMatrixInt->SetValue(pivot, 0);
    ScoreIncreased.raise(SumScore(neighborList), scoreMultiplier);
    for (size_t i = neighborList.size(); i-- > 0;) {
        Sound::SoundController::PlaySound(Sound::SoundName::PLAY);
        MoveDiceToScroolBar(_dicematrixTr->GetDice(neighborList[i]));
        co_await Engine::Wait(SendInterval);
    }
    DiceCollectCompleted.raise(neighborList);
    startRoutine(CheckDices(list, counter + 1, AfterExplosionWait, scoreMultiplier));
}

void DiceCollectController::CollectToPivot(const std::vector<Index>& neighborList, int startIndex) {
    // The whole group comes forward at once, in front of the board's other dice.
    for (const Index& cell : neighborList) {
        const Engine::NodeRef diceTr = _dicematrixTr->GetDice(cell);
        if (Engine::Node* node = diceTr.get()) node->setPosition(GetNewPosition(diceTr));
    }
    Sound::SoundController::PlaySound(Sound::SoundName::MERGE);
    if (startIndex >= static_cast<int>(neighborList.size())) return;

    const Engine::NodeRef pivotTr = _dicematrixTr->GetDice(neighborList.front());
    const Engine::Vector3 pivotPosition = pivotTr ? pivotTr->position() : GetNewPosition(pivotTr);
    for (size_t i = static_cast<size_t>(startIndex); i < neighborList.size(); ++i) {
        const Engine::NodeRef diceTr = _dicematrixTr->GetDice(neighborList[i]);
        if (diceTr) {
            Track(Engine::Tween::move(diceTr, pivotPosition, DrawInTime).onComplete([diceTr] {
                if (Engine::Node* node = diceTr.get()) node->setActive(false);
            }));
        }
        // The cell is free at once; the die is still on its way into the pivot.
        _diceMatrixInt->SetValue(neighborList[i], 0);
    }
}

void DiceCollectController::MoveDiceToScroolBar(Engine::NodeRef diceTr) {
    Engine::Node* node = diceTr.get();
    if (!node) return;
    node->setActive(true);  // the dice drawn into the pivot were made inactive
    const Engine::Vector3 target = _scroolBarTr ? _scroolBarTr->position() : Engine::Vector3{};
    Track(Engine::Tween::move(diceTr, target, FlightTime).onComplete([diceTr] { DiceMoveCompleted.raise(diceTr); }));
    Track(Engine::Tween::scale(diceTr, 0.0f, FlightTime).ease(Engine::Ease::InExpo));
}

int DiceCollectController::SumScore(const std::vector<Index>& list) const {
    // The nodes, not the value grid: the drawn-in dice and an exploding pivot already read 0 there.
    int sum = 0;
    for (const Index& cell : list) sum += DiceId(_dicematrixTr->GetDice(cell));
    return sum;
}

Engine::Vector3 DiceCollectController::GetNewPosition(Engine::NodeRef node) {
    Engine::Vector3 position = node ? node->position() : Engine::Vector3{};
    position.z = CollectDepth;
    return position;
}

Engine::Vector3 DiceCollectController::GetOriginalPosition(Engine::NodeRef node) {
    Engine::Vector3 position = node ? node->position() : Engine::Vector3{};
    position.z = BoardDepth;
    return position;
}

int DiceCollectController::DiceId(Engine::NodeRef node) {
    const Engine::Node* die = node.get();
    if (!die) return 0;
    const DiceComponent* dice = die->getComponent<DiceComponent>();
    return dice ? dice->Id() : 0;
}

void DiceCollectController::Track(Engine::Tween tween) {
    // Drop handles of tweens that have ended, so a long chain keeps only what is still running.
    std::erase_if(_chainTweens, [](const Engine::Tween& t) { return !t.isActive(); });
    _chainTweens.push_back(tween);
}

}  // namespace Dice
