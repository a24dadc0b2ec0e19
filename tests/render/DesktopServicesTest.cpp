// The desktop's link opener and reminder toast: unsafe links never reach the desktop, due reminders reach the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Time.h"
#include "Events/Subscriptions.h"
#include "Frontends/Sdl/DesktopLinkOpener.h"
#include "Platform/ClipboardShareService.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/StoredLocalNotifications.h"
#include "Session/ReminderToast.h"

namespace {

using Frontends::Sdl::DesktopLinkOpener;
using Session::ReminderToast;

// An opener whose desktop only records the links handed to it (and may refuse them).
struct RecordedDesktop {
    std::vector<std::string> handed;
    bool accepts = true;

    DesktopLinkOpener opener() {
        return DesktopLinkOpener([this](const std::string& url, std::string& error) {
            handed.push_back(url);
            if (!accepts) error = "no browser";
            return accepts;
        });
    }
};

TEST(DesktopLinkOpener, UnsafeLinksNeverReachTheDesktop) {
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "https://",
        "xdg-open https://example.com",
        "https://example.com/a b",
        "https://example.com/\";rm -rf ~",
        "https://example.com/$(reboot)`id`",
        "https://example.com/\nsecond",
        "https://example.com/caf\xc3\xa9",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        RecordedDesktop desktop;
        DesktopLinkOpener links = desktop.opener();
        Engine::LogCapture log;
        EXPECT_FALSE(links.openLink(url));
        EXPECT_TRUE(desktop.handed.empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::WARNING);
        // The refused link is not echoed into the log.
        EXPECT_TRUE(log.lines()[0].text.find("example") == std::string::npos);
    }
}

TEST(DesktopLinkOpener, ASafeLinkGoesToTheDesktopOnceAndItsRefusalIsReported) {
    // The desktop has no store app: the store link opens the store's web page.
    const std::string store = "market://details?id=com.pipfold.game";
    const std::string page = "https://play.google.com/store/apps/details?id=com.pipfold.game";
    RecordedDesktop desktop;
    DesktopLinkOpener links = desktop.opener();
    Engine::LogCapture log;
    EXPECT_TRUE(links.openLink(store));
    EXPECT_EQ(desktop.handed, std::vector<std::string>{page});
    EXPECT_TRUE(links.openLink("https://example.com/pipfold"));
    EXPECT_EQ(desktop.handed.back(), "https://example.com/pipfold");
    EXPECT_TRUE(log.lines().empty());

    desktop.accepts = false;
    EXPECT_FALSE(links.openLink(store));
    EXPECT_EQ(desktop.handed.size(), 3u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no browser", Engine::LogLevel::WARNING));
}

// A reminder store on a clock the test moves, and a toast that records what it is asked to show.
class ReminderToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::NotificationContent content;
        content.title = "Pipfold";
        content.body = "Your dice are waiting.";
        notifications.schedule(Platform::NotificationDelay{0, 0, 10}, content, Platform::RepeatInterval::EVERY_MINUTE);
    }
    void TearDown() override { listening.clear(); }

    void listen() {
        listening.add(Platform::ClipboardShareService::ToastShown, this,
                      [this](std::string_view text) { toasts.emplace_back(text); });
    }

    Platform::MemoryKeyValueStore store;
    long long clock = 1000;
    Platform::StoredLocalNotifications notifications{store, [this] { return clock; }};
    std::vector<std::string> toasts;
    Events::Subscriptions listening;
};

TEST_F(ReminderToastTest, ADueReminderShowsOnTheToastAtMostOnceASecond) {
    listen();
    ReminderToast reminders(notifications);
    Engine::LogCapture log;
    reminders.poll(0.0);
    EXPECT_TRUE(toasts.empty());  // not due yet

    clock += 10;
    reminders.poll(0.5);  // due, but asked half a second ago
    EXPECT_TRUE(toasts.empty());
    reminders.poll(1.0);
    EXPECT_EQ(toasts, std::vector<std::string>{"Your dice are waiting."});
    reminders.poll(2.5);  // delivered: the next one is a minute away
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ReminderToastTest, WithNoToastOnScreenTheReminderWaitsForOne) {
    clock += 10;
    ReminderToast reminders(notifications);
    reminders.poll(0.0);  // in a game: nothing can show it, so it stays pending
    EXPECT_TRUE(toasts.empty());
    listen();  // the menu opens
    reminders.poll(1.0);
    EXPECT_EQ(toasts, std::vector<std::string>{"Your dice are waiting."});
    EXPECT_FALSE(notifications.takeDue().has_value());
}

// When the loop must next ask about the reminder (seconds of the loop's clock from `now`): once one is
// due (or comes due) and a toast can show it; never while none is pending or none can show it.
TEST_F(ReminderToastTest, SaysWhenItMustBeAskedAgain) {
    ReminderToast reminders(notifications);
    EXPECT_EQ(reminders.secondsUntilDue(0.0), 0.0) << "never asked yet";
    reminders.poll(0.0);
    EXPECT_EQ(reminders.secondsUntilDue(0.0), Engine::kNeverDue) << "no toast on screen";
    listen();
    EXPECT_DOUBLE_EQ(reminders.secondsUntilDue(0.0), 10.0) << "due in 10 s of the wall clock";
    clock += 10;
    EXPECT_DOUBLE_EQ(reminders.secondsUntilDue(0.25), 0.75) << "due: at the next question, a second after the last";
    reminders.poll(1.0);
    ASSERT_EQ(toasts.size(), 1u);
    // Repeating every minute: the wall clock may jump meanwhile, so it is asked about at least this often.
    EXPECT_DOUBLE_EQ(reminders.secondsUntilDue(1.0), std::min(60.0, ReminderToast::kLongestWait));
    notifications.cancelAllPending();
    EXPECT_EQ(reminders.secondsUntilDue(1.0), Engine::kNeverDue) << "nothing pending";
}

}  // namespace
