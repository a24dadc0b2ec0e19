// When a resting window's game next has something to do.
#include "Session/RestDue.h"

#include <algorithm>

#include "Session/AdvertOverlay.h"
#include "Session/GameSession.h"
#include "Session/ReminderToast.h"

namespace Session {

double GameSecondsUntilDue(const GameSession& session, const AdvertOverlay& adverts, const ReminderToast* reminders,
                           double lastFrameAt, double now) {
    double due = std::min(session.secondsUntilDue(), adverts.secondsUntilDue());
    // The reminder counts from now; the rest from the last frame.
    if (reminders) due = std::min(due, reminders->secondsUntilDue(now) + (now - lastFrameAt));
    return due;
}

}  // namespace Session
