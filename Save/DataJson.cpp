// The saved-game record as JSON text.
#include "Save/DataJson.h"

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
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<int>(value);
        return true;
    }
    return false;
}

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
        if (row == 0) cols = static_cast<int>(line.size());
        if (static_cast<int>(line.size()) != cols) {
            why = "has rows of different lengths";
            return false;
        }
    }
    auto grid = std::make_shared<Dice::IntGrid>(rows, cols);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (!readInt(json[row][col], grid->at(row, col))) {
                why = "holds a cell that is not a 32-bit integer";
                return false;
            }
        }
    }
    out = std::move(grid);
    return true;
}

}  // namespace

std::string DataJson::Encode(const Data& data) {
    Json json = Json::object();
    json["gameState"] = static_cast<std::int32_t>(data.gameState);
    if (data.diceMatrix) {
        Json rows = Json::array();
        for (int row = 0; row < data.diceMatrix->rows(); ++row) {
            Json line = Json::array();
            for (int col = 0; col < data.diceMatrix->cols(); ++col) line.push_back(data.diceMatrix->at(row, col));
            rows.push_back(std::move(line));
        }
        json["diceMatrix"] = std::move(rows);
    }
    json["currentDiceList"] = data.currentDiceList;
    json["nextDiceList"] = data.nextDiceList;
    json["scroolBarAmount"] = data.scroolBarAmount;
    json["score"] = data.score;
    json["changeCount"] = data.changeCount;
    json["adsCount"] = data.adsCount;
    return json.dump();
}

std::optional<Data> DataJson::Decode(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Data> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };

    // No exceptions: a bad record is an ordinary outcome here, not a fault.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return fail("it is not valid JSON");
    if (!json.is_object()) return fail("it is not a JSON object");

    Data data;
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
        if (!readGrid(*value, data.diceMatrix, why)) return fail("\"diceMatrix\" " + why);
    }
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
        if (value && !readInt(*value, *counter)) return fail("\"" + std::string(name) + "\" is not a 32-bit integer");
    }
    return data;
}

}  // namespace Save
