// How long each engine step is and how long the loop may sleep: full rate while the picture moves; while
// it rests, nothing until input comes or something is due; game time always equal to the real time that passed.
#pragma once

#include "Engine/Time.h"

namespace Session {

/// Decides the loop's pace from whether the last frames changed the picture, whether a finger is down and
/// when something is next due. Every step is given the real time since the previous one, so the game's
/// timing does not depend on the rate; a stall such as a dragged window throws the game forward by at
/// most `kMaxStep` more than the rest the loop chose to take.
class FrameClock {
public:
    /// Frames per second while something moves.
    static constexpr double kActiveRate = 60.0;
    /// Unchanged frames in a row after which the loop rests.
    static constexpr int kFramesBeforeIdle = 3;
    /// The shortest rest for the game, in seconds: what moves unseen at rest (a tween of a hidden node,
    /// say) moves on at this rate, not at the full one.
    static constexpr double kIdlePeriod = 0.1;
    /// The longest step beyond a chosen rest, in seconds.
    static constexpr double kMaxStep = 0.25;

    /// Starts counting at `now` (seconds).
    void reset(double now);
    /// The step for a frame that begins at `now`: the time since the last one, at most kMaxStep more
    /// than the rest chosen by the last `waitBefore`.
    float step(double now);

    /// Tells the clock whether the frame just made changed the picture and whether a finger is down.
    void frameDone(bool pictureChanged, bool fingerDown);
    /// Whether the loop rests (the picture has not changed for a few frames and no finger is down).
    bool isIdle() const { return _unchanged >= kFramesBeforeIdle; }

    /// Seconds from `now` the loop may wait for events before the next frame begins (it wakes early for
    /// an event). While the picture moves: a frame period after the last frame began. At rest: until the
    /// game is due, `gameDue` seconds of game time after the last frame (at the soonest kIdlePeriod), or
    /// until the platform's own work is, at `platformDueAt` (seconds of this clock; the music stream's
    /// feeding, say), whichever comes first; with neither (kNeverDue), no frame comes before an event.
    double waitBefore(double now, double gameDue = Engine::kNeverDue, double platformDueAt = Engine::kNeverDue);
    /// When the last frame began (seconds).
    double lastFrameAt() const { return _last; }
    /// Whether the rest chosen by the last `waitBefore` ends where a wait of the game runs out: the frames
    /// after it then go at the full rate (`wake`), so that what came due can start moving.
    bool restEndsForGame() const { return _restEndsForGame; }
    /// Goes back to the full rate (an event arrived, or a wait of the game ran out).
    void wake() { _unchanged = 0; }

private:
    double _last = 0.0;
    double _rest = 0.0;  // at rest, how long after `_last` the chosen wait ends
    bool _restEndsForGame = false;
    int _unchanged = 0;
};

}  // namespace Session
