// Reading the tutorial's design data.
#include "Scenes/TutorialDesign.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "Scenes/DesignReader.h"
#include "Scenes/GameDesign.h"

namespace Scenes {

namespace {

using nlohmann::json;

// A null `v` fails like a value of the wrong type, so a caller can pass the result of `Find`
// straight in and a missing colour becomes an error.
bool ReadColor(const json* v, Engine::Color& out) {
    return v && v->is_string() && DesignReader::parseColor(v->get_ref<const std::string&>(), out);
}

// Takes any number with a whole value, so 3 and 3.0 both give 3 while 2.5 is refused. The range is
// checked before the cast because converting a double that does not fit an int is undefined. `out`
// keeps its old value on failure.
bool ReadWhole(const json& v, int& out) {
    if (!v.is_number()) return false;
    const double n = v.get<double>();
    if (n != std::floor(n) || n < -1e6 || n > 1e6) return false;
    out = static_cast<int>(n);
    return true;
}

// The member `key` of an object, or null when absent.
const json* Find(const json& object, const char* key) {
    // On a json value that is not an object, `find` gives `end()`, so that reads as absent too.
    // The pointer aims into the document and lives no longer than it. A key holding null is found,
    // not absent.
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The error for the value at `path` under "tutorial"; always false.
bool Fail(std::string& error, const std::string& path, const std::string& what) {
    // Returning false lets a reader report and leave in one statement. List positions in `path`
    // count from 0: "masks.2.0" is the first cell of the third step.
    error = "design data: \"tutorial." + path + "\" " + what;
    return false;
}

// The steps: each a non-empty list of [row, col] cells on the board.
bool ReadMasks(const json& tutorial, const BoardDesign& board, TutorialDesign& d, std::string& error) {
    const json* masks = Find(tutorial, "masks");
    // An empty list is refused here because `enabled()` takes empty masks to mean that the design
    // has no tutorial.
    if (!masks || !masks->is_array() || masks->empty())
        return Fail(error, "masks", "must be a list of steps, each a list of [row, col] cells");
    for (size_t s = 0; s < masks->size(); ++s) {
        const nlohmann::json& step = (*masks)[s];
        const std::string path = "masks." + std::to_string(s);
        // `BuildMasks` divides by the step's cell count to find its centre, so a step needs at
        // least one cell.
        if (!step.is_array() || step.empty()) return Fail(error, path, "must be a non-empty list of [row, col] cells");
        std::vector<Dice::Index> cells;
        for (size_t c = 0; c < step.size(); ++c) {
            const nlohmann::json& cell = step[c];
            int row = 0, col = 0;
            // The size test must come before the indexing, since reading past the end of a const
            // json array is undefined.
            if (!cell.is_array() || cell.size() != 2 || !ReadWhole(cell[0], row) || !ReadWhole(cell[1], col))
                return Fail(error, path + "." + std::to_string(c), "must be [row, col]");
            // Rows and columns count from 0: on a board of 5 rows, row 4 is the last and row 5 is
            // refused.
            if (row < 0 || row >= board.rows || col < 0 || col >= board.cols)
                return Fail(error, path + "." + std::to_string(c),
                            "is off the " + std::to_string(board.rows) + " x " + std::to_string(board.cols) + " board");
            cells.emplace_back(row, col);
        }
        d.masks.push_back(std::move(cells));
    }
    return true;
}

// How the marks, the hand and the captions look.
bool ReadLooks(const json& tutorial, TutorialDesign& d, std::string& error) {
    if (!ReadColor(Find(tutorial, "markColor"), d.markColor))
        return Fail(error, "markColor", "must be a colour \"#RRGGBB\"");
    // The alpha is applied to the colour read just above, so this has to come after it.
    if (const json* alpha = Find(tutorial, "markAlpha")) {
        if (!alpha->is_number() || alpha->get<double>() < 0.0 || alpha->get<double>() > 1.0)
            return Fail(error, "markAlpha", "must be a number from 0 to 1");
        d.markColor = d.markColor.withAlpha(static_cast<float>(alpha->get<double>()));
    }
    // An optional key that is absent leaves the default from the struct; one that is present but
    // null is an error.
    if (const json* z = Find(tutorial, "markZ")) {
        if (!z->is_number()) return Fail(error, "markZ", "must be a number");
        d.markZ = static_cast<float>(z->get<double>());
    }
    const json* handSize = Find(tutorial, "handSize");
    if (!handSize || !handSize->is_number() || handSize->get<double>() <= 0.0)
        return Fail(error, "handSize", "must be a positive number");
    d.handSize = static_cast<float>(handSize->get<double>());
    if (!ReadColor(Find(tutorial, "handColor"), d.handColor))
        return Fail(error, "handColor", "must be a colour \"#RRGGBB\"");
    // The count is not compared with the steps: `TutorialCaption` shows an empty text for a step
    // beyond the list.
    if (const json* captions = Find(tutorial, "captions")) {
        if (!captions->is_array()) return Fail(error, "captions", "must be a list of texts, one per step");
        for (size_t s = 0; s < captions->size(); ++s) {
            const nlohmann::json& caption = (*captions)[s];
            if (!caption.is_string()) return Fail(error, "captions." + std::to_string(s), "must be a text");
            d.captions.push_back(caption.get<std::string>());
        }
    }
    if (const json* at = Find(tutorial, "captionPosition")) {
        if (!at->is_array() || at->size() != 3) return Fail(error, "captionPosition", "must be [x, y, z]");
        float xyz[3];
        for (size_t i = 0; i < 3; ++i) {
            if (!(*at)[i].is_number()) return Fail(error, "captionPosition", "must be [x, y, z]");
            xyz[i] = static_cast<float>((*at)[i].get<double>());
        }
        d.captionPosition = {xyz[0], xyz[1], xyz[2]};
    }
    if (const json* size = Find(tutorial, "captionSize")) {
        if (!size->is_number() || size->get<double>() <= 0.0)
            return Fail(error, "captionSize", "must be a positive number");
        d.captionSize = static_cast<float>(size->get<double>());
    }
    return true;
}

}  // namespace

// Everything is read into a local design that reaches `out` only on success, so a failed read
// leaves `out` as it was. `error` is written only on failure.
bool TutorialDesign::fromJson(const nlohmann::json& document, const BoardDesign& board, TutorialDesign& out,
                              std::string& error) {
    TutorialDesign d;
    const json* tutorial = Find(document, "tutorial");
    if (!tutorial || tutorial->is_null()) {
        // Assigning the fresh design clears whatever `out` held, so `enabled()` is false
        // afterwards.
        out = d;  // no tutorial in this design
        return true;
    }
    if (!tutorial->is_object()) {
        error = "design data: \"tutorial\" must be an object";
        return false;
    }
    // The first failure ends the reading, so `error` names one key, with the masks checked before
    // the looks.
    if (!ReadMasks(*tutorial, board, d, error) || !ReadLooks(*tutorial, d, error)) return false;
    out = std::move(d);
    return true;
}

}  // namespace Scenes
