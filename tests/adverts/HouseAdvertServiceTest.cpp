// The house advert service: readiness over time, the cards' countdowns, closing, skipping, modality, layout.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Time.h"
#include "Events/Subscriptions.h"
#include "Platform/HouseAdvertService.h"

namespace {

using Platform::AdvertService;
using Platform::BannerPosition;
using Platform::HouseAdvertService;
using Card = HouseAdvertService::Card;

// Hears the three notifications and writes them down as "Completed House/Interstitial" and so on.
struct Heard {
    std::vector<std::string> lines;
    Events::Subscriptions listening;
    Heard() {
        listening.add(AdvertService::InterstitialAdCompleted, this, &Heard::Interstitial);
        listening.add(AdvertService::RewardedAdCompleted, this, &Heard::Completed);
        listening.add(AdvertService::RewardedAdSkipped, this, &Heard::Skipped);
    }
    void Interstitial(std::string_view n, std::string_view p) {
        lines.push_back("Interstitial " + std::string(n) + "/" + std::string(p));
    }
    void Completed(std::string_view n, std::string_view p) {
        lines.push_back("Completed " + std::string(n) + "/" + std::string(p));
    }
    void Skipped(std::string_view n, std::string_view p) {
        lines.push_back("Skipped " + std::string(n) + "/" + std::string(p));
    }
};

HouseAdvertService::Settings Quick() {
    HouseAdvertService::Settings s;
    s.interstitialFirstDelay = 10.0f;
    s.interstitialInterval = 20.0f;
    s.interstitialCountdown = 3.0f;
    s.rewardedFirstDelay = 2.0f;
    s.rewardedInterval = 8.0f;
    s.rewardedCountdown = 5.0f;
    return s;
}

// Advances in frame-sized steps, as the frontend does (the sum lands on whole seconds).
void Pass(HouseAdvertService& ads, float seconds) {
    const int frames = static_cast<int>(seconds * 4.0f + 0.5f);
    for (int i = 0; i < frames; ++i) ads.advance(0.25f);
}

class HouseAdverts : public ::testing::Test {
protected:
    HouseAdverts() : ads(Quick()) { ads.setScreen({540.0f, 960.0f}, 60.0f); }

    Engine::Vector2 close() const { return ads.layout().closeCentre; }
    // A press and a release at the same place; true when the service took both.
    bool tap(Engine::Vector2 at) {
        const bool down = ads.handlePointer(at, true);
        const bool up = ads.handlePointer(at, false);
        return down && up;
    }
    Engine::Vector2 cardMiddle() const {
        const auto c = ads.layout().card;
        return {c.x + c.width * 0.5f, c.y + c.height * 0.5f};
    }

