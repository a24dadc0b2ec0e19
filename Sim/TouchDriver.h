// Whole gestures of the first finger (tap, drag a dice group onto a cell, press a button) for scripts and the bot.
#pragma once

#include <functional>
#include <string>

#include "Engine/Math.h"
#include "Engine/NodeRef.h"

namespace Frontends::Headless {
class HeadlessFrontend;
}

namespace Sim {

using Frontends::Headless::HeadlessFrontend;

/// Plays gestures through the frontend's touches, one frame per touch event, as a player's finger
/// would. `afterFrame` (if set) runs after every frame the driver steps.
class TouchDriver {
public:
    /// What a drag to a cell achieved.
    enum class PlaceResult {
        RELEASED,        ///< the group followed the finger, its first die reached the cell, the finger was lifted
        NOT_PICKED_UP,   ///< the group did not follow the finger (not takeable now); the finger was lifted
        DID_NOT_ARRIVE,  ///< the group followed but never came over the cell; the finger was lifted
        NO_SUCH_CELL,    ///< the cell is not on the board; nothing was done
    };

    explicit TouchDriver(HeadlessFrontend& frontend, std::function<void()> afterFrame = {})
        : _frontend(frontend), _afterFrame(std::move(afterFrame)) {}

    /// One frame.
    void frame();
    /// Down at `world`, one frame, up, one frame.
    void tap(Engine::Vector2 world);
    /// A tap on the spawn point.
    void tapSpawn();
    /// Down on the spawn point, then drags until the current group's first die is over the centre of
    /// cell (row, col), then lifts the finger (unless `release` is false) and runs one more frame.
    PlaceResult place(int row, int col, bool release = true);
    /// Presses and releases the node's own position (a button's collider centre).
    void press(Engine::NodeRef node);

    /// The world centre of cell (row, col) of the game scene, false when it has no such cell.
    bool cellCentre(int row, int col, Engine::Vector2& out) const;

private:
    HeadlessFrontend& _frontend;
    std::function<void()> _afterFrame;
};

}  // namespace Sim
