// Touch input of the board: the first touch's phases become the began, drag and drop channels.
#pragma once

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Events/EventChannel.h"

namespace Inp {

/// Follows the first touch on the screen once per frame and raises world positions on three channels.
///
/// Only touches drive it; it knows nothing of dice or game state. A touch that never leaves the drag
/// threshold around the point where it began raises only `OnBegan` and `OnDrop` (a tap).
class InputController : public Engine::Component {
public:
    struct Design {
        /// Manhattan distance (world units) a touch must exceed from where it began to count as a drag.
        float _dragThreshold = 0.1f;
    };

    InputController() = default;
    explicit InputController(Design design);

    /// The first touch began; world position of the touch.
    static inline Events::EventChannel<Engine::Vector3> OnBegan{"InputController.OnBegan"};
    /// The first touch moved and lies beyond the drag threshold from where it began; world position.
    static inline Events::EventChannel<Engine::Vector3> OnMove{"InputController.OnMove"};
    /// The first touch ended (a cancelled touch raises nothing).
    static inline Events::EventChannel<> OnDrop{"InputController.OnDrop"};

    /// True when the world position lies strictly beyond the drag threshold (|dx| + |dy|) from the
    /// point where the touch began; z is ignored.
    bool IsValidateDragMode(Engine::Vector3 touchPosition) const;
    /// Converts the screen position (pixels, z 0) to the world, keeps it as the start and raises `OnBegan`.
    void Began(Engine::Vector3 touchPosition);
    /// Converts the screen position to the world and raises `OnMove` when it counts as a drag.
    void Move(Engine::Vector3 touchPosition);
    /// Raises `OnDrop`.
    void Drop();

    /// World position at which the current (or last) touch began; (0, 0, 0) before the first touch.
    Engine::Vector3 BeganPosition() const { return _beganPosition; }
    /// World position where the current (or last) touch was last seen, its end and moves inside the
    /// drag threshold included; (0, 0, 0) before the first touch.
    Engine::Vector3 LastPosition() const { return _lastPosition; }

    void update() override;
    /// It answers touches only.
    double secondsUntilDue() const override { return Engine::kNeverDue; }

private:
    Engine::Vector3 screenToWorld(Engine::Vector3 screenPosition) const;

    Engine::Vector3 _beganPosition;
    Engine::Vector3 _lastPosition;
    float _dragThreshold = Design{}._dragThreshold;
};

}  // namespace Inp
