// The menu's outward buttons: leaderboard with sign-in first, the share text, the review link.
#include <gtest/gtest.h>

#include <string>

#include "EffectsFixture.h"
#include "Events/Subscriptions.h"
#include "Platform/ClipboardShareService.h"
#include "Platform/LinkOpener.h"
#include "Platform/LocalGameServices.h"
#include "Score/ScoreData.h"
#include "UI/AppInfo.h"
#include "UI/AppInfoUIController.h"

namespace EffectsTest {
namespace {

// Presses the menu's outward buttons by calling the controller's click methods, then checks what
// reached the local game services, the captured clipboard and the list of opened links. Time
// passes only through the fixture's frames of 1/60 s, so the sign-in and the one-second wait
// before the leaderboard are counted in frames. A score can come from the score data in memory or
// from the save store, and the tests give the two different values to tell which one a button
// used.
const UI::AppInfo kInfo{{"come back"},
                        "https://play.example/store/apps/details?id=com.pipfold.game",
                        "com.pipfold.game",
                        "https://apps.example/app/id42",
                        "42"};

TEST(AppInfoText, ShareTextAndReviewLinkAreJoinedExactly) {
    // The whole string is compared: no space follows the full stop after "Pipfold", and the
    // apps.example link comes before the play.example one.
    EXPECT_EQ(kInfo.CreateShareText("1234"),
              "I reached 1234 points in Pipfold.Are you ready to challenge with me?\n"
              "https://apps.example/app/id42\n"
              "https://play.example/store/apps/details?id=com.pipfold.game");
    EXPECT_EQ(kInfo.CreateRewiewText(), "market://details?id=com.pipfold.game");
    EXPECT_TRUE(Platform::isSafeLink(kInfo.CreateRewiewText()));
}

class AppInfoButtonsTest : public EffectsFixture {
protected:
    // The base set-up has to run first, as it installs the store that SaveBestScore writes to. The
    // design takes addresses of fixture members, so a test can still change scoreData afterwards
    // and the controller reads the new value.
    void SetUp() override {
        EffectsFixture::SetUp();
        share.setClipboard([this](std::string_view text) {
            // The view is copied into a string of the fixture, so the text can still be compared
            // after the call has returned.
            clipboard = std::string(text);
            return true;
        });
        UI::AppInfoUIController::Design d{&info, &scoreData, &services, &share, &links, "board.best"};
        controller = &app.createNode("AppInfo").addComponent<UI::AppInfoUIController>(d);
        frame();
    }

    UI::AppInfo info = kInfo;
    Score::ScoreData scoreData;
    // Built on the base fixture's store, which already exists here because base members are
    // constructed before these.
    Platform::LocalGameServices services{store};
    Platform::ClipboardShareService share;
    Platform::RecordingLinkOpener links;
    std::string clipboard;
    UI::AppInfoUIController* controller = nullptr;
};

TEST_F(AppInfoButtonsTest, BeforeSignInOnlySignsInThenReportsAndShowsASecondLater) {
    scoreData.BestScore = 321;
    controller->ClickLeaderBoardButton();
    EXPECT_FALSE(services.isInitialized()) << "the sign-in finishes on the next frame";
    EXPECT_EQ(services.bestScore("board.best"), 0);
    frame();
    ASSERT_TRUE(services.isInitialized());
    EXPECT_EQ(services.bestScore("board.best"), 321) << "reported on the sign-in";
    EXPECT_EQ(services.shownCount(), 0);
    // 58 frames after the sign-in are about 0.97 s, just short of the second; the two frames that
    // follow carry it past.
    for (int i = 0; i < 58; ++i) frame();
    EXPECT_EQ(services.shownCount(), 0);
    frames(2);
    EXPECT_EQ(services.shownCount(), 1);

    // Signed in: report at once, the leaderboard a second later; a lower best never lowers it.
    scoreData.BestScore = 100;
    controller->ClickLeaderBoardButton();
    EXPECT_EQ(services.bestScore("board.best"), 321);
    // 61 frames are about 1.02 s, enough for the second wait to run out, so the count goes from 1
    // to 2.
    frames(61);
    EXPECT_EQ(services.shownCount(), 2);
}

TEST_F(AppInfoButtonsTest, BeforeAnyGameOfTheRunTheStoredBestScoreIsReported) {
    services.initialize();
    // Completes the sign-in, so each click below reports at once and the loop needs no frames.
    frame();
    struct Case {
        int held, stored, reported;
    };
    // The order matters: the service keeps its highest score, so 1200 reported first would hide
    // the 900. With nothing held the stored 900 is used; a held 1200 wins over it.
    for (const Case& c : {Case{0, 900, 900}, Case{1200, 900, 1200}}) {
        scoreData.BestScore = c.held;
        Save::SaveSystem::SaveBestScore(c.stored);
        controller->ClickLeaderBoardButton();
        EXPECT_EQ(services.bestScore("board.best"), c.reported);
    }
}

TEST_F(AppInfoButtonsTest, SignInsHeardOnlyWhileActive) {
    controller->node().setActive(false);
    services.initialize();
    // 70 frames are about 1.17 s, covering both the sign-in and the one-second wait, so a
    // controller that had heard the sign-in would have shown the leaderboard by now.
    frames(70);
    EXPECT_TRUE(services.isInitialized());
    EXPECT_EQ(services.shownCount(), 0);
}

TEST_F(AppInfoButtonsTest, ShareUsesTheStoredBestScoreAndTheStarOpensTheStorePage) {
    Save::SaveSystem::SaveBestScore(1234);
    scoreData.BestScore = 7;  // sharing reads the store, not the score data
    int toasts = 0;
    std::string toast;
    Events::Subscriptions listening;
    listening.add(Platform::ClipboardShareService::ToastShown, this, [&](std::string_view t) {
        ++toasts;
        toast = std::string(t);
    });
    controller->ClickShareButton();
    // Ends the listening before the star is pressed, so the toast count belongs to sharing alone.
    listening.clear();
    EXPECT_EQ(clipboard, info.CreateShareText("1234"));
    EXPECT_EQ(share.lastSubject(), "");
    EXPECT_EQ(toasts, 1);
    EXPECT_EQ(toast, Platform::ClipboardShareService::ToastText);

    controller->ClickStarButton();
    EXPECT_EQ(links.opened(), (std::vector<std::string>{"market://details?id=com.pipfold.game"}));
}

// A desktop with no program to open links: the star's tap is answered with a toast, never silence.
TEST_F(AppInfoButtonsTest, TheStarSaysSoWhenNoLinkCanBeOpened) {
    // Counts the requests and refuses each one, so the test can tell a link that was tried and
    // failed from one never tried.
    struct NoOpener : Platform::LinkOpener {
        int asked = 0;
        bool openLink(std::string_view) override {
            ++asked;
            return false;
        }
    } none;
    UI::AppInfoUIController::Design d{&info, &scoreData, &services, &share, &none, "board.best"};
    auto& star = app.createNode("NoLinks").addComponent<UI::AppInfoUIController>(d);
    frame();
    std::vector<std::string> toasts;
    Events::Subscriptions listening;
    listening.add(Platform::ClipboardShareService::ToastShown, this,
                  [&](std::string_view t) { toasts.emplace_back(t); });
    star.ClickStarButton();
    controller->ClickStarButton();  // one that opens says nothing
    listening.clear();
    EXPECT_EQ(none.asked, 1);
    // Two stars were pressed but one toast is expected, the one from the opener that refused.
    EXPECT_EQ(toasts, std::vector<std::string>{UI::AppInfoUIController::LinkNotOpenedText});
}

}  // namespace
}  // namespace EffectsTest
