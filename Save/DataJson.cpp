// The saved-game record as JSON text.
#include "Save/DataJson.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

namespace Save {

namespace {

using Json = nlohmann::ordered_json;

// Reads `json` as a signed 32-bit integer; a float, a bool or a number out of range is refused.
bool readInt(const Json& json, int& out) {
    // Must come before the signed branch: the library also calls unsigned values integers, and
    // 18446744073709551615 read as a signed 64-bit value would become -1 and pass the range check
    // there.
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        // Parsed negative numbers arrive here: -2147483648 is accepted, -2147483649 is refused.
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<int>(value);
        return true;
    }
    return false;
}

// On failure `out` holds the items before the bad one; Decode then refuses the whole record, so
// its caller does not see a partial list.
bool readIntList(const Json& json, std::vector<int>& out) {
    if (!json.is_array()) return false;
    out.clear();
    out.reserve(json.size());
    for (const Json& item : json) {
        int value = 0;
        if (!readInt(item, value)) return false;
        out.push_back(value);
    }
    return true;
}

// Reads rows of ints; the number of rows and the common row length are the grid's dimensions.
bool readGrid(const Json& json, Dice::IntGridPtr& out, std::string& why) {
    if (!json.is_array()) {
        why = "is not an array of rows";
        return false;
    }
    const int rows = static_cast<int>(json.size());
    int cols = 0;
    for (std::size_t row = 0; row < json.size(); ++row) {
        const Json& line = json[row];
        if (!line.is_array()) {
            why = "has a row that is not an array";
            return false;
        }
        // The first row sets the width the others must match: [[1,2],[3]] is refused at the second
        // row, while [] gives 0 rows and 0 columns.
        if (row == 0) cols = static_cast<int>(line.size());
        if (static_cast<int>(line.size()) != cols) {
            why = "has rows of different lengths";
            return false;
        }
    }
    // Built only after every row's length is checked, because the loops below index each row up to
    // `cols` without a further check.
    auto grid = std::make_shared<Dice::IntGrid>(rows, cols);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (!readInt(json[row][col], grid->at(row, col))) {
                why = "holds a cell that is not a 32-bit integer";
                return false;
            }
        }
    }
    // Handed over only when every cell was read, so a refused grid leaves `out` as it was.
    out = std::move(grid);
    return true;
}

// Room for the record's text with small numbers, so that it is usually made in one allocation.
std::size_t EncodedSizeHint(const Data& data) {
    // The extra column for each row pays for its brackets and comma. A 5 × 5 grid counts as 5 × 6
    // = 30 cells; with two lists of 2 numbers the hint is 160 + 3 × 34 = 262 bytes. Longer numbers
    // only make the string grow.
    std::size_t cells =
        data.diceMatrix ? static_cast<std::size_t>(data.diceMatrix->rows()) * (data.diceMatrix->cols() + 1) : 0;
    return 160 + 3 * (cells + data.currentDiceList.size() + data.nextDiceList.size());
}

}  // namespace

// Written by hand rather than through a JSON tree: this runs at every turn end, and the tree's
// allocations cost ten times the text. The text is the same compact form the decoder reads.
std::string DataJson::Encode(const Data& data) {
    std::string text;
    text.reserve(EncodedSizeHint(data));
    auto number = [&text](int value) {
        // The longest 32-bit value, -2147483648, takes 11 characters and to_chars adds no
        // terminator, so the conversion cannot run out of room.
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text.append(digits, end);
    };
    auto list = [&text, &number](const std::vector<int>& values) {
        text += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The comma goes before each item but the first, so an empty list becomes [] and no
            // comma trails, which the parser would refuse.
            if (i) text += ',';
            number(values[i]);
        }
        text += ']';
    };
    // This member is always written, so each later one can start with its own comma even when the
    // grid is left out.
    text += "{\"gameState\":";
    number(static_cast<std::int32_t>(data.gameState));
    if (data.diceMatrix) {
        const Dice::IntGrid& grid = *data.diceMatrix;
        text += ",\"diceMatrix\":[";
        for (int row = 0; row < grid.rows(); ++row) {
            if (row) text += ',';
            text += '[';
            for (int col = 0; col < grid.cols(); ++col) {
                if (col) text += ',';
                number(grid.at(row, col));
            }
            text += ']';
        }
        text += ']';
    }
    text += ",\"currentDiceList\":";
    list(data.currentDiceList);
    text += ",\"nextDiceList\":";
    list(data.nextDiceList);
    // The spelling must match the name in Decode's table and in records already stored; under
    // another name the value would be ignored and the counter left at its default, without an
    // error.
    text += ",\"scroolBarAmount\":";
    number(data.scroolBarAmount);
    text += ",\"score\":";
    number(data.score);
    text += ",\"changeCount\":";
    number(data.changeCount);
    text += ",\"adsCount\":";
    number(data.adsCount);
    text += '}';
    return text;
}

std::optional<Data> DataJson::Decode(std::string_view text, std::string* error) {
    // Every refusal leaves through here, so `error` is written only on failure and may be null.
    auto fail = [error](std::string why) -> std::optional<Data> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };

    // No exceptions: a bad record is an ordinary outcome here, not a fault.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    // With exceptions off, a syntax error gives a discarded value; testing it first keeps its
    // message apart from that of valid JSON such as [1], which is not an object.
    if (json.is_discarded()) return fail("it is not valid JSON");
    if (!json.is_object()) return fail("it is not a JSON object");

    Data data;
    // The pointer leads into `json`, so it is valid only while this call runs; null means the
    // member is absent.
    auto member = [&json](const char* name) -> const Json* {
        auto it = json.find(name);
        return it == json.end() ? nullptr : &*it;
    };

    if (const Json* value = member("gameState")) {
        int number = 0;
        if (!readInt(*value, number)) return fail("\"gameState\" is not a 32-bit integer");
        data.gameState = static_cast<Game::State>(number);
    }
    if (const Json* value = member("diceMatrix"); value && !value->is_null()) {
        std::string why;
        Dice::IntGridPtr grid;
        if (!readGrid(*value, grid, why)) return fail("\"diceMatrix\" " + why);
        data.diceMatrix = std::move(grid);
    }
    // The pointers lead straight into `data`, so reading a row fills the record. A new field needs
    // a row in one of these tables and a matching member in Encode.
    const std::pair<const char*, std::vector<int>*> lists[] = {
        {"currentDiceList", &data.currentDiceList},
        {"nextDiceList", &data.nextDiceList},
    };
    for (const auto& [name, list] : lists) {
        const Json* value = member(name);
        if (!value || value->is_null()) continue;
        if (!readIntList(*value, *list)) return fail("\"" + std::string(name) + "\" is not a list of 32-bit integers");
    }
    const std::pair<const char*, int*> counters[] = {
        {"scroolBarAmount", &data.scroolBarAmount},
        {"score", &data.score},
        {"changeCount", &data.changeCount},
        {"adsCount", &data.adsCount},
    };
    for (const auto& [name, counter] : counters) {
        const Json* value = member(name);
        // An absent counter keeps its default, but null is refused here, unlike for the grid and
        // lists, because readInt accepts integers only.
        if (value && !readInt(*value, *counter)) return fail("\"" + std::string(name) + "\" is not a 32-bit integer");
    }
    return data;
}

}  // namespace Save
