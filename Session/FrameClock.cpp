// The loop's pace.
#include "Session/FrameClock.h"

namespace Session {

float FrameClock::step(double now) {
    double seconds = now - _last;
    _last = now;
    if (seconds < 0.0) seconds = 0.0;
    if (seconds > kMaxStep) seconds = kMaxStep;
    return static_cast<float>(seconds);
}

void FrameClock::frameDone(bool pictureChanged, bool fingerDown) {
    if (pictureChanged || fingerDown) _unchanged = 0;
    else if (_unchanged < kFramesBeforeIdle) ++_unchanged;
}

double FrameClock::waitBefore(double now) const {
    const double period = isIdle() ? kIdlePeriod : 1.0 / kActiveRate;
    const double left = _last + period - now;
    return left > 0.0 ? left : 0.0;
}

}  // namespace Session
