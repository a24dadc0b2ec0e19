// The local outward services: the link check, the stored reminder, the stored leaderboard, the clipboard share.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Application.h"
#include "Platform/ClipboardShareService.h"
#include "Platform/LinkOpener.h"
#include "Platform/LocalGameServices.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/StoredLocalNotifications.h"
#include "Platform/WebLinks.h"

namespace {

// Exercises the services that reach outside the game, with no device behind them. Links pass
// through plain functions that return a page or a verdict, while the reminder and the leaderboard
// keep their state in an in-memory key-value store, so a second service object over the same store
// plays the next run of the game. Reminder time is a variable read through a lambda, which lets a
// test jump hours by adding seconds. UserLoginSucceeded and ToastShown are static events keyed by
// an address, so each test removes its handler before the captured locals go away.
TEST(WebLinks, ABrowserOpensOnlyHttpsPagesAndTheStoresWebPages) {
    struct Case {
        const char* url;
        const char* page;  // nullptr: not opened
    };
    const Case cases[] = {
        {"https://apps.example/app/pipfold/id1", "https://apps.example/app/pipfold/id1"},
        {"market://details?id=com.pipfold.game", "https://play.google.com/store/apps/details?id=com.pipfold.game"},
        {"itms-apps://apps.example/app/id42", "https://apps.example/app/id42"},
        {"market://details?", nullptr},
        {"market://search?q=dice", nullptr},
        {"http://example.org/", nullptr},
        {"https://example.org/\"quoted\"", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> page = Platform::webPageOfLink(c.url);
        // Comparing optionals makes a missing page a failed check; dereferencing it would be
        // undefined behaviour.
        if (c.page) EXPECT_EQ(page, std::optional<std::string>(c.page)) << c.url;
        else EXPECT_FALSE(page) << c.url;
    }
}

TEST(LinkCheck, OnlyWebAndStoreLinksWithoutShellOrQuoteCharactersPass) {
    struct Case {
        const char* url;
        bool safe;
    };
    // Plain http passes here, although webPageOfLink gives no page for it. The scheme is matched
    // in lower case and needs something after it, and a quote, a backtick or a line break refuses
    // an otherwise well-formed link.
    const Case cases[] = {
        {"https://play.example/store/apps/details?id=com.pipfold.game", true},
        {"market://details?id=com.pipfold.game", true},
        {"itms-apps://apps.example/app/id42", true},
        {"http://example.org/a-b_c~d%20e", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x; rm -rf ~", false},
        {"https://example.org/$(reboot)'", false},
        {"https://example.org/\"quoted\"", false},
        {"https://example.org/a\nb", false},
        {"https://example.org/`id`", false},
        {"HTTPS://EXAMPLE.ORG", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::isSafeLink(c.url), c.safe) << c.url;

    // The opener applies the check itself: a refused link returns false and is counted, but does
    // not enter the opened list.
    Platform::RecordingLinkOpener opener;
    EXPECT_FALSE(opener.openLink("file:///etc/passwd"));
    EXPECT_TRUE(opener.openLink("market://details?id=a.b"));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"market://details?id=a.b"}));
    EXPECT_EQ(opener.refusedCount(), 1);
}

class StoredNotificationsTest : public ::testing::Test {
protected:
    Platform::NotificationContent content() {
        Platform::NotificationContent c;
        c.title = "Pipfold";
        c.body = "Come back";
        c.categoryIdentifier = "cat";
        c.smallIcon = "small";
        c.largeIcon = "large";
        return c;
    }

    Platform::MemoryKeyValueStore store;
    long long now = 1'000'000'000'000LL;  // beyond 32 bits, so the store's 32-bit ints could not hold it
    // The lambda captures the fixture, not a copy of the time, so moving now takes effect at the
    // next call. This member stands after store because members are initialised in order of
    // declaration and it takes a reference to it.
    Platform::StoredLocalNotifications notifications{store, [this] { return now; }};
};

TEST_F(StoredNotificationsTest, ScheduleIsKeptInTheStoreAndSurvivesTheApplication) {
    notifications.schedule({12, 0, 0}, content(), Platform::RepeatInterval::EVERY_DAY);
    // The two objects share nothing but the store, so what this one reports as pending must have
    // been read from there.
    Platform::StoredLocalNotifications nextRun{store, [this] { return now; }};
    auto pending = nextRun.pending();
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->dueAt, now + 12 * 3600);
    EXPECT_EQ(pending->repeat, Platform::RepeatInterval::EVERY_DAY);
    EXPECT_EQ(pending->content.body, "Come back");
    EXPECT_EQ(pending->content.largeIcon, "large");
    EXPECT_EQ(pending->content.badge, -1);

