// When a resting window's game next has something to do with no input: the pieces every frontend asks.
#pragma once

namespace Session {

class AdvertOverlay;
class GameSession;
class ReminderToast;

/// Seconds of game time after the frame that began at `lastFrameAt` until the game (its routines,
/// tweens and updates), its adverts or a reminder (none: nullptr) are due, asked at `now` (seconds of
/// the loop's steady clock); Engine::kNeverDue when only input can change anything.
double GameSecondsUntilDue(const GameSession& session, const AdvertOverlay& adverts, const ReminderToast* reminders,
                           double lastFrameAt, double now);

}  // namespace Session
