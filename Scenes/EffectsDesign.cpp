// Design data of the lightning lines, the menu's layout and the outward services (store ids, texts).
#include "Scenes/EffectsDesign.h"

#include <cstdint>
#include <string_view>

#include "Platform/LinkOpener.h"

namespace Scenes {

namespace {

// Reads optional values by dotted path and keeps the first fault.
class OptionalReader {
public:
    explicit OptionalReader(const Json& document) : _document(document) {}

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

    void number(std::string_view path, float& out, float min) {
        const Json* v = find(path);
        if (v == nullptr) return;
        if (!v->isNumber()) return fail(path, "must be a number");
        if (!(v->asNumber() >= min)) return fail(path, "must be at least " + std::to_string(min));
        out = static_cast<float>(v->asNumber());
    }

    void text(std::string_view path, std::string& out) {
        const Json* v = find(path);
        if (v == nullptr) return;
        if (!v->isString()) return fail(path, "must be a string");
        out = v->asString();
    }

    void texts(std::string_view path, std::vector<std::string>& out) {
        const Json* v = find(path);
        if (v == nullptr) return;
        if (!v->isArray() || v->items().empty()) return fail(path, "must be a non-empty array of strings");
        std::vector<std::string> read;
        for (const Json& item : v->items()) {
            if (!item.isString()) return fail(path, "must hold strings only");
            read.push_back(item.asString());
        }
        out = std::move(read);
    }

    void vector3(std::string_view path, Engine::Vector3& out) {
        float xyz[3] = {0, 0, out.z};
        if (components(path, xyz, 2, 3)) out = {xyz[0], xyz[1], xyz[2]};
    }

    void vector2(std::string_view path, Engine::Vector2& out) {
        float xy[2] = {0, 0};
        if (components(path, xy, 2, 2)) out = {xy[0], xy[1]};
    }

    void color(std::string_view path, Engine::Color& out) {
        const Json* v = find(path);
        if (v == nullptr) return;
        std::uint32_t rgb = 0;
        const bool shaped = v->isString() && v->asString().size() == 7 && v->asString()[0] == '#';
        if (shaped) {
            for (char c : v->asString().substr(1)) {
                rgb <<= 4;
                if (c >= '0' && c <= '9') rgb |= std::uint32_t(c - '0');
                else if (c >= 'a' && c <= 'f') rgb |= std::uint32_t(c - 'a' + 10);
                else if (c >= 'A' && c <= 'F') rgb |= std::uint32_t(c - 'A' + 10);
                else return fail(path, "must be a colour \"#RRGGBB\"");
            }
        }
        if (!shaped) return fail(path, "must be a colour \"#RRGGBB\"");
        out = Engine::Color::fromHex(rgb);
    }

    void fail(std::string_view path, const std::string& what) {
        if (_error.empty()) _error = "design data: \"" + std::string(path) + "\" " + what;
    }

private:
    const Json* find(std::string_view path) const { return ok() ? _document.findPath(path) : nullptr; }

    bool components(std::string_view path, float* out, size_t min, size_t max) {
        const Json* v = find(path);
        if (v == nullptr) return false;
        if (!v->isArray() || v->items().size() < min || v->items().size() > max) {
            fail(path, max == 2 ? "must be an array of 2 numbers" : "must be an array of 2 or 3 numbers");
            return false;
        }
        for (size_t i = 0; i < v->items().size(); ++i) {
            if (!v->items()[i].isNumber()) {
                fail(path, "must hold numbers only");
                return false;
            }
            out[i] = static_cast<float>(v->items()[i].asNumber());
        }
        return true;
    }

    const Json& _document;
    std::string _error;
};

// A store id goes into a link as it stands, so it may hold only what such ids are made of.
bool IsPlainId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

bool EffectsDesign::fromJson(const Json& document, EffectsDesign& out, std::string& error) {
    EffectsDesign d;
    OptionalReader r(document);

    r.color("lightning.color", d.lightning.color);
    r.number("lightning.width", d.lightning.width, 0.0f);
    r.number("lightning.flickerRate", d.lightning.flickerRate, 0.0f);

    AppInfoDesign& a = d.appInfo;
    r.texts("appInfo.descriptions", a.descriptions);
    r.text("appInfo.storeLinkAndroid", a.storeLinkAndroid);
    r.text("appInfo.appIdAndroid", a.appIdAndroid);
    r.text("appInfo.storeLinkIos", a.storeLinkIos);
    r.text("appInfo.appIdIos", a.appIdIos);
    r.text("appInfo.leaderboardId", a.leaderboardId);
    if (r.ok() && !Platform::isSafeLink(a.storeLinkAndroid))
        r.fail("appInfo.storeLinkAndroid", "must be a web link (https://...) without spaces or quotes");
    if (r.ok() && !Platform::isSafeLink(a.storeLinkIos))
        r.fail("appInfo.storeLinkIos", "must be a web link (https://...) without spaces or quotes");
    if (r.ok() && !IsPlainId(a.appIdAndroid)) r.fail("appInfo.appIdAndroid", "must hold only letters, digits, '.', '_' or '-'");
    if (r.ok() && !IsPlainId(a.appIdIos)) r.fail("appInfo.appIdIos", "must hold only letters, digits, '.', '_' or '-'");
    if (r.ok() && !IsPlainId(a.leaderboardId)) r.fail("appInfo.leaderboardId", "must hold only letters, digits, '.', '_' or '-'");

    MenuDesign& m = d.menu;
    r.vector3("menu.title", m.titlePosition);
    r.vector3("menu.bestScore", m.bestScorePosition);
    r.vector3("menu.playButton.position", m.playButtonPosition);
    r.vector2("menu.playButton.size", m.playButtonSize);
    r.vector3("menu.appButtons.position", m.appButtonsPosition);
    r.number("menu.appButtons.spacing", m.appButtonSpacing, 0.0f);
    r.number("menu.appButtons.size", m.appButtonSize, 0.01f);
    r.vector3("menu.switches.position", m.switchesPosition);
    r.number("menu.switches.spacing", m.switchSpacing, 0.0f);
    r.vector2("menu.switches.size", m.switchSize);
    r.number("menu.switches.handleSize", m.switchHandleSize, 0.01f);
    r.number("menu.switches.handleOffset", m.switchHandleOffset, 0.0f);
    r.number("menu.switches.speed", m.switchSpeed, 0.01f);
    r.color("menu.switches.onColor", m.switchOnColor);
    r.color("menu.switches.offColor", m.switchOffColor);
    r.color("menu.switches.background", m.switchBackground);
    r.vector3("menu.toast.position", m.toastPosition);
    r.number("menu.toast.time", m.toastTime, 0.0f);

    if (!r.ok()) {
        error = r.error();
        return false;
    }
    out = std::move(d);
    return true;
}

}  // namespace Scenes
