// The saved-game record as JSON text: an object with one member per field, named as the field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Vocabulary/Data.h"

namespace Save {

/// Encodes and decodes `Data` as JSON.
///
/// `gameState` is its number, `diceMatrix` an array of rows of ints (left out when the record has
/// no grid), the lists arrays of ints, the counters ints. Decoding takes absent members (and null
/// for the grid and lists) as in the all-zero record and ignores members it does not know; it
/// refuses text that is not JSON, a top level that is not an object, a value of the wrong type, a
/// number that is not a 32-bit integer and a grid whose rows differ in length. The range of the
/// values is not checked here: whether a record fits the board is the game's decision.
class DataJson {
public:
    DataJson() = delete;

    /// The record as compact JSON text, members in field order.
    static std::string Encode(const Data& data);

    /// The record in `text`, or nothing when it cannot be decoded; then `error` (if given) says
    /// why in a few words, e.g. "\"score\" is not a 32-bit integer".
    static std::optional<Data> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace Save
