// Design data of the house adverts, read from the "adverts" section.
#include "Scenes/AdvertsDesign.h"

#include "Scenes/DesignReader.h"

namespace Scenes {

// Fills a fresh set of house advert settings from the document, key by key, and hands it over only
// when no read found a fault. The reader keeps the first fault and turns later reads into no-ops,
// so the reads can follow one another without checks between them. On a fault the caller's `out`
// is left untouched and `error` takes the reader's reason.
bool AdvertsDesign::fromJson(const nlohmann::json& document, AdvertsDesign& out, std::string& error) {
    AdvertsDesign d;
    Platform::HouseAdvertService::Settings& s = d.house;
    DesignReader r(document, DesignReader::Missing::KEEPS_THE_DEFAULT);

    r.atLeast("adverts.interstitial.firstDelay", s.interstitialFirstDelay, 0.0f);
    r.atLeast("adverts.interstitial.interval", s.interstitialInterval, 0.0f);
    r.atLeast("adverts.interstitial.countdown", s.interstitialCountdown, 0.0f);
    r.atLeast("adverts.interstitial.margin", s.interstitialMargin, 0.0f);
    r.text("adverts.interstitial.title", s.interstitialTitle);
    r.text("adverts.interstitial.text", s.interstitialText);
    r.atLeast("adverts.rewarded.firstDelay", s.rewardedFirstDelay, 0.0f);
    r.atLeast("adverts.rewarded.interval", s.rewardedInterval, 0.0f);
    r.atLeast("adverts.rewarded.countdown", s.rewardedCountdown, 0.0f);
    r.vector2("adverts.rewarded.size", s.rewardedSize);
    r.text("adverts.rewarded.title", s.rewardedTitle);
    r.text("adverts.rewarded.text", s.rewardedText);
    r.text("adverts.rewarded.doneText", s.rewardedDoneText);
    r.positive("adverts.banner.height", s.bannerHeight);
    r.text("adverts.banner.text", s.bannerText);
    r.positive("adverts.close.radius", s.closeRadius);
    r.atLeast("adverts.close.inset", s.closeInset, 0.0f);
    // The reader checks only that the size is two numbers, so their range is tested here: [120, 0]
    // is read without fault and refused at this point.
    if (r.ok() && (s.rewardedSize.x <= 0.0f || s.rewardedSize.y <= 0.0f))
        r.fail("adverts.rewarded.size", "must be two numbers above 0");

    if (!r.ok()) {
        error = r.error();
        return false;
    }
    out = std::move(d);
    return true;
}

}  // namespace Scenes
