// The design data of the scenes, read from the JSON design files.
#include "Scenes/GameDesign.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace Scenes {

namespace {

// Reads values by dotted path and remembers the first fault, so that a whole section reads in a
// straight line and reports one clear reason.
class DesignReader {
public:
    explicit DesignReader(const Json& document) : _document(document) {}

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

    void number(std::string_view path, float& out, bool required = true) {
        const Json* v = lookup(path, required);
        if (v == nullptr) return;
        if (!v->isNumber()) return fail(path, "must be a number");
        out = static_cast<float>(v->asNumber());
    }

    void positive(std::string_view path, float& out, bool required = true) {
        number(path, out, required);
        if (ok() && !(out > 0.0f)) fail(path, "must be greater than 0");
    }

    void integer(std::string_view path, int& out, int min, int max, bool required = true) {
        const Json* v = lookup(path, required);
        if (v == nullptr) return;
        const double d = v->isNumber() ? v->asNumber() : 0.5;
        if (!v->isNumber() || d != std::floor(d)) return fail(path, "must be a whole number");
        if (d < min || d > max)
            return fail(path, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
        out = static_cast<int>(d);
    }

    void vector3(std::string_view path, Engine::Vector3& out) {
        float xyz[3] = {0, 0, 0};
        if (components(path, xyz, 2, 3)) out = {xyz[0], xyz[1], xyz[2]};
    }

    void vector2(std::string_view path, Engine::Vector2& out) {
        float xy[3] = {0, 0, 0};
        if (components(path, xy, 2, 2)) out = {xy[0], xy[1]};
    }

    void color(std::string_view path, Engine::Color& out) {
        const Json* v = lookup(path, true);
        if (v == nullptr) return;
        if (!v->isString() || !parseHex(v->asString(), out)) return fail(path, "must be a colour \"#RRGGBB\"");
    }

private:
    const Json* lookup(std::string_view path, bool required) {
        if (!ok()) return nullptr;
        const Json* v = _document.findPath(path);
        if (v == nullptr && required) fail(path, "is missing");
        return v;
    }

    bool components(std::string_view path, float* out, size_t min, size_t max) {
        const Json* v = lookup(path, true);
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

    static bool parseHex(const std::string& text, Engine::Color& out) {
        if (text.size() != 7 || text[0] != '#') return false;
        std::uint32_t rgb = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            const char c = text[i];
            rgb <<= 4;
            if (c >= '0' && c <= '9') rgb |= std::uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f') rgb |= std::uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') rgb |= std::uint32_t(c - 'A' + 10);
            else return false;
        }
        out = Engine::Color::fromHex(rgb);
        return true;
    }

    void fail(std::string_view path, const std::string& what) {
        if (_error.empty()) _error = "design data: \"" + std::string(path) + "\" " + what;
    }

    const Json& _document;
    std::string _error;
};

}  // namespace

