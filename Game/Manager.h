// The game's manager: restores or starts the game, restarts it on request, saves it, leaves for the menu.
#pragma once

#include <string_view>

#include "Engine/NodeRef.h"
#include "Events/EventChannel.h"
#include "Game/BaseManager.h"
#include "UI/ClickableBtnType.h"
#include "Vocabulary/ManagerChannels.h"

namespace BaseSO {
class BoolValue;
}
namespace Platform {
class AdvertService;
}

namespace Game {

/// Drives the game scene in game mode (the tutorial has its own manager).
///
/// Starting shows the banner and loads the saved game (or a new one); a restart from the pause or
/// game-over panel clears the board first (`GameClearStarted`) and loads a new game when every die
/// is gone; the back button (when the dice group rests) and the back key save and open the menu.
class Manager : public BaseManager {
public:
    /// The base's references, the demo-mode flag, the board size (to check restored records) and
    /// the advert service.
    struct Design : BaseManager::Design {
        BaseSO::BoolValue* _demoMode = nullptr;
        Cell::CellSettings* _cellSettings = nullptr;
        Platform::AdvertService* _advertService = nullptr;
    };

    /// The build index of the menu scene.
    static constexpr int MenuSceneIndex = 1;

    explicit Manager(Design design);

    /// The player asked for a new game: the board is to be cleared. Owned by `ManagerChannels`, which
    /// the folders below this one hear.
    static inline Events::EventChannel<>& GameClearStarted = ManagerChannels::GameClearStarted;

    void onEnable() override;
    void start() override;
    void update() override;

    /// Saves the game and opens the menu scene in place of the game scene.
    void LoadMainScene();

private:
    void StartNewGameHandler();
    void RefreshGameHandler();
    void AgainGameHandler();
    /// Gives up the game in play and raises `GameClearStarted`.
    void StartClear();
    void InterstitialAdCompletedHandler(std::string_view network, std::string_view placement);
    void SelectButton(Engine::NodeRef button, UI::ClickableBtnType type);
    void ExitButton(Engine::NodeRef button, UI::ClickableBtnType type);
    void ClickButton(Engine::NodeRef button, UI::ClickableBtnType type);

    /// The saved record, or the new-game record when none is stored or the stored one cannot be used.
    Save::Data RestoredRecord() const;

    BaseSO::BoolValue* _demoMode;
    Cell::CellSettings* _cellSettings;
    Platform::AdvertService* _advertService;
};

}  // namespace Game