    // Scheduling anew replaces it; cancelling clears it.
    auto other = content();
    other.body = "Again";
    // The delay is hours, minutes, seconds: {0, 30, 0} is 30 * 60 = 1800 seconds.
    notifications.schedule({0, 30, 0}, other, Platform::RepeatInterval::NONE);
    EXPECT_EQ(nextRun.pending()->content.body, "Again");
    EXPECT_EQ(nextRun.pending()->dueAt, now + 1800);
    // Cancelled through one object and checked through the other: neither may hold on to a pending
    // reminder of its own.
    nextRun.cancelAllPending();
    EXPECT_FALSE(notifications.pending().has_value());
    EXPECT_FALSE(notifications.takeDue().has_value());
}

TEST_F(StoredNotificationsTest, ADueReminderIsDeliveredOnceAndARepeatingOneMovesPastNow) {
    notifications.schedule({12, 0, 0}, content(), Platform::RepeatInterval::EVERY_DAY);
    // One second short of the 43200 nothing is delivered; one second later now equals the due
    // time, and that is enough.
    now += 12 * 3600 - 1;
    EXPECT_FALSE(notifications.takeDue().has_value());
    now += 1;
    ASSERT_TRUE(notifications.takeDue().has_value());
    EXPECT_FALSE(notifications.takeDue().has_value()) << "delivered once";
    EXPECT_EQ(notifications.pending()->dueAt, now + 86400);
    // Three days away: one delivery, then the next one after now.
    now += 3 * 86400 + 5;
    // Call the first due time D. The next was D + 86400 and now is D + 259205, so the days at D +
    // 86400, D + 172800 and D + 259200 have all passed. One delivery covers them and the due time
    // becomes D + 345600, which is now - 5 + 86400: being five seconds late does not shift the
    // hour of the day.
    ASSERT_TRUE(notifications.takeDue().has_value());
    EXPECT_FALSE(notifications.takeDue().has_value());
    EXPECT_EQ(notifications.pending()->dueAt, now - 5 + 86400);

    notifications.schedule({0, 0, 10}, content(), Platform::RepeatInterval::NONE);
    now += 10;
    ASSERT_TRUE(notifications.takeDue().has_value());
    EXPECT_FALSE(notifications.pending().has_value()) << "a single reminder is gone once delivered";
}

// A store that refuses to keep one key, as a full or failing disk would.
class RefusingStore : public Platform::MemoryKeyValueStore {
public:
    std::string refused;
    // A refused write returns false and leaves the old value under its key, so a half-written
    // schedule would mix new and old parts.
    bool setString(std::string_view key, std::string_view value) override {
        if (key == refused) return false;
        return MemoryKeyValueStore::setString(key, value);
    }
};

TEST(StoredNotifications, AScheduleWhosePartCouldNotBeStoredIsNotLeftPending) {
    RefusingStore store;
    long long now = 5000;
    Platform::StoredLocalNotifications notifications{store, [&now] { return now; }};
    Platform::NotificationContent first;
    first.body = "First";
    notifications.schedule({1, 0, 0}, first, Platform::RepeatInterval::EVERY_DAY);
    ASSERT_TRUE(notifications.pending().has_value());

    // The store still holds "First" from the schedule above, and from here on only the body cannot
    // be replaced.
    store.refused = "Reminder.Body";
    Platform::NotificationContent second;
    second.body = "Second";
    notifications.schedule({2, 0, 0}, second, Platform::RepeatInterval::EVERY_DAY);
    EXPECT_FALSE(notifications.pending().has_value()) << "not the new due time with the old text";
    // now becomes 5000 + 10800 = 15800, past both the first due time, 8600, and the second, 12200,
    // so neither reminder may turn up.
    now += 3 * 3600;
    EXPECT_FALSE(notifications.takeDue().has_value());
}

