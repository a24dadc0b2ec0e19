// The exchange button beside the board and the exchange panel that swaps the current group for a chosen die.
#include "UI/BonusCanvasController.h"

#include <string>

#include "BaseSO/IntValue.h"
#include "Dice/DiceComponent.h"
#include "Dice/DiceData.h"
#include "Engine/Animations.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Inp/InputController.h"
#include "Platform/AdvertService.h"
#include "Sound/SoundController.h"
#include "UI/ClickableButton.h"
#include "UI/ScroolBarController.h"
#include "Vocabulary/GameState.h"
#include "Vocabulary/ManagerChannels.h"

namespace UI {

namespace {

using Game::State;

// Looks the node up at each use, so a reference that resolves to null is skipped; SetActive and
// IsShown below treat it the same way.
void Restart(Engine::NodeRef ref, std::string_view id) {
    if (Engine::Node* node = ref.get()) Engine::restartAnimation(*node, id);
}

void SetActive(Engine::NodeRef ref, bool value) {
    if (Engine::Node* node = ref.get()) node->setActive(value);
}

bool IsShown(Engine::NodeRef ref) {
    Engine::Node* node = ref.get();
    return node != nullptr && node->activeSelf();
}

void PauseMusic() {
    if (Sound::SoundController* sound = Sound::SoundController::instance()) sound->PauseMusic();
}

void PlayMusic() {
    if (Sound::SoundController* sound = Sound::SoundController::instance()) sound->PlayMusic();
}

}  // namespace

// The two counters and the game state are dereferenced without a check and must not be null. The
// dice data, the advert service and the node references may be missing, and their steps are then
// skipped or take a default.
BonusCanvasController::BonusCanvasController(Design design)
    : _changeIconTr(design._changeIconTr), _adsIconTr(design._adsIconTr), _changeCountAreaTr(design._changeCountAreaTr),
      _changeCountText(design._changeCountText), _panel(design._panel), _fluPanel(design._fluPanel),
      _diceParent(design._diceParent), _activeIconColor(design._activeIconColor),
      _deactiveIconColor(design._deactiveIconColor), _selectSprite(design._selectSprite),
      _changeCount(design._changeCount), _adsCount(design._adsCount), _gameState(design._gameState),
      _diceData(design._diceData), _advertService(design._advertService) {}

void BonusCanvasController::onEnable() {
    subscribe(Game::BaseManagerChannels::DataLoaded, this, &BonusCanvasController::LoadDataHandler);
    subscribe(Inp::InputController::OnDrop, this, &BonusCanvasController::InputDropHandler);
    subscribe(ClickableButton::ButtonSelected, this, &BonusCanvasController::SelectButton);
    subscribe(ClickableButton::ButtonExit, this, &BonusCanvasController::ExitButton);
    subscribe(ClickableButton::ButtonClicked, this, &BonusCanvasController::ClickButton);
    subscribe(ScroolBarController::ScroolBarFilled, this, &BonusCanvasController::IncreaseChangeCountHandler);
    subscribe(Platform::AdvertService::RewardedAdCompleted, this, &BonusCanvasController::RewardedAdCompletedHandler);
    subscribe(Platform::AdvertService::RewardedAdSkipped, this, &BonusCanvasController::RewardedAdSkippedHandler);
}

void BonusCanvasController::update() {
    // Polls only while the button is dim. Once it is lit, its state is worked out again only by
    // the handlers that change a count or by a click that finds the advert gone.
    if (!_isChangeButtonActive) SetActiveButton();
}

// ---- Button state ----

void BonusCanvasController::ShowCountText() {
    if (Engine::Node* node = _changeCountText.get())
        if (auto* label = node->getComponent<Engine::TextLabel>())
            label->setText(std::to_string(_changeCount->Value()));
}

// Works out the button's whole look from the two counts, with owned exchanges taking priority over
// the advert offer. With 2 exchanges and 1 advert left, the count badge shows; with 0 and 1 and an
// advert ready, the advert badge shows; with 0 and 0, the button dims and both badges hide. Call
// it after changing either count.
void BonusCanvasController::SetActiveButton() {
    ShowCountText();
    if (_changeCount->Value() >= 1) {
        _isChangeButtonActive = true;
        SetActiveButtonIcon(true);
        SetActiveChangeArea(true);
        SetActiveAdsIcon(false);
    } else if (_adsCount->Value() >= 1 && _advertService != nullptr && _advertService->isRewardedReady()) {
        _isChangeButtonActive = true;
        SetActiveButtonIcon(true);
        SetActiveChangeArea(false);
        SetActiveAdsIcon(true);
    } else {
        _isChangeButtonActive = false;
        SetActiveButtonIcon(false);
        SetActiveChangeArea(false);
        SetActiveAdsIcon(false);
    }
}

void BonusCanvasController::SetActiveButtonIcon(bool value) {
    if (Engine::Node* icon = _changeIconTr.get())
        if (auto* sprite = icon->getComponent<Engine::Sprite>())
            sprite->setTint(value ? _activeIconColor : _deactiveIconColor);
}

void BonusCanvasController::SetActiveAdsIcon(bool value) {
    SetActive(_adsIconTr, value);
    // The animation restarts only on showing, since the dim state is applied again on every
    // update.
    if (value) Restart(_adsIconTr, "Active");
}

void BonusCanvasController::SetActiveChangeArea(bool value) {
    SetActive(_changeCountAreaTr, value);
    if (value) Restart(_changeCountAreaTr, "Active");
}

void BonusCanvasController::SelectChangeIcon() {
    // An unusable button gives no press feedback, so a dim icon stays still.
    if (_isChangeButtonActive) Restart(_changeIconTr, "Select");
}

void BonusCanvasController::DropChangeIcon() {
    if (_isChangeButtonActive) Restart(_changeIconTr, "Drop");
}

bool BonusCanvasController::IsGroupResting() const {
    // Without dice data there is nothing to wait for, so the group counts as resting. Otherwise
    // the state must be IDLE and a current group must exist.
    return _diceData == nullptr || (_diceData->DiceStat() == Dice::DiceState::IDLE && _diceData->CurrentDiceGroup());
}

bool BonusCanvasController::IsChangeButtonUsableNow() const {
    return _gameState->Stat == State::PLAY && _isChangeButtonActive && IsGroupResting();
}

// ---- Buttons ----

void BonusCanvasController::SelectButton(Engine::NodeRef button, ClickableBtnType type) {
    if (_gameState->Stat == State::PLAY) {
        if (type == ClickableBtnType::CHANGE) SelectChangeIcon();
    } else if (_gameState->Stat == State::CHANGE) {
        // Preview acts on the press, not on the click: the panel hides while the pointer is held,
        // and InputDropHandler brings it back on release.
        if (type == ClickableBtnType::GOTIT) Restart(button, "Down");
        else if (type == ClickableBtnType::PREVIEW) ClickPreviewButton();
    }
}

void BonusCanvasController::ExitButton(Engine::NodeRef button, ClickableBtnType type) {
    if (_gameState->Stat == State::PLAY) {
        if (type == ClickableBtnType::CHANGE) DropChangeIcon();
    } else if (_gameState->Stat == State::CHANGE) {
        if (type == ClickableBtnType::GOTIT) Restart(button, "Up");
    }
}

void BonusCanvasController::ClickButton(Engine::NodeRef button, ClickableBtnType type) {
    if (_gameState->Stat == State::PLAY) {
        if (type != ClickableBtnType::CHANGE) return;
        // Runs before the usability check, so the icon leaves its pressed look even when the click
        // goes on to do nothing.
        DropChangeIcon();
        // While a dropped group's merges run there is no group to swap; the button waits for the next one.
        if (!IsChangeButtonUsableNow()) return;
        if (_changeCount->Value() >= 1) {
            // Nothing is spent on opening; the count drops only when ClickGotItButton confirms a
            // die, so closing the panel costs nothing.
            ShowChangePanel();
        } else if (_advertService != nullptr && _advertService->isRewardedReady()) {
            // The completed and the skipped handler both call PlayMusic, which ends this pause.
            PauseMusic();
            _advertService->showRewarded();
        } else {
            // The offer's advert went (shown and skipped): pausing the music would leave it paused with
            // no advert to resume it. The button waits, dim, for the next advert.
            SetActiveButton();
        }
    } else if (_gameState->Stat == State::CHANGE) {
        switch (type) {
            case ClickableBtnType::DICE: SelectDice(button); break;
            case ClickableBtnType::GOTIT:
                Restart(button, "Up");
                ClickGotItButton();
                break;
            case ClickableBtnType::CLOSE: CloseChangePanel(); break;
            default: break;
        }
    }
}

// ---- Rewarded advert ----

void BonusCanvasController::RewardedAdCompletedHandler(std::string_view, std::string_view) {
    // PlayMusic follows the music switch, so music the player has turned off stays paused after
    // the advert.
    PlayMusic();
    // Uses up the advert offer, which this class sets again only in LoadDataHandler. Counts of 0
    // exchanges and 1 advert become 1 and 0, so SetActiveButton then shows the count badge instead
    // of the advert badge.
    _adsCount->SetValue(0);
    _changeCount->SetValue(_changeCount->Value() + 1);
    SetActiveButton();
    // The panel opens over a resting group in play; otherwise (the game moved on meanwhile) the earned
    // exchange waits on the button.
    if (_gameState->Stat == State::PLAY && IsGroupResting()) ShowChangePanel();
}

void BonusCanvasController::RewardedAdSkippedHandler(std::string_view, std::string_view) { PlayMusic(); }

// ---- The panel ----

void BonusCanvasController::ShowChangePanel() {
    // The state decides how the button handlers read their events: from here on, clicks reach the
    // dice, got-it and close cases, and the exchange button itself no longer responds.
    _gameState->Stat = State::CHANGE;
    // Zero means no choice, and ClickGotItButton refuses it, so every opening needs a fresh
    // selection.
    _selectedDiceId = 0;
    Sound::SoundController::PlaySound(Sound::SoundName::CLICKOPEN);
    SetActive(_fluPanel, true);
    SetActive(_panel, true);
    Restart(_panel, "Open");
}

void BonusCanvasController::CloseChangePanel() {
    _gameState->Stat = State::PLAY;
    Sound::SoundController::PlaySound(Sound::SoundName::CLICKCLOSE);
    SetActive(_panel, false);
    SetActive(_fluPanel, false);
    if (Engine::Node* marker = _selectSprite.get()) {
        // Ends the marker's tweens before hiding it, so that none goes on running on a hidden
        // node; SelectDice starts the animation again at the next first choice.
        app().tweens().killTweensOf(*marker);
        marker->setActive(false);
    }
}

void BonusCanvasController::SelectDice(Engine::NodeRef diceTr) {
    Engine::Node* die = diceTr.get();
    if (die == nullptr) return;
    auto* component = die->getComponent<Dice::DiceComponent>();
    if (component == nullptr) return;
    const int id = component->Id();
    // Choosing the same die again changes nothing and plays no second click.
    if (id == _selectedDiceId) return;
    Sound::SoundController::PlaySound(Sound::SoundName::CLICKOPEN);
    _selectedDiceId = id;
    Engine::Node* marker = _selectSprite.get();
    if (marker == nullptr) return;
    // Only the first choice shows the marker and starts its animation; later choices just move it.
    if (!marker->activeSelf()) {
        marker->setActive(true);
        Engine::restartAnimation(*marker, "Anim");
    }
    const Engine::Vector3 local = die->localPosition();
    // Copies the die's local x and y, which puts the marker over the die only while both share the
    // same parent space. The depth is fixed at -1 whatever the die's own.
    marker->setLocalPosition({local.x, local.y, -1.0f});
}

void BonusCanvasController::ClickGotItButton() {
    // Confirming without a choice leaves the panel open and the count untouched.
    if (_selectedDiceId < 1) return;
    // A group still settling (growing after a load, or promoted later) cannot be swapped yet; the
    // panel stays open with the choice so that the exchange is not spent for nothing.
    if (!IsGroupResting()) return;
    Engine::Vector3 position{};
    // Read before CloseChangePanel hides the marker; without a marker the position stays at the
    // zero vector.
    if (Engine::Node* marker = _selectSprite.get()) position = marker->position();
    // Die values start at 1 and template indices at 0, so a chosen die of value 3 is announced as
    // index 2.
    DiceChanged.raise(position, _selectedDiceId - 1);
    _changeCount->SetValue(_changeCount->Value() - 1);
    ShowCountText();
    CloseChangePanel();
    // Needed after the count drops: when the last exchange is spent, 1 becomes 0 and the button
    // turns to the advert offer or dims.
    SetActiveButton();
    Sound::SoundController::PlaySound(Sound::SoundName::CHANGE);
}

// Hides the panel without CloseChangePanel, so the state stays CHANGE and the chosen die and its
// marker are kept for the return from the preview.
void BonusCanvasController::ClickPreviewButton() {
    _previewMode = true;
    SetActive(_fluPanel, false);
    SetActive(_panel, false);
}

void BonusCanvasController::InputDropHandler() {
    // Every drop arrives here, including those of normal play; only one made in the CHANGE state
    // after a preview may show the panel.
    if (_gameState->Stat != State::CHANGE || !_previewMode) return;
    if (!IsShown(_fluPanel)) SetActive(_fluPanel, true);
    if (!IsShown(_panel)) SetActive(_panel, true);
}

// ---- Progress and loading ----

void BonusCanvasController::IncreaseChangeCountHandler() {
    _changeCount->SetValue(_changeCount->Value() + 1);
    // Lights a dim button at once, or replaces an advert offer with the count badge, since an
    // owned exchange comes first.
    SetActiveButton();
}

void BonusCanvasController::LoadDataHandler(Save::Data data) {
    // Both counts are set before SetActiveButton, which reads them together.
    _adsCount->SetValue(data.adsCount);
    _changeCount->SetValue(data.changeCount);
    SetActiveButton();
    // A game saved with the panel open comes back with it open, but without the earlier choice,
    // because ShowChangePanel clears it. The group may still be settling at this point;
    // ClickGotItButton makes the confirmation wait for it.
    if (data.gameState == State::CHANGE) ShowChangePanel();
}

}  // namespace UI
