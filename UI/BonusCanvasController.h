// The exchange button beside the board and the exchange panel that swaps the current group for a chosen die.
#pragma once

#include <string_view>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Events/EventChannel.h"
#include "UI/ClickableBtnType.h"
#include "Vocabulary/BonusCanvasChannels.h"
#include "Vocabulary/Data.h"

namespace BaseSO {
class IntValue;
}
namespace Dice {
class DiceData;
}
namespace Game {
class GameState;
}
namespace Platform {
class AdvertService;
}

namespace UI {

/// Counts the exchanges, shows whether the exchange button can be used, runs the exchange panel
/// (choose a die, confirm, close, preview the board), offers one exchange per game for a rewarded
/// advert, and announces the confirmed die on `DiceChanged` (the spawner carries out the swap).
///
/// The panel opens, and a choice is confirmed, only while the current dice group rests at the spawn
/// point (IDLE): between the insert of a dropped group and the promotion of the next one the spawner
/// cannot swap, and an exchange spent then would be lost.
class BonusCanvasController : public Engine::Component {
public:
    /// Design-time references and values.
    struct Design {
        /// The button's icon: its tint shows whether the button can be used; animations "Select", "Drop".
        Engine::NodeRef _changeIconTr;
        /// Badge shown when the next exchange is earned with a rewarded advert; animation "Active".
        Engine::NodeRef _adsIconTr;
        /// Badge with the number of exchanges; animation "Active".
        Engine::NodeRef _changeCountAreaTr;
        /// Node whose text label shows the number of exchanges.
        Engine::NodeRef _changeCountText;
        /// The panel with the dice to choose from and the got-it, preview and close buttons; animation "Open".
        Engine::NodeRef _panel;
        /// Overlay behind the panel, shown and hidden with it.
        Engine::NodeRef _fluPanel;
        /// Parent of the panel's dice (kept for the scene; not read here).
        Engine::NodeRef _diceParent;
        Engine::Color _activeIconColor = Engine::Color::white();
        Engine::Color _deactiveIconColor = Engine::Color::white().withAlpha(0.35f);
        /// Marker placed over the chosen die; animation "Anim".
        Engine::NodeRef _selectSprite;
        BaseSO::IntValue* _changeCount = nullptr;
        BaseSO::IntValue* _adsCount = nullptr;
        Game::GameState* _gameState = nullptr;
        /// The dice groups: an exchange waits until the current group rests.
        Dice::DiceData* _diceData = nullptr;
        /// Where the rewarded advert comes from; null: no advert is ever ready.
        Platform::AdvertService* _advertService = nullptr;
    };

    explicit BonusCanvasController(Design design);

    /// The player confirmed a chosen die: the marker's world position and the die's template index.
    static inline Events::EventChannel<Engine::Vector3, int>& DiceChanged = BonusCanvasChannels::DiceChanged;

    void onEnable() override;
    /// Keeps checking, while the button cannot be used, whether it can now (a rewarded advert got ready).
    void update() override;
    /// The advert service says itself when its advert gets ready; the counts change in frames.
    double secondsUntilDue() const override { return Engine::kNeverDue; }

    /// Whether the exchange button can be used.
    bool IsChangeButtonActive() const { return _isChangeButtonActive; }
    /// Whether a release over the exchange button would act now: in play, usable, and the current
    /// group resting at the spawn point (not while a dropped group's merges run).
    bool IsChangeButtonUsableNow() const;
    /// The value of the die chosen in the open panel; 0 when none.
    int SelectedDiceId() const { return _selectedDiceId; }

private:
    void LoadDataHandler(Save::Data data);
    void InputDropHandler();
    void SelectButton(Engine::NodeRef button, ClickableBtnType type);
    void ExitButton(Engine::NodeRef button, ClickableBtnType type);
    void ClickButton(Engine::NodeRef button, ClickableBtnType type);
    void IncreaseChangeCountHandler();
    void RewardedAdCompletedHandler(std::string_view network, std::string_view placement);
    void RewardedAdSkippedHandler(std::string_view network, std::string_view placement);

    void SetActiveButton();
    void SetActiveButtonIcon(bool value);
    void SetActiveAdsIcon(bool value);
    void SetActiveChangeArea(bool value);
    void SelectChangeIcon();
    void DropChangeIcon();
    void ShowChangePanel();
    void CloseChangePanel();
    void SelectDice(Engine::NodeRef diceTr);
    void ClickGotItButton();
    void ClickPreviewButton();

    /// Whether the current group rests at the spawn point, so that a swap can be carried out now.
    bool IsGroupResting() const;
    void ShowCountText();

    Engine::NodeRef _changeIconTr;
    Engine::NodeRef _adsIconTr;
    Engine::NodeRef _changeCountAreaTr;
    Engine::NodeRef _changeCountText;
    Engine::NodeRef _panel;
    Engine::NodeRef _fluPanel;
    Engine::NodeRef _diceParent;
    Engine::Color _activeIconColor;
    Engine::Color _deactiveIconColor;
    Engine::NodeRef _selectSprite;
    BaseSO::IntValue* _changeCount;
    BaseSO::IntValue* _adsCount;
    Game::GameState* _gameState;
    Dice::DiceData* _diceData;
    Platform::AdvertService* _advertService;
    int _selectedDiceId = 0;
    bool _previewMode = false;
    bool _isChangeButtonActive = false;
};

}  // namespace UI
