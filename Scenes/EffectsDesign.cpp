// Design data of the lightning lines, the menu's layout and the outward services (store ids, texts).
#include "Scenes/EffectsDesign.h"

#include <cstdint>
#include <string_view>

#include "Platform/LinkOpener.h"
#include "Scenes/DesignReader.h"

namespace Scenes {

namespace {

// A store id goes into a link as it stands, so it may hold only what such ids are made of.
bool IsPlainId(const std::string& id) {
    // The loop below would accept an empty id, as it has no character to reject.
    if (id.empty()) return false;
    for (char c : id) {
        // The ranges are spelled out in ASCII, so the answer does not depend on the locale:
        // "com.pipfold.game" passes, while "a/b" fails at the slash.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// Width and flicker rate may be zero but not negative; an absent value keeps the default already
// in `l`.
void ReadLightning(DesignReader& r, LightningDesign& l) {
    r.color("lightning.color", l.color);
    r.atLeast("lightning.width", l.width, 0.0f);
    r.atLeast("lightning.flickerRate", l.flickerRate, 0.0f);
}

void ReadPayoff(DesignReader& r, PayoffDesign& p) {
    r.atLeast("payoff.growthPerDoubling", p.growthPerDoubling, 0.0f);
    // The lower limit of 1 keeps the growth cap from falling below a text's normal scale.
    r.atLeast("payoff.maxGrowth", p.maxGrowth, 1.0f);
    // Multipliers are whole numbers from 1 to 1048576 (1 << 20), here and for the flash.
    r.integer("payoff.shakeFromMultiplier", p.shakeFromMultiplier, 1, 1 << 20);
    r.atLeast("payoff.shakeAmplitude", p.shakeAmplitude, 0.0f);
    r.atLeast("payoff.shakeTime", p.shakeTime, 0.0f);
    r.integer("payoff.flashFromMultiplier", p.flashFromMultiplier, 1, 1 << 20);
    r.atLeast("payoff.flashAlpha", p.flashAlpha, 0.0f);
    r.atLeast("payoff.flashTime", p.flashTime, 0.0f);
}

void ReadAppInfo(DesignReader& r, AppInfoDesign& a) {
    r.texts("appInfo.descriptions", a.descriptions);
    r.text("appInfo.storeLinkAndroid", a.storeLinkAndroid);
    r.text("appInfo.appIdAndroid", a.appIdAndroid);
    r.text("appInfo.storeLinkIos", a.storeLinkIos);
    r.text("appInfo.appIdIos", a.appIdIos);
    r.text("appInfo.leaderboardId", a.leaderboardId);
    // These checks run on the final values, so a default that the document left standing is
    // checked too. Testing ok() first skips them once a read has failed; the first fault is the
    // one reported.
    if (r.ok() && !Platform::isSafeLink(a.storeLinkAndroid))
        r.fail("appInfo.storeLinkAndroid", "must be a web link (https://...) without spaces or quotes");
    if (r.ok() && !Platform::isSafeLink(a.storeLinkIos))
        r.fail("appInfo.storeLinkIos", "must be a web link (https://...) without spaces or quotes");
    // Ids follow the stricter rule of IsPlainId, which refuses the colon and slashes that a link
    // needs.
    if (r.ok() && !IsPlainId(a.appIdAndroid))
        r.fail("appInfo.appIdAndroid", "must hold only letters, digits, '.', '_' or '-'");
    if (r.ok() && !IsPlainId(a.appIdIos)) r.fail("appInfo.appIdIos", "must hold only letters, digits, '.', '_' or '-'");
    if (r.ok() && !IsPlainId(a.leaderboardId))
        r.fail("appInfo.leaderboardId", "must hold only letters, digits, '.', '_' or '-'");
}

// Positions may be given with two numbers, which leaves z as it was: a toast position of [0, -7]
// keeps the default z of -1.
void ReadMenu(DesignReader& r, MenuDesign& m) {
    r.vector3("menu.title", m.titlePosition);
    r.vector3("menu.bestScore", m.bestScorePosition);
    r.vector3("menu.playButton.position", m.playButtonPosition);
    r.vector2("menu.playButton.size", m.playButtonSize);
    r.vector3("menu.howToPlay.position", m.howToPlayPosition);
    r.vector2("menu.howToPlay.size", m.howToPlaySize);
    r.vector3("menu.quitButton", m.quitButtonPosition);
    r.vector3("menu.appButtons.position", m.appButtonsPosition);
    r.atLeast("menu.appButtons.spacing", m.appButtonSpacing, 0.0f);
    // Sizes and the switch speed must be at least 0.01, so none can be zero, whereas spacings and
    // offsets may be.
    r.atLeast("menu.appButtons.size", m.appButtonSize, 0.01f);
    r.vector3("menu.switches.position", m.switchesPosition);
    r.atLeast("menu.switches.spacing", m.switchSpacing, 0.0f);
    r.vector2("menu.switches.size", m.switchSize);
    r.atLeast("menu.switches.handleSize", m.switchHandleSize, 0.01f);
    r.atLeast("menu.switches.handleOffset", m.switchHandleOffset, 0.0f);
    r.atLeast("menu.switches.speed", m.switchSpeed, 0.01f);
    r.color("menu.switches.onColor", m.switchOnColor);
    r.color("menu.switches.offColor", m.switchOffColor);
    r.color("menu.switches.background", m.switchBackground);
    r.vector3("menu.toast.position", m.toastPosition);
    r.atLeast("menu.toast.time", m.toastTime, 0.0f);
    // The default caption is empty, which stands for no caption, so leaving the key out is a valid
    // choice.
    r.text("menu.leaderboard.caption", m.leaderboardCaption);
}

}  // namespace

bool EffectsDesign::fromJson(const nlohmann::json& document, EffectsDesign& out, std::string& error) {
    // Everything is read into a local design, so `out` stays untouched when a value is faulty.
    EffectsDesign d;
    // With this setting an absent key is no fault, so a document without any of these sections
    // yields the defaults.
    DesignReader r(document, DesignReader::Missing::KEEPS_THE_DEFAULT);
    ReadLightning(r, d.lightning);
    ReadPayoff(r, d.payoff);
    ReadAppInfo(r, d.appInfo);
    ReadMenu(r, d.menu);
    // One check after all sections is enough: once a fault is recorded the later reads change
    // nothing, so the order of the calls above decides which fault is named.
    if (!r.ok()) {
        error = r.error();
        return false;
    }
    out = std::move(d);
    return true;
}

}  // namespace Scenes
