// Touch input of the board.
#include "Inp/InputController.h"

#include <cmath>

#include "Engine/Application.h"
#include "Engine/Input.h"

namespace Inp {

InputController::InputController(Design design) : _dragThreshold(design._dragThreshold) {}

bool InputController::IsValidateDragMode(Engine::Vector3 touchPosition) const {
    // The sum of both offsets, not the straight line: with a threshold of 0.1, a touch 0.06 right
    // and 0.05 up gives 0.11 and counts, though it is only about 0.08 away.
    const float distance =
        std::fabs(touchPosition.x - _beganPosition.x) + std::fabs(touchPosition.y - _beganPosition.y);
    return distance > _dragThreshold;
}

void InputController::Began(Engine::Vector3 touchPosition) {
    // Both positions are set before the raise, so a hearer that reads them back sees this touch
    // and not the one before.
    _beganPosition = _lastPosition = screenToWorld(touchPosition);
    OnBegan.raise(_beganPosition);
}

void InputController::Move(Engine::Vector3 touchPosition) {
    const Engine::Vector3 world = screenToWorld(touchPosition);
    _lastPosition = world;
    // Measured from the start, not from the previous frame, so a finger that comes back near its
    // start falls silent again.
    if (IsValidateDragMode(world)) OnMove.raise(world);
}

void InputController::Drop() { OnDrop.raise(); }

void InputController::update() {
    const Engine::Input& input = app().input();
    if (input.touchCount() == 0) return;

    // Only the first finger places dice; further fingers are ignored.
    const Engine::Touch& touch = input.getTouch(0);
    const Engine::Vector3 screen{touch.position.x, touch.position.y, 0.0f};
    switch (touch.phase) {
        case Engine::TouchPhase::Ended:
            // `OnDrop` carries no position, so the end point must be stored before `Drop` for
            // hearers that read `LastPosition`.
            _lastPosition = screenToWorld(screen);
            Drop();
            break;
        case Engine::TouchPhase::Moved: Move(screen); break;
        case Engine::TouchPhase::Began: Began(screen); break;
        // A resting finger reports nothing; a cancelled touch is not a drop.
        case Engine::TouchPhase::Stationary:
        case Engine::TouchPhase::Canceled: break;
    }
}

Engine::Vector3 InputController::screenToWorld(Engine::Vector3 screenPosition) const {
    return app().camera().screenToWorld(screenPosition);
}

}  // namespace Inp
