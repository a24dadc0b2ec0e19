// Local notifications on this device: the one pending schedule is kept in the save store; a due one is shown in the
// game.
#pragma once

#include <functional>
#include <optional>

#include "Platform/LocalNotifications.h"

namespace Platform {

class KeyValueStore;

/// One pending notification: when it is next due (seconds of the clock) and how it repeats.
struct PendingNotification {
    long long dueAt = 0;
    RepeatInterval repeat = RepeatInterval::NONE;
    NotificationContent content;
};

/// Keeps the pending notification under the "Reminder.*" keys of the store, so that it survives
/// the application; scheduling replaces it, cancelling clears it. The clock (seconds, e.g. since the
/// epoch) is given, so that tests and the headless frontend choose the time. The game is the only
/// place the reminder can be seen: the frontend asks `takeDue` now and then and shows what it returns.
class StoredLocalNotifications : public LocalNotifications {
public:
    /// Notifications kept in `store`, timed by `clock` (both outlive this object).
    StoredLocalNotifications(KeyValueStore& store, std::function<long long()> clock);

    void initialize() override { _initialized = true; }
    void cancelAllPending() override;
    void schedule(NotificationDelay delay, const NotificationContent& content, RepeatInterval repeat) override;

    /// Whether `initialize` was called.
    bool isInitialized() const { return _initialized; }
    /// The pending notification as stored, if any.
    std::optional<PendingNotification> pending() const;
    /// The notification due at the clock's present time, if one is: a repeating one moves on to its
    /// next delivery after now (missed ones are not delivered twice), a single one is cleared.
    std::optional<NotificationContent> takeDue();
    /// Seconds of the clock from now until the pending notification is due (0 once it is);
    /// Engine::kNeverDue when none is pending.
    double secondsUntilDue() const;

private:
    KeyValueStore& _store;
    std::function<long long()> _clock;
    bool _initialized = false;
};

}  // namespace Platform
