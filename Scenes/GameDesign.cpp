// The design data of the scenes, read from the JSON design files.
#include "Scenes/GameDesign.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "Scenes/DesignReader.h"

namespace Scenes {

// Places board cells in the world and builds the whole game design from JSON design files. The
// files are merged in order, overrides are laid on top, and the resulting document is read section
// by section into a local design. Board, spawn, dice, colours and layout share one reader that
// treats an absent value as a fault unless a read says otherwise; the tutorial, effects and
// adverts parts then read the same document themselves. The caller's design is replaced only when
// every part succeeds, and otherwise the error text gives the reason.
Engine::Vector3 BoardDesign::cellPosition(int row, int col) const {
    // Half of (cols - 1) is the middle column, so the board is centred for odd and even counts:
    // with 5 columns at pitch 1.2, column 0 lies at -2.4 and column 4 at +2.4 from the centre.
    const float x = centre.x + (static_cast<float>(col) - static_cast<float>(cols - 1) * 0.5f) * cellPitch;
    // The sign is reversed against x, so row 0 is the top row and y falls as the row grows; with 4
    // rows, row 1 lies 0.5 pitch above the centre.
    const float y = centre.y + (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * cellPitch;
    return {x, y, centre.z};
}

namespace {

// The roles past the first four: each keeps its default where the design data leaves it out.
void ReadColorRoles(DesignReader& r, InterfaceColors& c) {
    // Each entry pairs a path with a reference into `c`. The table is const, but that does not
    // reach through the reference, so the loop can still write the role.
    const struct {
        const char* path;
        Engine::Color& role;
    } roles[] = {
        {"interface.text", c.text},
        {"interface.textRim", c.textRim},
        {"interface.ink", c.ink},
        {"interface.card", c.card},
        {"interface.sheet", c.sheet},
        {"interface.quiet", c.quiet},
        {"interface.dim", c.dim},
        {"interface.art", c.art},
        {"interface.idleArt", c.idleArt},
        {"interface.ringIcon", c.ringIcon},
        {"interface.arrow", c.arrow},
        {"interface.titleCaption", c.titleCaption},
        {"interface.caption", c.caption},
        {"interface.hudCaption", c.hudCaption},
        {"interface.toastText", c.toastText},
        {"interface.menuToast", c.menuToast},
        {"interface.answerToast", c.answerToast},
        {"interface.messageBand", c.messageBand},
        {"interface.loadingTrack", c.loadingTrack},
        {"interface.loadingFill", c.loadingFill},
        {"interface.flash", c.flash},
    };
    for (const auto& role : roles) r.colorRole(role.path, role.role);
}

// Apart from the board size, the values here are required. The cell pitch and size must be above
// zero, as cells would otherwise coincide or vanish.
void ReadBoard(DesignReader& r, BoardDesign& b) {
    // The board size has defaults (5 × 5); a board of 1 to 32 cells a side is what the layout can hold.
    r.integer("board.rows", b.rows, 1, 32, false);
    r.integer("board.cols", b.cols, 1, 32, false);
    r.vector3("board.centre", b.centre);
    r.positive("board.cellPitch", b.cellPitch);
    r.positive("board.cellSize", b.cellSize);
    r.color("board.activeHintColor", b.activeHintColor);
    r.color("board.inactiveHintColor", b.inactiveHintColor);
    r.color("board.panelColor", b.panelColor);
    r.number("board.panelMargin", b.panelMargin);
    r.number("board.panelZ", b.panelZ);
}

void ReadSpawn(DesignReader& r, SpawnDesign& s) {
    r.vector3("spawn.currentDicePosition", s.currentDicePosition);
    r.vector3("spawn.nextDicePosition", s.nextDicePosition);
    r.positive("spawn.currentDiceScale", s.currentDiceScale);
    r.positive("spawn.nextDiceScale", s.nextDiceScale);
    // The trailing false makes this value optional, unlike the others in the section.
    r.number("spawn.spawnTime", s.spawnTime, false);
    r.vector3("spawn.firstChildPosition", s.firstChildPosition);
    r.vector3("spawn.secondChildPosition", s.secondChildPosition);
    r.vector2("spawn.areaSize", s.areaSize);
}

void ReadDice(DesignReader& r, DiceDesign& dice) {
    r.number("dice.moveSpeed", dice.moveSpeed);
    r.positive("dice.rotateTime", dice.rotateTime);
    r.number("dice.diceMoveTime", dice.diceMoveTime);
    r.positive("dice.templateScale", dice.templateScale);
    r.positive("dice.size", dice.size);
    // The target array sets how many colours are read, one for each die value from 1 up. A list
    // that is one short fails with the path of the missing position, such as "dice.colors.6", and
    // surplus entries are not looked at.
    for (size_t i = 0; i < dice.colors.size(); ++i) r.color("dice.colors." + std::to_string(i), dice.colors[i]);
    r.color("dice.pipColor", dice.pipColor);
    r.positive("dice.sevenScale.to", dice.sevenScaleTo);
    r.positive("dice.sevenScale.time", dice.sevenScaleTime);
    // The limit applies to whole pulses; the die template doubles the number, so 100 becomes 200
    // one-way legs.
    r.integer("dice.sevenScale.loops", dice.sevenScaleLoops, 1, 100);
}

// The four colours read here are required, while the roles that follow may be left out.
void ReadInterfaceColors(DesignReader& r, InterfaceColors& c) {
    r.color("interface.action", c.action);
    r.color("interface.alternative", c.alternative);
    r.color("interface.highlight", c.highlight);
    r.color("interface.progress", c.progress);
    ReadColorRoles(r, c);
}

void ReadLayout(DesignReader& r, LayoutDesign& l) {
    r.positive("camera.orthographicSize", l.orthographicSize, false);
    r.vector3("camera.position", l.cameraPosition);
    // The screen is an array read by position, width first: [1080, 1920] gives width 1080 and
    // height 1920. Each side must lie between 16 and 16384.
    r.integer("camera.screen.0", l.screenWidth, 16, 16384);
    r.integer("camera.screen.1", l.screenHeight, 16, 16384);
    // The background is an array of two colours, the top one first.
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
}

}  // namespace

bool GameDesign::fromJson(const nlohmann::json& document, GameDesign& out, std::string& error) {
    // Filling a local design keeps `out` whole on each of the failing returns below.
    GameDesign d;
    DesignReader r(document, DesignReader::Missing::IS_A_FAULT);
    ReadBoard(r, d.board);
    ReadSpawn(r, d.spawn);
    ReadDice(r, d.dice);
    ReadInterfaceColors(r, d.interfaceColors);
    ReadLayout(r, d.layout);
    // The reader must be checked before the parts below run, as its fault is kept inside it and
    // would otherwise be lost.
    if (!r.ok()) {
        error = r.error();
        return false;
    }
    // The tutorial is given the board just read, so the board section has to come first and be
    // valid.
    if (!TutorialDesign::fromJson(document, d.board, d.tutorial, error)) return false;
    if (!EffectsDesign::fromJson(document, d.effects, error)) return false;
    if (!AdvertsDesign::fromJson(document, d.adverts, error)) return false;
    out = d;
    return true;
}

// Later files win over earlier ones, so the order of `files` matters. An empty list gives an empty
// object, and `out` is written only after each file has parsed.
bool GameDesign::mergeFiles(std::span<const DesignFile> files, nlohmann::json& out, std::string& error) {
    nlohmann::json merged = nlohmann::json::object();
    for (const DesignFile& file : files) {
        nlohmann::json part;
        std::string why;
        if (!DesignReader::parse(file.text, part, why)) {
            // The parser's reason already holds the line and column, so the file name in front
            // completes the place of the fault.
            error = "design file " + std::string(file.name) + ", " + why;
            return false;
        }
        // A merge patch that is not an object replaces its whole target, so a file holding just
        // [1] would wipe out everything merged before it.
        if (!part.is_object()) {
            error = "design file " + std::string(file.name) + " is not a JSON object";
            return false;
        }
        // Objects merge member by member; anything else (arrays too) replaces what was there, and a
        // null takes the member away, so that its default stands again.
        merged.merge_patch(part);
    }
    out = std::move(merged);
    return true;
}

bool GameDesign::fromFiles(std::span<const DesignFile> files, const nlohmann::json& overrides, GameDesign& out,
                           std::string& error) {
    nlohmann::json merged;
    if (!mergeFiles(files, merged, error)) return false;
    // Overrides come last and so win over the files, and a null in them brings a default back or,
    // for a required value, leads to a fault. Anything but an object, such as a null document, is
    // ignored, since as a patch it would replace the merged design.
    if (overrides.is_object()) merged.merge_patch(overrides);
    return fromJson(merged, out, error);
}

}  // namespace Scenes
