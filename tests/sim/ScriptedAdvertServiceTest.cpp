// The scripted advert service: adverts show only when ready, are used up by showing, and end (with
// their notification) only when the script says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Events/Subscriptions.h"
#include "Platform/ScriptedAdvertService.h"

namespace {

using Platform::AdvertService;
using Platform::ScriptedAdvertService;

// Each of the three end notifications appends its own word to `heard`, so a test can check the
// order in which adverts ended and that none was announced twice. The tests pair this with the
// return values of the complete and skip calls.
class ScriptedAdvertServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        listening.add(AdvertService::InterstitialAdCompleted, this,
                      [this](std::string_view, std::string_view) { heard.push_back("interstitial"); });
        listening.add(AdvertService::RewardedAdCompleted, this,
                      [this](std::string_view, std::string_view) { heard.push_back("rewarded"); });
        listening.add(AdvertService::RewardedAdSkipped, this,
                      [this](std::string_view, std::string_view) { heard.push_back("skipped"); });
    }
    // The callbacks capture `this` and write to `heard`, so they are dropped while the fixture is
    // still whole.
    void TearDown() override { listening.clear(); }

    ScriptedAdvertService ads;
    std::vector<std::string> heard;
    Events::Subscriptions listening;
};

// A show without readiness is ignored, not queued: the ending calls that follow find nothing to
// end, return false and notify nobody.
TEST_F(ScriptedAdvertServiceTest, NothingShowsUntilReady) {
    ads.showInterstitial();
    ads.showRewarded();
    EXPECT_EQ(ads.showing(), ScriptedAdvertService::Showing::NONE);
    EXPECT_FALSE(ads.completeInterstitial());
    EXPECT_FALSE(ads.completeRewarded());
    EXPECT_FALSE(ads.skipRewarded());
    EXPECT_TRUE(heard.empty());
}

TEST_F(ScriptedAdvertServiceTest, AShownAdvertIsUsedUpAndEndsWhenTold) {
    ads.setInterstitialReady(true);
    ads.showInterstitial();
    EXPECT_EQ(ads.showing(), ScriptedAdvertService::Showing::INTERSTITIAL);
    EXPECT_FALSE(ads.isInterstitialReady());
    EXPECT_TRUE(heard.empty());
    // A second full-screen advert cannot start over the first.
    ads.setRewardedReady(true);
    // The rewarded advert is ready here, so only the interstitial still on screen can be holding
    // it back.
    ads.showRewarded();
    EXPECT_EQ(ads.showing(), ScriptedAdvertService::Showing::INTERSTITIAL);
    EXPECT_FALSE(ads.completeRewarded());
    EXPECT_TRUE(ads.completeInterstitial());
    // The first completion cleared the screen, so a repeat returns false and adds no second
    // "interstitial" to `heard`.
    EXPECT_FALSE(ads.completeInterstitial());
    // Readiness was set once and the refused show did not use it up, so this one succeeds. The
    // refused show is not counted either: two calls to showRewarded, a count of 1.
    ads.showRewarded();
    EXPECT_TRUE(ads.skipRewarded());
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitial", "skipped"}));
    EXPECT_EQ(ads.interstitialShowCount(), 1);
    EXPECT_EQ(ads.rewardedShowCount(), 1);
}

// A banner, unlike the full-screen adverts, shows without being made ready first.
TEST_F(ScriptedAdvertServiceTest, BannerShowsAndHides) {
    EXPECT_FALSE(ads.isBannerShown());
    ads.showBanner(Platform::BannerPosition::BOTTOM);
    EXPECT_TRUE(ads.isBannerShown());
    EXPECT_EQ(ads.bannerPosition(), Platform::BannerPosition::BOTTOM);
    ads.hideBanner();
    EXPECT_FALSE(ads.isBannerShown());
}

}  // namespace