    HouseAdvertService ads;
    Heard heard;
};

TEST_F(HouseAdverts, ReadinessFollowsTheDelaysAndTheIntervalsFromTheLastClose) {
    struct Step {
        float advance;
        bool interstitial, rewarded;
    };
    // Rewarded first after 2 s, interstitial after 10 s.
    const Step steps[] = {
        {0.0f, false, false}, {1.75f, false, false}, {0.25f, false, true}, {7.75f, false, true}, {0.25f, true, true}};
    for (const Step& s : steps) {
        Pass(ads, s.advance);
        EXPECT_EQ(ads.isInterstitialReady(), s.interstitial) << "at " << ads.now();
        EXPECT_EQ(ads.isRewardedReady(), s.rewarded) << "at " << ads.now();
    }
    // Shown at 10 s, closed at 13 s: ready again at 33 s, not counting from when it was shown.
    ads.showInterstitial();
    EXPECT_FALSE(ads.isInterstitialReady());
    EXPECT_FALSE(ads.isRewardedReady()) << "one card at a time";
    Pass(ads, 3.0f);
    ASSERT_TRUE(tap(close()));
    Pass(ads, 19.75f);
    EXPECT_FALSE(ads.isInterstitialReady());
    Pass(ads, 0.25f);
    EXPECT_TRUE(ads.isInterstitialReady());
    // The rewarded one, skipped at once at 33 s, is back 8 s later.
    ads.showRewarded();
    ASSERT_TRUE(tap(close()));
    Pass(ads, 7.75f);
    EXPECT_FALSE(ads.isRewardedReady());
    Pass(ads, 0.25f);
    EXPECT_TRUE(ads.isRewardedReady());
}

// When the adverts next change by time alone: the next readiness, a card's countdown (its ring moves
// with every frame), then nothing until the player acts.
TEST_F(HouseAdverts, SayWhenTheyNextChangeByThemselves) {
    EXPECT_DOUBLE_EQ(ads.secondsUntilDue(), 2.0) << "the rewarded one gets ready first";
    Pass(ads, 2.0f);
    EXPECT_DOUBLE_EQ(ads.secondsUntilDue(), 8.0) << "then the interstitial";
    ads.showRewarded();
    EXPECT_EQ(ads.secondsUntilDue(), 0.0) << "a countdown runs";
    Pass(ads, 5.0f);
    EXPECT_EQ(ads.secondsUntilDue(), Engine::kNeverDue) << "the reward is earned: the card waits for a tap";
    ASSERT_TRUE(tap(cardMiddle()));
    EXPECT_DOUBLE_EQ(ads.secondsUntilDue(), 3.0) << "the interstitial at 10 s; the rewarded one again at 15 s";
    Pass(ads, 3.0f);
    EXPECT_DOUBLE_EQ(ads.secondsUntilDue(), 5.0);
    Pass(ads, 5.0f);
    EXPECT_EQ(ads.secondsUntilDue(), Engine::kNeverDue) << "both ready: nothing changes until one is shown";
}

TEST_F(HouseAdverts, TimeThatDoesNotMoveForwardIsIgnored) {
    for (float bad : {-5.0f, 0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        ads.advance(bad);
        EXPECT_EQ(ads.now(), 0.0) << bad;
    }
    Pass(ads, 2.0f);
    ads.showRewarded();
    ads.advance(-100.0f);
    EXPECT_FLOAT_EQ(ads.view().secondsLeft, 5.0f) << "a clock stepping back must not lengthen or end a countdown";
}

TEST_F(HouseAdverts, ShowingWhenNotReadyShowsNothingAndSaysSoOnce) {
    Engine::LogCapture log;
    ads.showInterstitial();
    ads.showRewarded();
    EXPECT_FALSE(ads.isCardShown());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("no interstitial is ready"));
    EXPECT_TRUE(log.contains("no rewarded advert is ready"));

    // A second advert asked for while one shows is dropped, and the one showing stays.
    Pass(ads, 10.0f);
    ads.showRewarded();
    log.clear();
    ads.showInterstitial();
    EXPECT_EQ(ads.view().card, Card::REWARDED);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("already showing"));
    EXPECT_TRUE(heard.lines.empty());
}

TEST_F(HouseAdverts, TheInterstitialClosesOnlyOnceItsCountdownEnded) {
    Pass(ads, 10.0f);
    ads.showInterstitial();
    struct Moment {
        float advance;
        float secondsLeft;
        bool closeEnabled;
    };
    const Moment moments[] = {
        {0.0f, 3.0f, false}, {1.0f, 2.0f, false}, {1.75f, 0.25f, false}, {0.25f, 0.0f, true}, {5.0f, 0.0f, true}};
    for (const Moment& m : moments) {
        Pass(ads, m.advance);
        const auto v = ads.view();
        EXPECT_EQ(v.card, Card::INTERSTITIAL);
        EXPECT_FLOAT_EQ(v.countdown, 3.0f);
        EXPECT_FLOAT_EQ(v.secondsLeft, m.secondsLeft);
        EXPECT_EQ(v.closeEnabled, m.closeEnabled);
        EXPECT_FALSE(v.rewardEarned);
    }
}

