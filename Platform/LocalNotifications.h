// The local notification service the game calls: schedule a repeating reminder, cancel the pending ones.
#pragma once

#include <string>

namespace Platform {

/// How often a delivered notification comes again.
enum class RepeatInterval { NONE, EVERY_MINUTE, EVERY_HOUR, EVERY_DAY, EVERY_WEEK };

/// Seconds between two deliveries of `repeat` (0 for NONE).
long long RepeatSeconds(RepeatInterval repeat);

/// What a notification shows. `badge` -1 and empty `userData` are the service's defaults.
struct NotificationContent {
    std::string title;
    std::string subtitle;
    std::string body;
    std::string categoryIdentifier;
    std::string smallIcon;
    std::string largeIcon;
    int badge = -1;
    std::string userData;
};

/// The wait before the first delivery.
struct NotificationDelay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    long long totalSeconds() const { return hours * 3600LL + minutes * 60LL + seconds; }
};

/// Local notifications of this application. All calls come from the main thread.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    /// Prepares the service (permissions, channels); calling it again does no harm.
    virtual void initialize() = 0;
    /// Cancels every pending notification of this application.
    virtual void cancelAllPending() = 0;
    /// Schedules `content` for `delay` from now, then again every `repeat`.
    virtual void schedule(NotificationDelay delay, const NotificationContent& content, RepeatInterval repeat) = 0;
};

}  // namespace Platform
