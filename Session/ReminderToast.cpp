// The daily reminder where the game has no system tray to show it in: a due one appears as the game's toast.
#include "Session/ReminderToast.h"

#include <algorithm>

#include "Engine/Time.h"
#include "Platform/ClipboardShareService.h"

namespace Session {

void ReminderToast::poll(double now) {
    if (_asked && now < _nextQuestion) return;
    _asked = true;
    _nextQuestion = now + kCheckPeriod;
    // Only the menu shows a toast; during a game a due reminder stays pending until the player gets
    // there, rather than being used up where nobody sees it.
    if (Platform::ClipboardShareService::ToastShown.handlerCount() == 0) return;
    const std::optional<Platform::NotificationContent> due = _notifications.takeDue();
    if (!due) return;
    Platform::ClipboardShareService::ToastShown.raise(ToastText(*due));
}

double ReminderToast::secondsUntilDue(double now) const {
    if (!_asked) return 0.0;
    if (Platform::ClipboardShareService::ToastShown.handlerCount() == 0) return Engine::kNeverDue;
    const double dueIn = _notifications.secondsUntilDue();
    if (dueIn == Engine::kNeverDue) return Engine::kNeverDue;
    return std::max({0.0, _nextQuestion - now, std::min(dueIn, kLongestWait)});
}

std::string ReminderToast::ToastText(const Platform::NotificationContent& content) {
    return content.body.empty() ? content.title : content.body;
}

}  // namespace Session
