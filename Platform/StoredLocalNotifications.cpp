// Local notifications on this device: the one pending schedule is kept in the save store; a due one is shown in the
// game.
#include "Platform/StoredLocalNotifications.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "Engine/Time.h"
#include "Platform/KeyValueStore.h"

namespace Platform {

namespace {

// The store has no removal, so a cleared schedule is a pending flag set to false.
constexpr std::string_view PendingKey = "Reminder.Pending";
constexpr std::string_view DueKey = "Reminder.Due";  // decimal text: the store's ints are 32-bit
constexpr std::string_view RepeatKey = "Reminder.Repeat";
constexpr std::string_view TitleKey = "Reminder.Title";
constexpr std::string_view SubtitleKey = "Reminder.Subtitle";
constexpr std::string_view BodyKey = "Reminder.Body";
constexpr std::string_view CategoryKey = "Reminder.Category";
constexpr std::string_view SmallIconKey = "Reminder.SmallIcon";
constexpr std::string_view LargeIconKey = "Reminder.LargeIcon";
constexpr std::string_view BadgeKey = "Reminder.Badge";
constexpr std::string_view UserDataKey = "Reminder.UserData";

}  // namespace

// Zero doubles as the mark of a one-time notification: takeDue tests for it before dividing by the
// step. A value outside the enumeration ends up as 0 too.
long long RepeatSeconds(RepeatInterval repeat) {
    switch (repeat) {
        case RepeatInterval::NONE: return 0;
        case RepeatInterval::EVERY_MINUTE: return 60;
        case RepeatInterval::EVERY_HOUR: return 3600;
        case RepeatInterval::EVERY_DAY: return 86400;
        case RepeatInterval::EVERY_WEEK: return 7 * 86400;
    }
    return 0;
}

StoredLocalNotifications::StoredLocalNotifications(KeyValueStore& store, std::function<long long()> clock)
    : _store(store), _clock(std::move(clock)) {}

// Only the flag changes. The other keys keep their old values, which stay unread because pending()
// looks at the flag first.
void StoredLocalNotifications::cancelAllPending() { _store.setBool(PendingKey, false); }

void StoredLocalNotifications::schedule(NotificationDelay delay, const NotificationContent& content,
                                        RepeatInterval repeat) {
    // A negative delay counts as zero: at clock 1000, a delay of 90 is due at 1090 and one of -5
    // at 1000.
    const long long due = _clock() + (delay.totalSeconds() > 0 ? delay.totalSeconds() : 0);
    // The flag goes last, and only after every other write was kept, so a schedule cut short by a
    // failed write is never read half made (an old due time with a new text, say).
    _store.setBool(PendingKey, false);
    bool kept = _store.setString(DueKey, std::to_string(due));
    // The store call stands left of && in this chain so that it runs even when an earlier write
    // failed; one failure keeps the result false to the end.
    kept = _store.setInt(RepeatKey, static_cast<int>(repeat)) && kept;
    kept = _store.setString(TitleKey, content.title) && kept;
    kept = _store.setString(SubtitleKey, content.subtitle) && kept;
    kept = _store.setString(BodyKey, content.body) && kept;
    kept = _store.setString(CategoryKey, content.categoryIdentifier) && kept;
    kept = _store.setString(SmallIconKey, content.smallIcon) && kept;
    kept = _store.setString(LargeIconKey, content.largeIcon) && kept;
    kept = _store.setInt(BadgeKey, content.badge) && kept;
    kept = _store.setString(UserDataKey, content.userData) && kept;
    if (kept) _store.setBool(PendingKey, true);
}

std::optional<PendingNotification> StoredLocalNotifications::pending() const {
    if (!_store.getBool(PendingKey, false)) return std::nullopt;
    PendingNotification p;
    const std::string due = _store.getString(DueKey, "");
    const auto [end, error] = std::from_chars(due.data(), due.data() + due.size(), p.dueAt);
    // from_chars stops at the first character that is no digit, so the end must be checked too:
    // "120x" would otherwise pass as 120. Empty text or a number too large for long long comes
    // back as an error.
    if (error != std::errc() || end != due.data() + due.size()) return std::nullopt;
    const int repeat = _store.getInt(RepeatKey, 0);
    // Checked before the cast, so that a stored number out of range never becomes a
    // RepeatInterval. An interval added after EVERY_WEEK needs this bound raised and a case in
    // RepeatSeconds.
    if (repeat < 0 || repeat > static_cast<int>(RepeatInterval::EVERY_WEEK)) return std::nullopt;
    p.repeat = static_cast<RepeatInterval>(repeat);
    p.content.title = _store.getString(TitleKey, "");
    p.content.subtitle = _store.getString(SubtitleKey, "");
    p.content.body = _store.getString(BodyKey, "");
    p.content.categoryIdentifier = _store.getString(CategoryKey, "");
    p.content.smallIcon = _store.getString(SmallIconKey, "");
    p.content.largeIcon = _store.getString(LargeIconKey, "");
    p.content.badge = _store.getInt(BadgeKey, -1);
    p.content.userData = _store.getString(UserDataKey, "");
    return p;
}

double StoredLocalNotifications::secondsUntilDue() const {
    const std::optional<PendingNotification> p = pending();
    if (!p) return Engine::kNeverDue;
    return static_cast<double>(std::max(0LL, p->dueAt - _clock()));
}

std::optional<NotificationContent> StoredLocalNotifications::takeDue() {
    std::optional<PendingNotification> p = pending();
    if (!p) return std::nullopt;
    // One reading serves both the due test and the step below, so now - dueAt cannot be negative
    // there.
    const long long now = _clock();
    if (now < p->dueAt) return std::nullopt;
    const long long step = RepeatSeconds(p->repeat);
    if (step == 0) {
        _store.setBool(PendingKey, false);
    } else {
        // Intervals already gone by are skipped in one go. Due at 1000, every 60, now 1130: missed
        // is 2 and the next due time 1180. Taken exactly at 1000, missed is 0 and the next is
        // 1060, so the new time is later than now.
        const long long missed = (now - p->dueAt) / step;
        _store.setString(DueKey, std::to_string(p->dueAt + (missed + 1) * step));
    }
    return p->content;
}

}  // namespace Platform
