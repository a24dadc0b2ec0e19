// Base of the game's and the tutorial's managers: loading a record, keeping and saving the whole game.
#pragma once

#include <optional>
#include <string>

#include "Engine/Component.h"
#include "Events/EventChannel.h"
#include "Save/Data.h"
#include "Score/ScoreData.h"

namespace BaseSO {
class IntValue;
}
namespace Cell {
class CellSettings;
}
namespace Dice {
class DiceData;
class DiceMatrixInt;
}  // namespace Dice
namespace Score {
class ScoreData;
}

namespace Game {

class GameState;

/// Announces a loaded game record to the scene and keeps the game in the save store.
///
/// A save always stores a whole game that plays on. The live game is whole while its current group
/// stands at the spawn point (resting, held, turning or flying back); from the insert of a dropped
/// group until the next group is promoted, during an exchange's flight and during a clear it is half
/// a turn. So the manager keeps the record of the last whole moment: every frame in which the live
/// game is whole and differs from the kept record (a turn has ended, an exchange has landed, a panel
/// opened or closed, an advert's exchange arrived), the record is renewed and written to the store at
/// once, so that a crash loses at most the turn in flight. A save in between (application paused or
/// quitting, `Manager` leaving for the menu) writes the kept record: the game as it was before the
/// turn, with any exchange spent during it still in hand. When a game is given up for a new one, the
/// kept record becomes the new game.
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
    /// Keeps the whole game (`KeepWholeGame`).
    void update() override;
    /// The game becomes whole in the frames that move it, never by time alone.
    double secondsUntilDue() const override { return Engine::kNeverDue; }

    /// When the live game is whole and differs from the kept record, keeps it and writes it to the
    /// store (the record and, if another is stored, the scene): the save at every turn end. Runs
    /// every frame; nothing is written or allocated while nothing has changed.
    void KeepWholeGame();

    /// The record of a new game: PLAY, no board, no groups, empty bar (360), score 0, no exchange,
    /// one rewarded advert.
    static Save::Data NewGameRecord();

    /// The highest score a restored game may hold: the one a game's gains stop at.
    static constexpr int MaxScore = Score::ScoreData::MaxScore;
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
    /// Stores the whole game (the live one if whole, else the kept record; nothing before the first
    /// game of the run was whole), the active scene's build index and the best score; logs "Game Saved"
    /// when all of them reached lasting storage.
    void SaveGame();
    /// The game in play is given up for a new one (its board is about to be cleared): from now on, until
    /// the new game is whole, the kept and stored record is the new-game record.
    void AbandonGame();

    GameState* _gameState;
    Dice::DiceMatrixInt* _diceMatrixInt;
    Dice::DiceData* _diceData;
    BaseSO::IntValue* _scroolBarAmount;
    BaseSO::IntValue* _changeCount;
    BaseSO::IntValue* _adsCount;
    Score::ScoreData* _scoreData;

private:
    bool IsLiveGameWhole() const;
    /// Whether the live game equals the kept record (compared in place, without building a record).
    bool IsLiveGameKept() const;
    /// The live game as a record with a grid of its own.
    Save::Data LiveRecord() const;
    void WriteWholeGame();

    /// The game at its last whole moment in this run, or the new game after `AbandonGame`.
    std::optional<Save::Data> _wholeGame;
};

}  // namespace Game
