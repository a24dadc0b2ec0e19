// The radial progress bar.
#include "UI/ScroolBarController.h"

#include "BaseSO/IntValue.h"
#include "Dice/DiceCollectController.h"
#include "Engine/Animations.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Sound/SoundController.h"
#include "Vocabulary/ManagerChannels.h"

namespace UI {

namespace {
// How far each frame of the emptying animation opens the arc, and how long it waits.
constexpr int kDecreaseStep = 20;
constexpr float kDecreaseWait = 0.01f;
}  // namespace

ScroolBarController::ScroolBarController(Design design) : _amount(design._amount), _middleTr(design._middleTr) {}

void ScroolBarController::onEnable() {
    subscribe(Game::ManagerChannels::GameClearStarted, this, &ScroolBarController::DecreaseHandler);
    subscribe(Game::BaseManagerChannels::DataLoaded, this, &ScroolBarController::LoadDataHandle);
    subscribe(Dice::DiceCollectController::DiceMoveCompleted, this, &ScroolBarController::IncreaseHandle);
}

void ScroolBarController::LoadDataHandle(Save::Data data) { SetAmount(data.scroolBarAmount); }

void ScroolBarController::SetAmount(int amount) {
    _amount->SetValue(amount);
    SetArc(_amount->Value());
}

void ScroolBarController::IncreaseHandle(Engine::NodeRef tr) {
    (void)tr;
    Increase();
}

void ScroolBarController::Increase() {
    if (Engine::Node* middle = _middleTr.get())
        if (Engine::Node* parent = middle->parent()) Engine::restartAnimation(*parent, PULSEANIMATION);

    // A loaded 0 skips the step and fills at once; a negative value (never made here) does nothing.
    if (_amount->Value() >= 1) {
        _amount->SetValue(_amount->Value() - STEP);
        SetArc(_amount->Value());
    }
    if (_amount->Value() == 0) {
        Sound::SoundController::PlaySound(Sound::SoundName::UNLOCK);
        SetAmount(EMPTY);
        ScroolBarFilled.raise();
    }
}

void ScroolBarController::DecreaseHandler() { startRoutine(TaskDecrease()); }

Engine::Routine ScroolBarController::TaskDecrease() {
    // Only the drawing opens up; the value itself comes back with the new game's record.
    int a = _amount->Value();
    while (a <= EMPTY) {
        a += kDecreaseStep;
        SetArc(a);
        co_await Engine::Wait(kDecreaseWait);
    }
    SetArc(EMPTY);
}

void ScroolBarController::SetArc(int arc) {
    if (Engine::Node* middle = _middleTr.get())
        if (auto* sprite = middle->getComponent<Engine::Sprite>()) sprite->setInt(ARCPARAMETER, arc);
}

}  // namespace UI
