// How long each engine step is and how long the loop may sleep: full rate while the picture moves, a
// low rate while it rests, game time always equal to the real time that passed.
#pragma once

namespace Session {

/// Decides the loop's pace from whether the last frames changed the picture and whether a finger is down.
/// Every step is given the real time since the previous one (at most `kMaxStep`, so a stall such as a
/// dragged window does not throw the game forward), so the game's timing does not depend on the rate.
class FrameClock {
public:
    /// Frames per second while something moves.
    static constexpr double kActiveRate = 60.0;
    /// Seconds between steps while nothing moves and no finger is down.
    static constexpr double kIdlePeriod = 0.1;
    /// Unchanged frames in a row after which the loop goes idle.
    static constexpr int kFramesBeforeIdle = 3;
    /// The longest step, in seconds.
    static constexpr double kMaxStep = 0.25;

    /// Starts counting at `now` (seconds).
    void reset(double now) { _last = now; }
    /// The step for a frame that begins at `now`: the time since the last one, at most kMaxStep.
    float step(double now);

    /// Tells the clock whether the frame just made changed the picture and whether a finger is down.
    void frameDone(bool pictureChanged, bool fingerDown);
    /// Whether the loop is in its low rate.
    bool isIdle() const { return _unchanged >= kFramesBeforeIdle; }
    /// Seconds the loop may wait for events before the next frame begins (it wakes early for an event).
    double waitBefore(double now) const;
    /// Goes back to the full rate (an event arrived).
    void wake() { _unchanged = 0; }

private:
    double _last = 0.0;
    int _unchanged = 0;
};

}  // namespace Session
