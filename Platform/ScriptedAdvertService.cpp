// An advert service driven by a script.
#include "Platform/ScriptedAdvertService.h"

namespace Platform {

namespace {
// Full-screen adverts share one slot, `_showing`. A show call that finds its advert ready and the
// slot free uses up the readiness and takes the slot; the matching complete or skip call frees it
// and raises the notification. Refused show calls leave the counts alone, and the banner is
// tracked apart from the slot.
constexpr std::string_view kNetwork = "Scripted";
}

void ScriptedAdvertService::showBanner(BannerPosition position) {
    _bannerShown = true;
    _bannerPosition = position;
}

void ScriptedAdvertService::hideBanner() { _bannerShown = false; }

void ScriptedAdvertService::showInterstitial() {
    // One full-screen advert at a time, as on a phone: a second request while one shows is dropped.
    if (!_interstitialReady || _showing != Showing::NONE) return;
    _interstitialReady = false;
    _showing = Showing::INTERSTITIAL;
    ++_interstitialShows;
}

void ScriptedAdvertService::showRewarded() {
    if (!_rewardedReady || _showing != Showing::NONE) return;
    _rewardedReady = false;
    _showing = Showing::REWARDED;
    ++_rewardedShows;
}

bool ScriptedAdvertService::completeInterstitial() {
    if (_showing != Showing::INTERSTITIAL) return false;
    // Freed before the raise, so a handler run by it already sees NONE and can show the next
    // advert if that one is ready.
    _showing = Showing::NONE;
    InterstitialAdCompleted.raise(kNetwork, "Interstitial");
    return true;
}

bool ScriptedAdvertService::completeRewarded() {
    if (_showing != Showing::REWARDED) return false;
    _showing = Showing::NONE;
    RewardedAdCompleted.raise(kNetwork, "Rewarded");
    return true;
}

bool ScriptedAdvertService::skipRewarded() {
    if (_showing != Showing::REWARDED) return false;
    _showing = Showing::NONE;
    RewardedAdSkipped.raise(kNetwork, "Rewarded");
    return true;
}

void ScriptedAdvertService::reset() { *this = ScriptedAdvertService(); }

}  // namespace Platform
