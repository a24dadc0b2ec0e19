// The house adverts in a frontend's window: their clock, their cards' hold on the pointer and their picture.
#include "Session/AdvertOverlay.h"

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/SceneManager.h"
#include "Render/SceneView.h"
#include "Scenes/SceneIndex.h"
#include "Session/PointerRouter.h"

namespace Session {

// Leaves behind what the other methods work from: the service's time and layout, and
// `_onGameScreen`, which `picture` reads. A scene change therefore reaches the banner with the
// next step.
void AdvertOverlay::step(float seconds, Engine::Application& app, Render::PixelRect scene, PointerRouter& router) {
    // Time moves first, so that a card which comes up in this very step is seen by the check
    // below.
    _service.advance(seconds);
    _service.setScreen({static_cast<float>(scene.width), static_cast<float>(scene.height)},
                       Render::Projection::of(app.camera(), scene).pixelsPerUnit);
    _onGameScreen = app.scenes().activeSceneIndex() == Scenes::GameSceneIndex;
    const bool shown = _service.isCardShown();
    // Only the change from hidden to shown cancels; while the card stays up, later steps leave the
    // router alone.
    if (shown && !_cardWasShown) router.cancelAll();
    _cardWasShown = shown;
}

Render::AdvertPicture AdvertOverlay::picture() const {
    using Card = Platform::HouseAdvertService::Card;
    const Platform::HouseAdvertService::View view = _service.view();
    const Platform::HouseAdvertService::Layout layout = _service.layout();
    const Platform::HouseAdvertService::Settings& settings = _service.settings();
    // The renderer has a box type of its own, so the service's is copied over field by field.
    auto box = [](const Platform::HouseAdvertService::Box& b) {
        return Render::AdvertPicture::Box{b.x, b.y, b.width, b.height};
    };

    Render::AdvertPicture p;
    // `bannerShown` alone is not enough: the service does not know which scene is active, so the
    // screen is checked here.
    p.banner = view.bannerShown && _onGameScreen;
    p.bannerBox = box(layout.banner);
    p.bannerText = settings.bannerText;
    p.unit = layout.pixelsPerUnit;
    // Whatever is neither an interstitial nor a rewarded card becomes `NONE`.
    p.card = view.card == Card::INTERSTITIAL ? Render::AdvertPicture::Card::INTERSTITIAL
             : view.card == Card::REWARDED   ? Render::AdvertPicture::Card::REWARDED
                                             : Render::AdvertPicture::Card::NONE;
    // The banner's fields and the unit are already filled by now; without a card, the card's
    // fields keep their defaults.
    if (view.card == Card::NONE) return p;
    p.cardBox = box(layout.card);
    p.closeCentre = layout.closeCentre;
    p.closeRadius = layout.closeRadius;
    p.countdown = view.countdown;
    p.secondsLeft = view.secondsLeft;
    p.closeEnabled = view.closeEnabled;
    p.rewardEarned = view.rewardEarned;
    if (view.card == Card::INTERSTITIAL) {
        p.title = settings.interstitialTitle;
        p.text = settings.interstitialText;
    } else {
        p.title = settings.rewardedTitle;
        // The text changes while the card is still up, as soon as the service reports the reward
        // as earned.
        p.text = view.rewardEarned ? settings.rewardedDoneText : settings.rewardedText;
    }
    return p;
}

}  // namespace Session
