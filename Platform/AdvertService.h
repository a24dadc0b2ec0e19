// The advert service the game calls: a banner, an interstitial and a rewarded advert with readiness.
#pragma once

#include <string_view>

#include "Events/EventChannel.h"

namespace Platform {

/// Where the banner strip stands on the screen.
enum class BannerPosition { BOTTOM, TOP };

/// Shows adverts and tells when a shown one has finished.
///
/// An advert is shown only while it is ready; showing one uses it up, so it is not ready again until
/// the provider has another (a real provider loads one in the background, the scripted one is told).
/// Completion and skip arrive later through the static notifications below, on the main thread,
/// with the provider's network and placement names (the game ignores both). All calls come from the
/// engine's main thread.
class AdvertService {
public:
    virtual ~AdvertService() = default;

    /// Shows the banner strip at `position` (again: nothing changes).
    virtual void showBanner(BannerPosition position) = 0;
    /// Hides the banner strip.
    virtual void hideBanner() = 0;

    /// True when an interstitial advert can be shown now.
    virtual bool isInterstitialReady() const = 0;
    /// Shows the interstitial if one is ready; `InterstitialAdCompleted` follows when it closes.
    virtual void showInterstitial() = 0;

    /// True when a rewarded advert can be shown now.
    virtual bool isRewardedReady() const = 0;
    /// Shows the rewarded advert if one is ready; `RewardedAdCompleted` or `RewardedAdSkipped` follows.
    virtual void showRewarded() = 0;

    /// An interstitial was watched to its end and closed (network, placement).
    static inline Events::EventChannel<std::string_view, std::string_view> InterstitialAdCompleted{
        "AdvertService.InterstitialAdCompleted"};
    /// A rewarded advert was watched to its end: the reward is earned (network, placement).
    static inline Events::EventChannel<std::string_view, std::string_view> RewardedAdCompleted{
        "AdvertService.RewardedAdCompleted"};
    /// A rewarded advert was closed before its end: no reward (network, placement).
    static inline Events::EventChannel<std::string_view, std::string_view> RewardedAdSkipped{
        "AdvertService.RewardedAdSkipped"};
};

}  // namespace Platform
