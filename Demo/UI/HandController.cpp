// The tutorial's pointing hand.
#include "Demo/UI/HandController.h"

#include "BaseSO/IntValue.h"
#include "Demo/UI/MaskPanelController.h"
#include "Dice/DiceData.h"
#include "Dice/DiceSpawnSettings.h"
#include "Dice/RotateData.h"
#include "Engine/Ease.h"
#include "Engine/Log.h"
#include "Engine/Node.h"

namespace Demo {

namespace {

// Nearer the viewer than every die, so the hand is never hidden under the group it points at.
constexpr float HandDepth = -10.0f;
constexpr float PressedScale = 0.8f;
// Finite but long: one travel cycle takes 4.2 s, so 1000 of them last 4200 s, or 70 minutes.
constexpr int Loops = 1000;

}  // namespace

HandController::HandController(Design design)
    : _hand(design._hand), _diceData(design._diceData), _rotateData(design._rotateData),
      _masks(std::move(design._masks)), _maskIndex(design._maskIndex), _diceSpawnSettings(design._diceSpawnSettings) {}

void HandController::onEnable() {
    // Both handlers ignore the mask list and read the shared step number, which at this moment
    // still names the step being shown.
    subscribe(MaskPanelController::MaskActivated, this, &HandController::CreateTranslateSequence);
    subscribe(MaskPanelController::MaskActivated, this, &HandController::DiceRotationHandler);
}

void HandController::start() {
    const Engine::Vector3 spawn = _diceSpawnSettings->CurrentDicePosition();
    // Only x and y come from the spawn point. This must be set before a travel sequence is built,
    // because the sequence uses it as its return point.
    _spawnPos = {spawn.x, spawn.y, HandDepth};
    if (Engine::Node* hand = _hand.get()) hand->setPosition(_spawnPos);
    // The tap depends on no step, so it is built once; the travel sequence is rebuilt for each
    // mask.
    CreateClickSequence();
}

void HandController::onDestroy() {
    _translateSquence.kill();
    _clickSquence.kill();
    Engine::Log::info("Sequence Clear");
}

void HandController::CreateClickSequence() {
    _clickSquence = Engine::Tween::sequence(_hand)
                        .append(Engine::Tween::scale(_hand, PressedScale, 1.0f).ease(Engine::Ease::InCubic))
                        .append(Engine::Tween::scale(_hand, 1.0f, 1.0f).ease(Engine::Ease::OutCubic))
                        .appendInterval(0.2f)
                        .loops(Loops, Engine::LoopType::Restart);
}

void HandController::CreateTranslateSequence(const std::vector<Engine::NodeRef>&) {
    // The old sequence still aims at the previous mask and would compete for the hand's position
    // and scale.
    _translateSquence.kill();
    const int step = _maskIndex->Value();
    const Engine::Node* mask =
        step >= 0 && step < static_cast<int>(_masks.size()) ? _masks[static_cast<size_t>(step)].get() : nullptr;
    // Without a mask for the step the hand only presses at the spawn point.
    const Engine::Vector3 target = mask ? mask->position() : _spawnPos;
    // Each cycle ends at full scale and at the spawn point, where it began, so a restart causes no
    // visible jump.
    _translateSquence = Engine::Tween::sequence(_hand)
                            .append(Engine::Tween::scale(_hand, PressedScale, 0.5f).ease(Engine::Ease::InCubic))
                            .append(Engine::Tween::scale(_hand, 1.0f, 0.5f).ease(Engine::Ease::OutCubic))
                            .append(Engine::Tween::move(_hand, target, 1.0f))
                            .append(Engine::Tween::scale(_hand, PressedScale, 0.5f).ease(Engine::Ease::InCubic))
                            .append(Engine::Tween::scale(_hand, 1.0f, 0.5f).ease(Engine::Ease::OutCubic))
                            .append(Engine::Tween::move(_hand, _spawnPos, 1.0f))
                            .appendInterval(0.2f)
                            .loops(Loops, Engine::LoopType::Restart);
}

// DOUBLE0 lets a tap turn the group. SINGLE blocks turning even for a double group: the rotation
// controller then only sets the state back to IDLE.
void HandController::DiceRotationHandler(const std::vector<Engine::NodeRef>&) {
    _rotateData->SetDiceRotation(_maskIndex->Value() == RotateStep ? Dice::DiceRotation::DOUBLE0
                                                                   : Dice::DiceRotation::SINGLE);
}

void HandController::update() {
    if (_diceData->DiceStat() != Dice::DiceState::IDLE) {
        PauseClickAnimation();
        PauseTranslateAnimation();
        return;
    }
    // The step number has already advanced past the step being shown.
    if (_maskIndex->Value() == RotateStep + 1) {
        // Step 2 is shown while the number reads 3. The hand taps while the rotation is DOUBLE0;
        // once a tap makes it DOUBLE90, the hand travels to the mask instead.
        if (_rotateData->DiceRotation() == Dice::DiceRotation::DOUBLE0) {
            // Pause comes before Play because pausing a running sequence hides the hand and
            // playing shows it; the other order could leave it hidden.
            PauseTranslateAnimation();
            PlayClickAnimation();
        } else {
            PauseClickAnimation();
            PlayTranslateAnimation();
        }
        return;
    }
    PlayTranslateAnimation();
}

void HandController::PlayTranslateAnimation() { Play(_translateSquence); }
void HandController::PauseTranslateAnimation() { Pause(_translateSquence); }
void HandController::PlayClickAnimation() { Play(_clickSquence); }
void HandController::PauseClickAnimation() { Pause(_clickSquence); }

void HandController::Play(Engine::Tween& sequence) {
    // Called on every update, so a running sequence must be left alone or it would never get past
    // its first frame. A sequence that was never built or has been killed is skipped too.
    if (!sequence.isActive() || sequence.isPlaying()) return;
    if (Engine::Node* hand = _hand.get()) {
        hand->setActive(true);
        hand->setPosition(_spawnPos);
    }
    // Restarts instead of resuming, because the hand has just been put back at the spawn point and
    // must begin the cycle from there.
    sequence.restart();
}

void HandController::Pause(Engine::Tween& sequence) {
    // Acts only on the change from playing to paused, so pausing an idle sequence does not hide a
    // hand that the other one is moving.
    if (!sequence.isPlaying()) return;
    sequence.pause();
    if (Engine::Node* hand = _hand.get()) {
        hand->setActive(false);
        hand->setPosition(_spawnPos);
    }
}

}  // namespace Demo
