// The daily reminder where the game has no system tray to show it in: a due one appears as the game's toast.
#pragma once

#include <string>

#include "Platform/StoredLocalNotifications.h"

namespace Session {

/// Asks the stored notifications about once every `kCheckPeriod` seconds for a due reminder and shows it
/// on the game's toast (the one the share service's toasts use); with no toast on screen to show it
/// (no scene listening), a due reminder stays pending until there is one.
class ReminderToast {
public:
    /// Seconds between two questions: a reminder is at most this late, and the store is not read every frame.
    static constexpr double kCheckPeriod = 1.0;

    /// Shows the reminders of `notifications` (which outlives this object).
    explicit ReminderToast(Platform::StoredLocalNotifications& notifications) : _notifications(notifications) {}

    /// Called with the time of each frame (seconds of a steady clock); asks at the first call and then
    /// once `kCheckPeriod` has passed since the last question.
    void poll(double now);
    /// Seconds from `now` until `poll` may have a reminder to show: its next question once one is due
    /// (or soon due) and a toast can show it; Engine::kNeverDue while none is pending or no toast is on
    /// screen (the scene that has one comes in frames, and asks then).
    double secondsUntilDue(double now) const;
    /// The longest answer of `secondsUntilDue` while one is pending: the reminders are timed by the wall
    /// clock, which may jump (a suspend, the clock set) while the loop's own clock does not.
    static constexpr double kLongestWait = 60.0;

    /// The toast's text for a reminder: its body, or its title when it has none.
    static std::string ToastText(const Platform::NotificationContent& content);

private:
    Platform::StoredLocalNotifications& _notifications;
    bool _asked = false;
    double _nextQuestion = 0.0;
};

}  // namespace Session
