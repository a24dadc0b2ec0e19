// The game's own "house" adverts: readiness, the cards' countdowns, their layout and their close buttons.
#include "Platform/HouseAdvertService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Log.h"
#include "Engine/Time.h"

namespace Platform {

namespace {

// Runs one advert card at a time against a clock that moves only through `advance`. A show call
// puts a card up if its kind is ready, and a pointer release or the back key takes it down through
// `close`, which sets when that kind is ready again and then raises the matching event. Countdown,
// closing permission and reward are not stored but worked out in `view` from the clock and the
// time the card went up, and presses are tested against the same `layout` that callers get. The
// banner is independent of the cards.
constexpr std::string_view kNetwork = "House";
constexpr std::string_view kInterstitialPlacement = "Interstitial";
constexpr std::string_view kRewardedPlacement = "Rewarded";

// A fingertip is wider than the drawn button: the button takes presses a little beyond its edge.
constexpr float kCloseReach = 1.35f;

}  // namespace

HouseAdvertService::HouseAdvertService() : HouseAdvertService(Settings{}) {}

HouseAdvertService::HouseAdvertService(Settings settings) : _settings(std::move(settings)) { restart(); }

void HouseAdvertService::restart() {
    _now = 0.0;
    // A negative delay counts as none, so the advert is ready at once.
    _interstitialReadyAt = std::max(0.0f, _settings.interstitialFirstDelay);
    _rewardedReadyAt = std::max(0.0f, _settings.rewardedFirstDelay);
}

void HouseAdvertService::showBanner(BannerPosition position) {
    _bannerShown = true;
    _bannerPosition = position;
}

void HouseAdvertService::hideBanner() { _bannerShown = false; }

// A card of either kind blocks both kinds, so one never replaces another that is still up.
bool HouseAdvertService::isInterstitialReady() const { return _card == Card::NONE && _now >= _interstitialReadyAt; }

bool HouseAdvertService::isRewardedReady() const { return _card == Card::NONE && _now >= _rewardedReadyAt; }

void HouseAdvertService::showInterstitial() {
    if (!isInterstitialReady()) {
        Engine::Log::info(isCardShown() ? "Adverts: an advert is already showing; the interstitial is not shown"
                                        : "Adverts: no interstitial is ready yet; nothing is shown");
        return;
    }
    _card = Card::INTERSTITIAL;
    _cardShownAt = _now;
    // Closing needs a press made while the card is up, so lifting the finger that was already down
    // when it appeared does not close it.
    _pressed = false;
}

void HouseAdvertService::showRewarded() {
    if (!isRewardedReady()) {
        Engine::Log::info(isCardShown() ? "Adverts: an advert is already showing; the rewarded advert is not shown"
                                        : "Adverts: no rewarded advert is ready yet; nothing is shown");
        return;
    }
    _card = Card::REWARDED;
    _cardShownAt = _now;
    _pressed = false;
}

void HouseAdvertService::advance(float seconds) {
    // Rejects NaN and infinity as well as negative steps: the clock never runs backwards, and one
    // bad frame time cannot spoil each later comparison.
    if (!std::isfinite(seconds) || seconds <= 0.0f) return;
    _now += seconds;
}

double HouseAdvertService::secondsUntilDue() const {
    // During the countdown the seconds left change all the time, so work is due at once; after it
    // the card waits for input and time alone changes nothing.
    if (_card != Card::NONE) return _now - _cardShownAt < countdownOf(_card) ? 0.0 : Engine::kNeverDue;
    double due = Engine::kNeverDue;
    // Only moments still ahead count: at 40 with ready times 30 and 90 the answer is 50, and with
    // both passed it is `kNeverDue`.
    for (const double readyAt : {_interstitialReadyAt, _rewardedReadyAt})
        if (readyAt > _now) due = std::min(due, readyAt - _now);
    return due;
}

float HouseAdvertService::countdownOf(Card card) const {
    switch (card) {
        case Card::INTERSTITIAL: return std::max(0.0f, _settings.interstitialCountdown);
        case Card::REWARDED: return std::max(0.0f, _settings.rewardedCountdown);
        case Card::NONE: break;
    }
    return 0.0f;
}

HouseAdvertService::View HouseAdvertService::view() const {
    View v;
    v.bannerShown = _bannerShown;
    v.bannerPosition = _bannerPosition;
    v.card = _card;
    if (_card == Card::NONE) return v;
    v.countdown = countdownOf(_card);
    const double elapsed = _now - _cardShownAt;
    // A countdown of 5 with 3.2 elapsed leaves 1.8; after 7 it stays at 0 instead of going
    // negative.
    v.secondsLeft = static_cast<float>(std::max(0.0, static_cast<double>(v.countdown) - elapsed));
    const bool ended = elapsed >= static_cast<double>(v.countdown);
    // A rewarded card can be closed early at the cost of its reward, while an interstitial holds
    // the player until its countdown ends.
    v.closeEnabled = _card == Card::REWARDED || ended;
    v.rewardEarned = _card == Card::REWARDED && ended;
    return v;
}

void HouseAdvertService::setScreen(Engine::Vector2 size, float pixelsPerUnit) {
    // Size and scale are checked separately, so an unusable value leaves the previous one in place
    // without blocking the other.
    if (size.x > 0.0f && size.y > 0.0f) _screen = size;
    if (pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit)) _pixelsPerUnit = pixelsPerUnit;
}

