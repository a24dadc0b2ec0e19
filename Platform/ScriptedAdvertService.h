// An advert service driven by a script: tests and the simulator say when adverts are ready and end.
#pragma once

#include "Platform/AdvertService.h"

namespace Platform {

/// Adverts whose readiness and ending are set from outside; nothing is ever shown on a screen.
///
/// Both adverts start not ready. A shown advert stays "showing" until the script completes (or, for
/// the rewarded one, skips) it; that raises the matching notification with the network "Scripted".
class ScriptedAdvertService final : public AdvertService {
public:
    /// Which full-screen advert is being shown.
    enum class Showing { NONE, INTERSTITIAL, REWARDED };

    void showBanner(BannerPosition position) override;
    void hideBanner() override;
    bool isInterstitialReady() const override { return _interstitialReady; }
    void showInterstitial() override;
    bool isRewardedReady() const override { return _rewardedReady; }
    void showRewarded() override;

    /// Makes an interstitial ready (true) or takes it away (false).
    void setInterstitialReady(bool ready) { _interstitialReady = ready; }
    /// Makes a rewarded advert ready (true) or takes it away (false).
    void setRewardedReady(bool ready) { _rewardedReady = ready; }

    /// Ends the shown interstitial and raises `InterstitialAdCompleted`; false when none is shown.
    bool completeInterstitial();
    /// Ends the shown rewarded advert and raises `RewardedAdCompleted`; false when none is shown.
    bool completeRewarded();
    /// Closes the shown rewarded advert early and raises `RewardedAdSkipped`; false when none is shown.
    bool skipRewarded();

    bool isBannerShown() const { return _bannerShown; }
    BannerPosition bannerPosition() const { return _bannerPosition; }
    Showing showing() const { return _showing; }
    int interstitialShowCount() const { return _interstitialShows; }
    int rewardedShowCount() const { return _rewardedShows; }

    /// Back to the state of a new service (nothing ready, nothing shown, counts 0).
    void reset();

private:
    bool _bannerShown = false;
    BannerPosition _bannerPosition = BannerPosition::BOTTOM;
    bool _interstitialReady = false;
    bool _rewardedReady = false;
    Showing _showing = Showing::NONE;
    int _interstitialShows = 0;
    int _rewardedShows = 0;
};

}  // namespace Platform