TEST_F(HouseAdverts, TheInterstitialsCloseButtonIsRefusedUntilTheEnd) {
    Pass(ads, 10.0f);
    ads.showInterstitial();
    Pass(ads, 2.75f);
    EXPECT_TRUE(tap(close())) << "the card takes the tap even though it refuses it";
    EXPECT_TRUE(ads.handleBackKey()) << "the card takes the back key even though it refuses it";
    EXPECT_TRUE(ads.isCardShown());
    EXPECT_TRUE(heard.lines.empty());

    // A press held on the greyed button while the countdown ends does not close it either.
    ASSERT_TRUE(ads.handlePointer(close(), true));
    Pass(ads, 0.25f);
    ads.handlePointer(close(), false);
    EXPECT_TRUE(ads.isCardShown());

    // Once enabled: a press that slides off before its release does nothing; a tap elsewhere does nothing.
    ads.handlePointer(close(), true);
    ads.handlePointer(cardMiddle(), false);
    EXPECT_TRUE(tap(cardMiddle()));
    EXPECT_TRUE(ads.isCardShown());
    ASSERT_TRUE(tap(close()));
    EXPECT_FALSE(ads.isCardShown());
    EXPECT_EQ(heard.lines, std::vector<std::string>{"Interstitial House/Interstitial"});
}

TEST_F(HouseAdverts, TheRewardedCardSkipsBeforeItsEndAndCompletesAfterIt) {
    struct Case {
        const char* name;
        float watched;
        bool backKey;       // closed with the back key rather than the close button
        bool tapTheCard;    // closed by a tap in the middle of the card
        bool stillShown;    // after the close attempt
        const char* heard;  // nothing when empty
    };
    const Case cases[] = {
        {"closed at once", 0.0f, false, false, false, "Skipped House/Rewarded"},
        {"closed a moment before the end", 4.75f, false, false, false, "Skipped House/Rewarded"},
        {"back key before the end", 1.0f, true, false, false, "Skipped House/Rewarded"},
        {"tap on the card before the end does nothing", 1.0f, false, true, true, ""},
        {"close button at the end", 5.0f, false, false, false, "Completed House/Rewarded"},
        {"tap on the card once earned", 6.0f, false, true, false, "Completed House/Rewarded"},
        {"back key once earned", 9.0f, true, false, false, "Completed House/Rewarded"},
    };
    for (const Case& c : cases) {
        HouseAdvertService one(Quick());
        one.setScreen({540.0f, 960.0f}, 60.0f);
        heard.lines.clear();
        Pass(one, 2.0f);
        one.showRewarded();
        ASSERT_TRUE(one.isCardShown()) << c.name;
        EXPECT_TRUE(one.view().closeEnabled) << c.name;
        Pass(one, c.watched);
        EXPECT_EQ(one.view().rewardEarned, c.watched >= 5.0f) << c.name;
        const auto card = one.layout().card;
        const Engine::Vector2 where = c.tapTheCard
                                          ? Engine::Vector2{card.x + card.width * 0.5f, card.y + card.height * 0.5f}
                                          : one.layout().closeCentre;
        if (c.backKey) {
            EXPECT_TRUE(one.handleBackKey()) << c.name;
        } else {
            EXPECT_TRUE(one.handlePointer(where, true)) << c.name;
            EXPECT_TRUE(one.handlePointer(where, false)) << c.name;
        }
        EXPECT_EQ(one.isCardShown(), c.stillShown) << c.name;
        const std::vector<std::string> expected =
            *c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{};
        EXPECT_EQ(heard.lines, expected) << c.name;
    }
}

TEST_F(HouseAdverts, AHearerMayShowTheNextAdvertFromTheNotification) {
    // The card is down and its readiness set before anyone hears of the close.
    struct Chain {
        HouseAdvertService* ads;
        bool readyWhenHeard = true;
        bool shownWhenHeard = true;
        void Heard(std::string_view, std::string_view) {
            readyWhenHeard = ads->isInterstitialReady();
            shownWhenHeard = ads->isCardShown();
            ads->showRewarded();
        }
    } chain{&ads};
    AdvertService::InterstitialAdCompleted.add(&chain, &Chain::Heard);
    Pass(ads, 10.0f);
    ads.showInterstitial();
    Pass(ads, 3.0f);
    tap(close());
    AdvertService::InterstitialAdCompleted.remove(&chain, &Chain::Heard);
    EXPECT_FALSE(chain.readyWhenHeard);
    EXPECT_FALSE(chain.shownWhenHeard);
    EXPECT_EQ(ads.view().card, Card::REWARDED);
}