TEST_F(StoredNotificationsTest, AGarbledStoredScheduleIsNoSchedule) {
    notifications.schedule({1, 0, 0}, content(), Platform::RepeatInterval::EVERY_HOUR);
    // The text begins with digits, so a reader that stopped at the x would take it for a due time
    // of 12, long past.
    store.setString("Reminder.Due", "12x");
    EXPECT_FALSE(notifications.pending().has_value());
    notifications.schedule({1, 0, 0}, content(), Platform::RepeatInterval::EVERY_HOUR);
    store.setInt("Reminder.Repeat", 99);
    EXPECT_FALSE(notifications.takeDue().has_value());
}

TEST(LocalLeaderboard, KeepsTheBestReportInTheStoreAndHandsTheViewToTheOverlay) {
    Engine::Application app;
    Platform::MemoryKeyValueStore store;
    Platform::LocalGameServices services{store};
    int signIns = 0;
    Platform::GameServices::UserLoginSucceeded.add(&signIns, [&signIns] { ++signIns; });

    // Starts as true so that the false expected below can only come from the callback.
    bool kept = true;
    services.reportScore(50, "best", [&kept](bool ok) { kept = ok; });
    EXPECT_FALSE(kept) << "not signed in";
    // Signing in twice raises the event once, and it arrives with the application's next step, not
    // inside initialize().
    services.initialize();
    services.initialize();
    app.step(1.0f / 60.0f);
    EXPECT_EQ(signIns, 1);
    Platform::GameServices::UserLoginSucceeded.remove(&signIns);

    struct Case {
        long long report;
        long long best;
    };
    // The rows build on each other, so their order matters: 20 does not lower 50, 90 raises it,
    // five billion is cut to 2147483647, the largest signed 32-bit value, and -3 leaves that
    // standing.
    for (const Case& c :
         {Case{50, 50}, Case{20, 50}, Case{90, 90}, Case{5'000'000'000LL, 2147483647LL}, Case{-3, 2147483647LL}}) {
        services.reportScore(c.report, "best", nullptr);
        EXPECT_EQ(services.bestScore("best"), c.best) << c.report;
    }
    Platform::LocalGameServices nextRun{store};
    EXPECT_EQ(nextRun.bestScore("best"), 2147483647LL);
    EXPECT_EQ(nextRun.bestScore("other"), 0);

    Platform::LeaderboardView seen;
    services.setOverlaySink([&seen](const Platform::LeaderboardView& v) { seen = v; });
    services.showLeaderboardUI();
    EXPECT_EQ(services.shownCount(), 1);
    EXPECT_EQ(seen.leaderboardId, "best");
    EXPECT_EQ(seen.bestScore, 2147483647LL);
}

TEST(LocalLeaderboard, APendingSignInOfGoneServicesDoesNothing) {
    Engine::Application app;
    Platform::MemoryKeyValueStore store;
    int signIns = 0;
    Platform::GameServices::UserLoginSucceeded.add(&signIns, [&signIns] { ++signIns; });
    {
        // The inner block destroys the services while their sign-in is still waiting for a step,
        // so the step below must not reach the dead object.
        Platform::LocalGameServices services{store};
        services.initialize();
    }
    app.step(1.0f / 60.0f);
    Platform::GameServices::UserLoginSucceeded.remove(&signIns);
    EXPECT_EQ(signIns, 0);
}

TEST(ClipboardShare, WithoutAClipboardTheToastSaysTheCopyFailed) {
    Platform::ClipboardShareService share;
    std::string toast;
    Platform::ClipboardShareService::ToastShown.add(&toast, [&toast](std::string_view t) { toast = std::string(t); });
    share.shareText("hello", "");
    EXPECT_EQ(toast, Platform::ClipboardShareService::FailedToastText);
    share.setClipboard([](std::string_view) { return false; });
    // Cleared so that the failure text of the first share cannot satisfy the second check.
    toast.clear();
    share.shareText("hello", "");
    EXPECT_EQ(toast, Platform::ClipboardShareService::FailedToastText);
    share.setClipboard([](std::string_view) { return true; });
    share.shareText("hello; rm -rf ~", "");
    Platform::ClipboardShareService::ToastShown.remove(&toast);
    EXPECT_EQ(toast, Platform::ClipboardShareService::ToastText);
    EXPECT_EQ(share.lastText(), "hello; rm -rf ~");
    // Failed copies count too: two of the three shares did not reach a clipboard.
    EXPECT_EQ(share.sharedCount(), 3);
}

}  // namespace
