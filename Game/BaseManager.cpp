// Base of the game's and the tutorial's managers: loading a record, keeping and saving the whole game.
#include "Game/BaseManager.h"

#include <memory>

#include "BaseSO/IntValue.h"
#include "Cell/CellSettings.h"
#include "Dice/DiceData.h"
#include "Dice/DiceMatrixInt.h"
#include "Dice/DieValues.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Game/GameState.h"
#include "Save/SaveSystem.h"
#include "Score/ScoreData.h"
#include "UI/ScroolBarController.h"

namespace Game {

BaseManager::BaseManager(Design design)
    : _gameState(design._gameState), _diceMatrixInt(design._diceMatrixInt), _diceData(design._diceData),
      _scroolBarAmount(design._scroolBarAmount), _changeCount(design._changeCount), _adsCount(design._adsCount),
      _scoreData(design._scoreData) {}

void BaseManager::onApplicationPause(bool paused) {
    if (paused) SaveGame();
}

void BaseManager::onApplicationQuit() { SaveGame(); }

Save::Data BaseManager::NewGameRecord() {
    Save::Data data;
    data.gameState = State::PLAY;
    data.scroolBarAmount = 360;
    data.score = 0;
    data.changeCount = 0;
    data.adsCount = 1;
    return data;
}

namespace {

// False, with the fault in `why`, when the group list `list` is not a group the game can make: one or
// two template indices below TemplateCount (or nothing, for a record without a board, which starts afresh).
bool IsGroupList(const std::vector<int>& list, const char* group, bool hasBoard, std::string& why) {
    const bool sized = list.size() <= 2 && (!hasBoard || !list.empty());
    if (!sized) {
        why = std::string("the ") + group + " dice group has " + std::to_string(list.size()) + " dice, not 1 or 2";
        return false;
    }
    for (int id : list) {
        if (id < 0 || id >= Dice::TemplateCount) {
            why = std::string("the ") + group + " dice group holds template index " + std::to_string(id) +
                  ", outside 0 to " + std::to_string(Dice::TemplateCount - 1);
            return false;
        }
    }
    return true;
}

// False, with the fault in `why`, when the counter `value` lies outside `low` to `high`.
bool IsInRange(int value, int low, int high, const char* counter, std::string& why) {
    if (value >= low && value <= high) return true;
    why = std::string("its ") + counter + " " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
          std::to_string(high);
    return false;
}

bool IsBoard(const Dice::IntGrid& grid, const Cell::CellSettings& cellSettings, std::string& why) {
    if (grid.rows() != cellSettings.RowCount() || grid.cols() != cellSettings.ColCount()) {
        why = "its board is " + std::to_string(grid.rows()) + " x " + std::to_string(grid.cols()) + " cells, not " +
              std::to_string(cellSettings.RowCount()) + " x " + std::to_string(cellSettings.ColCount());
        return false;
    }
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            const int v = grid.at(r, c);
            if (v < 0 || v > Dice::HighestValue) {
                why = "cell (" + std::to_string(r) + ", " + std::to_string(c) + ") holds " + std::to_string(v) +
                      ", outside 0 to " + std::to_string(Dice::HighestValue);
                return false;
            }
        }
    }
    return true;
}

// False, with the fault in `why`, when equal dice touch in a group that a turn never leaves behind:
// every chain ends only once no such group is left, so the board was not saved at rest.
bool IsRestingBoard(const Dice::IntGridPtr& grid, const Cell::CellSettings& cellSettings, std::string& why) {
    Dice::DiceMatrixInt board(&cellSettings);
    board.LoadDiceMatrix(grid);
    for (int r = 0; r < grid->rows(); ++r) {
        for (int c = 0; c < grid->cols(); ++c) {
            const int v = grid->at(r, c);
            if (v == 0) continue;
            const std::size_t touching = board.GetNeighBorList(Dice::Index(r, c)).size();
            if (static_cast<int>(touching) < Dice::MergeCount) continue;
            why = "cell (" + std::to_string(r) + ", " + std::to_string(c) + ") and " + std::to_string(touching - 1) +
                  " more touching it hold " + std::to_string(v) + "s, which would have " +
                  (v == Dice::ExplodingValue ? "exploded" : "merged");
            return false;
        }
    }
    return true;
}

}  // namespace

