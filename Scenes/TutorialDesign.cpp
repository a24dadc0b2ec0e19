// Reading the tutorial's design data.
#include "Scenes/TutorialDesign.h"

#include <cmath>

#include "Scenes/GameDesign.h"

namespace Scenes {

namespace {

bool ReadColor(const Json* v, Engine::Color& out) {
    if (!v || !v->isString()) return false;
    const std::string& text = v->asString();
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return false;
        rgb = rgb * 16 + digit;
    }
    out = Engine::Color::fromHex(rgb);
    return true;
}

bool ReadWhole(const Json& v, int& out) {
    if (!v.isNumber()) return false;
    const double n = v.asNumber();
    if (n != std::floor(n) || n < -1e6 || n > 1e6) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

bool TutorialDesign::fromJson(const Json& document, const BoardDesign& board, TutorialDesign& out, std::string& error) {
    TutorialDesign d;
    const Json* tutorial = document.find("tutorial");
    if (!tutorial || tutorial->isNull()) {
        out = d;  // no tutorial in this design
        return true;
    }
    auto fail = [&error](const std::string& path, const std::string& what) {
        error = "design data: \"tutorial." + path + "\" " + what;
        return false;
    };
    if (!tutorial->isObject()) {
        error = "design data: \"tutorial\" must be an object";
        return false;
    }

    const Json* masks = tutorial->find("masks");
    if (!masks || !masks->isArray() || masks->items().empty())
        return fail("masks", "must be a list of steps, each a list of [row, col] cells");
    for (size_t s = 0; s < masks->items().size(); ++s) {
        const Json& step = masks->items()[s];
        const std::string path = "masks." + std::to_string(s);
        if (!step.isArray() || step.items().empty()) return fail(path, "must be a non-empty list of [row, col] cells");
        std::vector<Dice::Index> cells;
        for (size_t c = 0; c < step.items().size(); ++c) {
            const Json& cell = step.items()[c];
            int row = 0, col = 0;
            if (!cell.isArray() || cell.items().size() != 2 || !ReadWhole(cell.items()[0], row) ||
                !ReadWhole(cell.items()[1], col))
                return fail(path + "." + std::to_string(c), "must be [row, col]");
            if (row < 0 || row >= board.rows || col < 0 || col >= board.cols)
                return fail(path + "." + std::to_string(c), "is off the " + std::to_string(board.rows) + " x " +
                                                                std::to_string(board.cols) + " board");
            cells.emplace_back(row, col);
        }
        d.masks.push_back(std::move(cells));
    }

    if (!ReadColor(tutorial->find("markColor"), d.markColor)) return fail("markColor", "must be a colour \"#RRGGBB\"");
    if (const Json* alpha = tutorial->find("markAlpha")) {
        if (!alpha->isNumber() || alpha->asNumber() < 0.0 || alpha->asNumber() > 1.0)
            return fail("markAlpha", "must be a number from 0 to 1");
        d.markColor = d.markColor.withAlpha(static_cast<float>(alpha->asNumber()));
    }
    if (const Json* z = tutorial->find("markZ")) {
        if (!z->isNumber()) return fail("markZ", "must be a number");
        d.markZ = static_cast<float>(z->asNumber());
    }
    const Json* handSize = tutorial->find("handSize");
    if (!handSize || !handSize->isNumber() || handSize->asNumber() <= 0.0) return fail("handSize", "must be a positive number");
    d.handSize = static_cast<float>(handSize->asNumber());
    if (!ReadColor(tutorial->find("handColor"), d.handColor)) return fail("handColor", "must be a colour \"#RRGGBB\"");
    if (const Json* captions = tutorial->find("captions")) {
        if (!captions->isArray()) return fail("captions", "must be a list of texts, one per step");
        for (size_t s = 0; s < captions->items().size(); ++s) {
            const Json& caption = captions->items()[s];
            if (!caption.isString()) return fail("captions." + std::to_string(s), "must be a text");
            d.captions.push_back(caption.asString());
        }
    }
    if (const Json* at = tutorial->find("captionPosition")) {
        if (!at->isArray() || at->items().size() != 3) return fail("captionPosition", "must be [x, y, z]");
        float xyz[3];
        for (size_t i = 0; i < 3; ++i) {
            if (!at->items()[i].isNumber()) return fail("captionPosition", "must be [x, y, z]");
            xyz[i] = static_cast<float>(at->items()[i].asNumber());
        }
        d.captionPosition = {xyz[0], xyz[1], xyz[2]};
    }
    if (const Json* size = tutorial->find("captionSize")) {
        if (!size->isNumber() || size->asNumber() <= 0.0) return fail("captionSize", "must be a positive number");
        d.captionSize = static_cast<float>(size->asNumber());
    }

    out = std::move(d);
    return true;
}

}  // namespace Scenes