TEST_F(HouseAdverts, ACardTakesEveryPointerAndTheBannerNone) {
    ads.showBanner(BannerPosition::BOTTOM);
    const auto banner = ads.layout().banner;
    const Engine::Vector2 onBanner{banner.x + 10.0f, banner.y + banner.height * 0.5f};
    // Without a card the game gets everything, the banner strip included (a drag may end there).
    for (Engine::Vector2 p : {Engine::Vector2{270.0f, 480.0f}, onBanner, Engine::Vector2{-5.0f, 2000.0f}}) {
        EXPECT_FALSE(ads.handlePointer(p, true));
        EXPECT_FALSE(ads.handlePointer(p, false));
    }
    EXPECT_FALSE(ads.handleBackKey());

    Pass(ads, 2.0f);
    ads.showRewarded();
    // Over the card, beside it on the dimmed game, on the banner, off the screen: all taken.
    for (Engine::Vector2 p : {cardMiddle(), Engine::Vector2{5.0f, 5.0f}, onBanner, Engine::Vector2{-5.0f, 2000.0f}}) {
        EXPECT_TRUE(ads.handlePointer(p, true));
        EXPECT_TRUE(ads.handlePointer(p, false));
    }
    EXPECT_TRUE(ads.isCardShown()) << "a tap outside the close button does not skip";
    EXPECT_TRUE(heard.lines.empty());
}

TEST_F(HouseAdverts, TheBannerStandsWhereTheGameAsksAndIsNoPartOfTheCards) {
    EXPECT_FALSE(ads.view().bannerShown);
    ads.showBanner(BannerPosition::BOTTOM);
    ads.showBanner(BannerPosition::BOTTOM);
    auto v = ads.view();
    EXPECT_TRUE(v.bannerShown);
    auto b = ads.layout().banner;
    EXPECT_FLOAT_EQ(b.height, 0.8f * 60.0f);
    EXPECT_FLOAT_EQ(b.y + b.height, 960.0f);
    EXPECT_FLOAT_EQ(b.width, 540.0f);
    ads.showBanner(BannerPosition::TOP);
    b = ads.layout().banner;
    EXPECT_EQ(ads.view().bannerPosition, BannerPosition::TOP);
    EXPECT_FLOAT_EQ(b.y, 0.0f);
    // Cards come and go without touching the banner.
    Pass(ads, 2.0f);
    ads.showRewarded();
    tap(close());
    EXPECT_TRUE(ads.view().bannerShown);
    ads.hideBanner();
    EXPECT_FALSE(ads.view().bannerShown);
}

TEST_F(HouseAdverts, CardsFitEveryPortraitScreenWithTheCloseButtonOnThem) {
    struct Screen {
        float width, height, pixelsPerUnit;
    };
    // The widest and narrowest portrait scenes, a small window, and a screen smaller than the card.
    const Screen screens[] = {
        {720.0f, 960.0f, 60.0f}, {432.0f, 960.0f, 51.0f}, {270.0f, 480.0f, 30.0f}, {200.0f, 200.0f, 60.0f}};
    for (Card card : {Card::INTERSTITIAL, Card::REWARDED}) {
        for (const Screen& s : screens) {
            HouseAdvertService one(Quick());
            one.setScreen({s.width, s.height}, s.pixelsPerUnit);
            Pass(one, 10.0f);
            if (card == Card::INTERSTITIAL) one.showInterstitial();
            else one.showRewarded();
            const auto l = one.layout();
            const std::string what = std::to_string(static_cast<int>(card)) + " on " + std::to_string(s.width) + "x" +
                                     std::to_string(s.height);
            EXPECT_GT(l.card.width, 0.0f) << what;
            EXPECT_GT(l.card.height, 0.0f) << what;
            EXPECT_GE(l.card.x, 0.0f) << what;
            EXPECT_GE(l.card.y, 0.0f) << what;
            EXPECT_LE(l.card.x + l.card.width, s.width) << what;
            EXPECT_LE(l.card.y + l.card.height, s.height) << what;
            EXPECT_TRUE(l.card.contains(l.closeCentre)) << what;
        }
    }
}

}  // namespace