HouseAdvertService::Layout HouseAdvertService::layout() const {
    Layout l;
    const float u = _pixelsPerUnit;
    l.pixelsPerUnit = u;
    const float bannerHeight = std::min(_settings.bannerHeight * u, _screen.y);
    // Vertical positions grow downwards: a banner 100 high at the bottom of a screen 800 high
    // starts at 700.
    l.banner = {0.0f, _bannerPosition == BannerPosition::TOP ? 0.0f : _screen.y - bannerHeight, _screen.x,
                bannerHeight};
    if (_card == Card::NONE) return l;

    if (_card == Card::INTERSTITIAL) {
        // Capping the margin at a quarter of the shorter side leaves the card at least half of
        // that side. On a 400 by 800 screen a large margin becomes 100 and the card 200 by 600.
        const float m = std::min(_settings.interstitialMargin * u, std::min(_screen.x, _screen.y) * 0.25f);
        l.card = {m, m, _screen.x - 2.0f * m, _screen.y - 2.0f * m};
    } else {
        // At least half a unit of the game shows at each side, so the card reads as lying over it.
        const float width = std::min(_settings.rewardedSize.x * u, _screen.x - u);
        const float height = std::min(_settings.rewardedSize.y * u, _screen.y - u);
        l.card = {(_screen.x - width) * 0.5f, (_screen.y - height) * 0.5f, width, height};
    }
    l.closeRadius = _settings.closeRadius * u;
    const float inset = _settings.closeInset * u;
    // Measured inwards from the card's top right corner.
    l.closeCentre = {l.card.x + l.card.width - inset, l.card.y + inset};
    return l;
}

bool HouseAdvertService::onCloseButton(Engine::Vector2 position) const {
    const Layout l = layout();
    const Engine::Vector2 d = position - l.closeCentre;
    const float reach = l.closeRadius * kCloseReach;
    // Compares squares, which spares a square root. A radius of 20 gives a reach of 27, so a point
    // 16 across and 20 down is a hit: 656 against 729.
    return d.x * d.x + d.y * d.y <= reach * reach;
}

bool HouseAdvertService::handlePointer(Engine::Vector2 position, bool down) {
    // While a card is up the pointer is reported as handled, even where it does nothing.
    if (_card == Card::NONE) return false;
    const View v = view();
    // Where a release would close the card: its close button, or (once the reward is earned) anywhere on it.
    const bool closes =
        v.closeEnabled && (onCloseButton(position) || (v.rewardEarned && layout().card.contains(position)));
    if (down) {
        // Judged at the moment of the press: one on the card's body before the reward is earned
        // does not close it, even if the reward has been earned by the release.
        _pressed = closes;
        return true;
    }
    const bool pressed = _pressed;
    _pressed = false;
    if (pressed && closes) close();
    return true;
}

bool HouseAdvertService::handleBackKey() {
    if (_card == Card::NONE) return false;
    // Obeys the same permission as the button; a refused key still counts as handled.
    if (view().closeEnabled) close();
    return true;
}

void HouseAdvertService::close() {
    const Card card = _card;
    // Must be read before the card is cleared, since `view` reports no reward once there is no
    // card.
    const bool earned = view().rewardEarned;
    _card = Card::NONE;
    _pressed = false;
    // The card is down before anyone hears of it, so a hearer may show the next advert at once.
    if (card == Card::INTERSTITIAL) {
        // The wait runs from the closing, not the showing: closed at 100 with an interval of 60,
        // the next is ready at 160.
        _interstitialReadyAt = _now + std::max(0.0f, _settings.interstitialInterval);
        InterstitialAdCompleted.raise(kNetwork, kInterstitialPlacement);
    } else if (card == Card::REWARDED) {
        _rewardedReadyAt = _now + std::max(0.0f, _settings.rewardedInterval);
        if (earned) RewardedAdCompleted.raise(kNetwork, kRewardedPlacement);
        else RewardedAdSkipped.raise(kNetwork, kRewardedPlacement);
    }
}

}  // namespace Platform