Engine::Vector3 BoardDesign::cellPosition(int row, int col) const {
    const float x = centre.x + (static_cast<float>(col) - static_cast<float>(cols - 1) * 0.5f) * cellPitch;
    const float y = centre.y + (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * cellPitch;
    return {x, y, centre.z};
}

bool GameDesign::fromJson(const Json& document, GameDesign& out, std::string& error) {
    GameDesign d;
    DesignReader r(document);

    // The board size has defaults (5 × 5); a board of 1 to 32 cells a side is what the layout can hold.
    r.integer("board.rows", d.board.rows, 1, 32, false);
    r.integer("board.cols", d.board.cols, 1, 32, false);
    r.vector3("board.centre", d.board.centre);
    r.positive("board.cellPitch", d.board.cellPitch);
    r.positive("board.cellSize", d.board.cellSize);
    r.color("board.activeHintColor", d.board.activeHintColor);
    r.color("board.inactiveHintColor", d.board.inactiveHintColor);
    r.color("board.panelColor", d.board.panelColor);
    r.number("board.panelMargin", d.board.panelMargin);
    r.number("board.panelZ", d.board.panelZ);

    r.vector3("spawn.currentDicePosition", d.spawn.currentDicePosition);
    r.vector3("spawn.nextDicePosition", d.spawn.nextDicePosition);
    r.positive("spawn.currentDiceScale", d.spawn.currentDiceScale);
    r.positive("spawn.nextDiceScale", d.spawn.nextDiceScale);
    r.number("spawn.spawnTime", d.spawn.spawnTime, false);
    r.vector3("spawn.firstChildPosition", d.spawn.firstChildPosition);
    r.vector3("spawn.secondChildPosition", d.spawn.secondChildPosition);
    r.vector2("spawn.areaSize", d.spawn.areaSize);

    r.number("dice.moveSpeed", d.dice.moveSpeed);
    r.positive("dice.rotateTime", d.dice.rotateTime);
    r.number("dice.diceMoveTime", d.dice.diceMoveTime);
    r.positive("dice.templateScale", d.dice.templateScale);
    r.positive("dice.size", d.dice.size);
    for (size_t i = 0; i < d.dice.colors.size(); ++i)
        r.color("dice.colors." + std::to_string(i), d.dice.colors[i]);
    r.color("dice.pipColor", d.dice.pipColor);
    r.positive("dice.sevenScale.to", d.dice.sevenScaleTo);
    r.positive("dice.sevenScale.time", d.dice.sevenScaleTime);
    r.integer("dice.sevenScale.loops", d.dice.sevenScaleLoops, 1, 100);

    LayoutDesign& l = d.layout;
    r.positive("camera.orthographicSize", l.orthographicSize, false);
    r.vector3("camera.position", l.cameraPosition);
    r.integer("camera.screen.0", l.screenWidth, 16, 16384);
    r.integer("camera.screen.1", l.screenHeight, 16, 16384);
    r.color("camera.background.0", l.backgroundTop);
    r.color("camera.background.1", l.backgroundBottom);
    r.vector3("progressBar.position", l.progressBarPosition);
    r.positive("progressBar.radius", l.progressBarRadius);
    r.vector3("arrow.position", l.arrowPosition);
    r.positive("arrow.size", l.arrowSize);
    r.vector3("pool.position", l.poolPosition);
    r.positive("buttons.size", l.buttonSize);
    r.vector3("buttons.pause", l.pauseButtonPosition);
    r.vector3("buttons.back", l.backButtonPosition);
    r.vector3("buttons.change", l.changeButtonPosition);
    r.positive("buttons.changeSize", l.changeButtonSize);
    r.positive("buttons.press.down", l.buttonPressScale);
    r.positive("buttons.press.time", l.buttonPressTime);
    r.vector3("scoreLabels.score", l.scoreLabelPosition);
    r.vector3("scoreLabels.bestScore", l.bestScoreLabelPosition);
    r.vector3("scoreTexts.position", l.scoreTextPosition);

    if (!r.ok()) {
        error = r.error();
        return false;
    }
    if (!TutorialDesign::fromJson(document, d.board, d.tutorial, error)) return false;
    if (!EffectsDesign::fromJson(document, d.effects, error)) return false;
    out = d;
    return true;
}

bool GameDesign::mergeFiles(std::span<const DesignFile> files, Json& out, std::string& error) {
    Json merged = Json::object();
    for (const DesignFile& file : files) {
        Json part;
        std::string why;
        if (!Json::parse(file.text, part, why)) {
            error = "design file " + std::string(file.name) + ", " + why;
            return false;
        }
        if (!part.isObject()) {
            error = "design file " + std::string(file.name) + " is not a JSON object";
            return false;
        }
        merged.merge(part);
    }
    out = std::move(merged);
    return true;
}

bool GameDesign::fromFiles(std::span<const DesignFile> files, const Json& overrides, GameDesign& out,
                           std::string& error) {
    Json merged;
    if (!mergeFiles(files, merged, error)) return false;
    if (overrides.isObject()) merged.merge(overrides);
    return fromJson(merged, out, error);
}

}  // namespace Scenes
