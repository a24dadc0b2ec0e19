// The loop's pace.
#include "Session/FrameClock.h"

#include <algorithm>

namespace Session {

void FrameClock::reset(double now) {
    _last = now;
    _rest = 0.0;
    _restEndsForGame = false;
}

float FrameClock::step(double now) {
    double seconds = now - _last;
    _last = now;
    // A clock that went back gives 0. A 2 s stall gives 0.25 s, but after a chosen rest of 1 s up
    // to 1.25 s passes.
    seconds = std::clamp(seconds, 0.0, kMaxStep + _rest);
    _rest = 0.0;
    return static_cast<float>(seconds);
}

void FrameClock::frameDone(bool pictureChanged, bool fingerDown) {
    // The count stops at the threshold, so a long rest cannot overflow it.
    if (pictureChanged || fingerDown) _unchanged = 0;
    else if (_unchanged < kFramesBeforeIdle) ++_unchanged;
}

double FrameClock::waitBefore(double now, double gameDue, double platformDueAt) {
    const double period = 1.0 / kActiveRate;
    _rest = 0.0;
    _restEndsForGame = false;
    if (!isIdle()) return std::max(0.0, _last + period - now);
    const double game = std::max(kIdlePeriod, gameDue);
    const double platform = std::max(period, platformDueAt - _last);
    // With `gameDue` 0.5 and the platform due 0.2 s after the last frame, the rest is 0.2 s and
    // `_restEndsForGame` stays false.
    _rest = std::min(game, platform);
    _restEndsForGame = game <= platform && gameDue > 0.0 && gameDue != Engine::kNeverDue;
    return std::max(0.0, _last + _rest - now);
}

}  // namespace Session
