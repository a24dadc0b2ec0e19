// The game's own "house" adverts: a banner strip, an interstitial card and a rewarded card with countdowns.
#pragma once

#include <string>

#include "Engine/Math.h"
#include "Platform/AdvertService.h"

namespace Platform {

/// Adverts for the game itself, drawn by the frontend from `view()` and `layout()`.
///
/// Time comes only from `advance`, so the same calls give the same adverts. An interstitial is first
/// ready `interstitialFirstDelay` seconds after the service starts and again `interstitialInterval`
/// seconds after the last one closed; the rewarded one likewise. Showing an advert puts its card up and
/// uses it up. While a card shows it takes every pointer (`handlePointer` returns true) and the back key.
///  - Interstitial: its close button works only once `interstitialCountdown` seconds have passed;
///    closing raises `InterstitialAdCompleted`.
///  - Rewarded: its close button works at any time. Closed before `rewardedCountdown` seconds it is a
///    skip (`RewardedAdSkipped`). Once the countdown ends the card says the reward is earned and stays
///    up until the player taps it (anywhere on the card or its close button), which raises
///    `RewardedAdCompleted`; so the reward is never granted behind the player's back.
/// Notifications carry the network "House" and the placement "Interstitial" or "Rewarded", and are
/// raised from `handlePointer` or `handleBackKey`, on the caller's (main) thread.
class HouseAdvertService final : public AdvertService {
public:
    /// The design values of the house adverts (times in seconds, sizes in world units).
    struct Settings {
        float interstitialFirstDelay = 60.0f;
        float interstitialInterval = 90.0f;
        float interstitialCountdown = 3.0f;
        float rewardedFirstDelay = 5.0f;
        float rewardedInterval = 30.0f;
        float rewardedCountdown = 5.0f;
        float bannerHeight = 0.8f;
        /// The interstitial's card keeps this margin to the edges of the screen.
        float interstitialMargin = 0.3f;
        /// The rewarded card's size (narrower screens get a card of their width less a margin).
        Engine::Vector2 rewardedSize{7.2f, 7.8f};
        float closeRadius = 0.42f;
        /// Distance of the close button's centre from the card's top and right edges.
        float closeInset = 0.75f;
        std::string bannerText = "Pipfold: play a round a day";
        std::string interstitialTitle = "Pipfold";
        std::string interstitialText = "Three alike fold into one better die";
        std::string rewardedTitle = "One more exchange";
        std::string rewardedText = "Watch to the end to earn it";
        std::string rewardedDoneText = "Reward earned! Tap to collect";
    };

    /// Which card is up.
    enum class Card { NONE, INTERSTITIAL, REWARDED };

    /// What the screen shows now.
    struct View {
        bool bannerShown = false;
        BannerPosition bannerPosition = BannerPosition::BOTTOM;
        Card card = Card::NONE;
        float countdown = 0.0f;    ///< the shown card's whole countdown
        float secondsLeft = 0.0f;  ///< of the shown card's countdown (0 once it ended)
        bool closeEnabled = false;
        /// The rewarded card's countdown ended: the reward is earned, a tap collects it.
        bool rewardEarned = false;
    };

    /// A rectangle in screen pixels, from its top-left corner (y down).
    struct Box {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        bool contains(Engine::Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    };

    /// Where the banner, the shown card and its close button stand on the screen given to `setScreen`.
    struct Layout {
        Box banner;
        Box card;  ///< empty when no card shows
        Engine::Vector2 closeCentre;
        float closeRadius = 0.0f;
        float pixelsPerUnit = 1.0f;
    };

    /// A service with the built-in settings; nothing ready before their first delays.
    HouseAdvertService();
    explicit HouseAdvertService(Settings settings);

    void showBanner(BannerPosition position) override;
    void hideBanner() override;
    bool isInterstitialReady() const override;
    void showInterstitial() override;
    bool isRewardedReady() const override;
    void showRewarded() override;

    /// Moves the service's time on by `seconds` (a frame's step; negative or not finite: ignored).
    void advance(float seconds);

    /// The screen the cards are laid out on: its size in pixels and the pixels of one world unit.
    void setScreen(Engine::Vector2 size, float pixelsPerUnit);
    /// A press (`down`) or a release at `position` (screen pixels, y down). True when a card shows (it
    /// takes every pointer, so the game must not see this one); a release on the close button where the
    /// press began closes the card if it may be closed.
    bool handlePointer(Engine::Vector2 position, bool down);
    /// The back key: true when a card shows (the game must not see it); acts as the close button.
    bool handleBackKey();

    /// Whether a card is up (the game gets no input meanwhile).
    bool isCardShown() const { return _card != Card::NONE; }
    /// What the screen shows now (for the renderer and the tests).
    View view() const;
    /// Where the banner and the shown card stand on the screen given to `setScreen`.
    Layout layout() const;
    /// The settings the service was made with (the renderer reads the texts from them).
    const Settings& settings() const { return _settings; }
    /// Seconds of the service's time from now until its view or an advert's readiness changes by time
    /// alone: 0 while a card's countdown runs (its ring empties with every frame), else until the next
    /// advert gets ready; Engine::kNeverDue when nothing will change before the player acts.
    double secondsUntilDue() const;
    /// Seconds advanced since the service started.
    double now() const { return _now; }

private:
    void restart();
    float countdownOf(Card card) const;
    void close();
    bool onCloseButton(Engine::Vector2 position) const;

    Settings _settings;
    double _now = 0.0;
    double _interstitialReadyAt = 0.0;
    double _rewardedReadyAt = 0.0;
    bool _bannerShown = false;
    BannerPosition _bannerPosition = BannerPosition::BOTTOM;
    Card _card = Card::NONE;
    double _cardShownAt = 0.0;
    bool _pressed = false;  // a press began on the card while it could be closed from there
    Engine::Vector2 _screen{540.0f, 960.0f};
    float _pixelsPerUnit = 60.0f;
};

}  // namespace Platform