bool BaseManager::IsUsableRecord(const Save::Data& data, const Cell::CellSettings& cellSettings, std::string& why) {
    if (!IsState(static_cast<std::int32_t>(data.gameState))) {
        why = "its game state " + std::to_string(static_cast<std::int32_t>(data.gameState)) + " is unknown";
        return false;
    }
    const bool hasBoard = data.diceMatrix != nullptr;
    if (hasBoard && !IsBoard(*data.diceMatrix, cellSettings, why)) return false;
    if (hasBoard && !IsRestingBoard(data.diceMatrix, cellSettings, why)) return false;
    if (!IsGroupList(data.currentDiceList, "current", hasBoard, why) ||
        !IsGroupList(data.nextDiceList, "next", hasBoard, why))
        return false;
    // The counters must be ones a game can reach, with room to grow: the bar counts down from empty in
    // whole steps (any other amount never fills again), and a score or count at the top of the int
    // range would overflow at the next gain.
    constexpr int Empty = UI::ScroolBarController::EMPTY;
    constexpr int Step = UI::ScroolBarController::STEP;
    if (!IsInRange(data.scroolBarAmount, 0, Empty, "progress amount", why)) return false;
    if (data.scroolBarAmount % Step != 0) {
        why = "its progress amount " + std::to_string(data.scroolBarAmount) + " is not a multiple of " +
              std::to_string(Step);
        return false;
    }
    return IsInRange(data.score, 0, MaxScore, "score", why) &&
           IsInRange(data.changeCount, 0, MaxChangeCount, "exchange count", why) &&
           IsInRange(data.adsCount, 0, 1, "advert exchange count", why);
}

void BaseManager::LoadGame(Save::Data data) {
    // The hearers get their own copy; the state is set only after all of them have returned.
    DataLoaded.raise(data);
    _gameState->Stat = data.gameState;
}

// ---- The whole game ----

bool BaseManager::IsLiveGameWhole() const {
    // From the insert of a dropped group to the promotion of the next one (merges, crop), during an
    // exchange's flight and during a clear, the current group is gone and the board is in between.
    return _diceMatrixInt->Matrix() != nullptr && _diceData->CurrentDiceGroup() && _diceData->NextDiceGroup();
}

Save::Data BaseManager::LiveRecord() const {
    Save::Data data;
    data.gameState = _gameState->Stat;
    data.diceMatrix = std::make_shared<Dice::IntGrid>(*_diceMatrixInt->Matrix());  // the live grid goes on changing
    data.currentDiceList = _diceData->GetChildIds(_diceData->CurrentDiceGroup());
    data.nextDiceList = _diceData->GetChildIds(_diceData->NextDiceGroup());
    data.scroolBarAmount = _scroolBarAmount->Value();
    data.score = _scoreData->Score;
    data.changeCount = _changeCount->Value();
    data.adsCount = _adsCount->Value();
    return data;
}

bool BaseManager::IsLiveGameKept() const {
    if (!_wholeGame) return false;
    const Save::Data& kept = *_wholeGame;
    return kept.gameState == _gameState->Stat && kept.diceMatrix && *kept.diceMatrix == *_diceMatrixInt->Matrix() &&
           _diceData->HasChildIds(_diceData->CurrentDiceGroup(), kept.currentDiceList) &&
           _diceData->HasChildIds(_diceData->NextDiceGroup(), kept.nextDiceList) &&
           kept.scroolBarAmount == _scroolBarAmount->Value() && kept.score == _scoreData->Score &&
           kept.changeCount == _changeCount->Value() && kept.adsCount == _adsCount->Value();
}

void BaseManager::update() { KeepWholeGame(); }

void BaseManager::KeepWholeGame() {
    if (!IsLiveGameWhole() || IsLiveGameKept()) return;
    _wholeGame = LiveRecord();
    WriteWholeGame();
}

void BaseManager::AbandonGame() {
    _wholeGame = NewGameRecord();
    WriteWholeGame();
}

void BaseManager::WriteWholeGame() {
    Save::SaveSystem::SaveData(*_wholeGame);
    // A kill before the next full save must still reopen this scene.
    const int scene = app().scenes().activeSceneIndex();
    if (Save::SaveSystem::LoadLastScene() != scene) Save::SaveSystem::SaveActiveScene(scene);
}

void BaseManager::SaveGame() {
    if (IsLiveGameWhole() && !IsLiveGameKept()) _wholeGame = LiveRecord();
    // Before the first game of this run is whole there is nothing of it to keep, and the stored one
    // stays. Every write is tried even after one fails; "Game Saved" only when all of them are kept
    // (the store has already said why one was not).
    const bool dataKept = !_wholeGame || Save::SaveSystem::SaveData(*_wholeGame);
    const bool sceneKept = Save::SaveSystem::SaveActiveScene(app().scenes().activeSceneIndex());
    const bool bestKept = Save::SaveSystem::SaveBestScore(_scoreData->BestScore);
    if (dataKept && sceneKept && bestKept) Engine::Log::info("Game Saved");
}

}  // namespace Game
