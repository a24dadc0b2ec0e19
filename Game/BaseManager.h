// Base of the game's and the tutorial's managers: loading a record, saving the live game.
#pragma once

#include <string>

#include "Engine/Component.h"
#include "Events/EventChannel.h"
#include "Save/Data.h"

namespace BaseSO {
class IntValue;
}
namespace Cell {
class CellSettings;
}
namespace Dice {
class DiceData;
class DiceMatrixInt;
}
namespace Score {
class ScoreData;
}

namespace Game {

class GameState;

/// Announces a loaded game record to the scene and keeps the game in the save store.
///
/// The game is saved when the application is paused and when it quits (and by `Manager` before
/// it leaves for the menu), in whatever state it is.
class BaseManager : public Engine::Component {
public:
    /// Design-time references, all shared assets of the game scene.
    struct Design {
        GameState* _gameState = nullptr;
        Dice::DiceMatrixInt* _diceMatrixInt = nullptr;
        Dice::DiceData* _diceData = nullptr;
        BaseSO::IntValue* _scroolBarAmount = nullptr;
        BaseSO::IntValue* _changeCount = nullptr;
        BaseSO::IntValue* _adsCount = nullptr;
        Score::ScoreData* _scoreData = nullptr;
    };

    explicit BaseManager(Design design);

    /// A game record was loaded; raised before the game state is set from it, so hearers still see
    /// the previous state.
    static inline Events::EventChannel<Save::Data> DataLoaded{"BaseManager.DataLoaded"};

    /// Saves the game when the application is paused; nothing when it resumes.
    void onApplicationPause(bool paused) override;
    /// Saves the game when the application quits.
    void onApplicationQuit() override;

    /// The record of a new game: PLAY, no board, no groups, empty bar (360), score 0, no exchange,
    /// one rewarded advert.
    static Save::Data NewGameRecord();

    /// The highest score a restored game may hold: far above any game, far enough below the top of the
    /// int range that the game's gains cannot carry it over.
    static constexpr int MaxScore = 1'000'000'000;
    /// The most exchanges a restored game may hold.
    static constexpr int MaxChangeCount = 1'000'000;

    /// True when `data` can be rebuilt on a board of `cellSettings`'s size: a known game state, a grid
    /// of RowCount × ColCount values from 0 to 7, group lists of one or two template indices from 0 to
    /// 6 (empty only in a record without a grid), a progress amount from 0 to 360 in whole steps, a
    /// score from 0 to `MaxScore`, exchanges from 0 to `MaxChangeCount` and 0 or 1 advert exchange.
    /// Otherwise false, with the first fault in `why` ("its board is 6 x 5 cells, not 5 x 5").
    static bool IsUsableRecord(const Save::Data& data, const Cell::CellSettings& cellSettings, std::string& why);

protected:
    /// Raises `DataLoaded` with a copy of `data`, then sets the game state from the record.
    void LoadGame(Save::Data data);
    /// Stores the live game, the active scene's build index and the best score; logs "Game Saved"
    /// when all of them reached lasting storage.
    void SaveGame();

    GameState* _gameState;
    Dice::DiceMatrixInt* _diceMatrixInt;
    Dice::DiceData* _diceData;
    BaseSO::IntValue* _scroolBarAmount;
    BaseSO::IntValue* _changeCount;
    BaseSO::IntValue* _adsCount;
    Score::ScoreData* _scoreData;
};

}  // namespace Game
