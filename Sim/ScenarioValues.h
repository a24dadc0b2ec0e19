// Expectations of scenario files: parsing "KEY OP VALUE" and testing it against the probe's values.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Sim {

class GameProbe;

/// One "KEY OP VALUE": KEY a probe key, optionally with a path into its value ("store.BestScore",
/// "board.2.3", and "openCells.size" for the length of an array); OP one of == != < <= > >= contains !contains; VALUE
/// JSON, where a bare word counts as a string.
struct Expectation {
    std::string key;
    std::string op;
    nlohmann::json value;
};

/// Reads VALUE: JSON text, or a bare word (letters, digits, '_', '.', '-') taken as a string.
/// JSON nested deeper than `kDeepestNesting` is refused, since comparing and printing a value
/// walk it by recursion.
bool ParseValue(std::string_view text, nlohmann::json& out);

/// How deep the simulator lets JSON values nest (arrays and objects within one another).
constexpr int kDeepestNesting = 256;
/// Whether the arrays and objects of JSON text nest at most `depth` deep (strings are skipped;
/// the text need not be valid JSON).
bool NestsWithin(std::string_view text, int depth);

/// The text with every control character and every byte that is not UTF-8 written as "\xNN", so
/// that a line of a bad file can be shown on a terminal without acting on it.
std::string Printable(std::string_view text);

/// The text in double quotes, cut to its first `most` bytes and "..." when longer: a line that quotes
/// what it refuses stays one short line, whatever the file held.
std::string Quoted(std::string_view text, size_t most = 40);

/// Why a VALUE that `ParseValue` refused is refused ("nests too deep" or "is not JSON"), after `what`.
std::string ValueRefusal(const std::string& what, std::string_view text);

/// Reads "KEY OP VALUE" and, with `withSeconds`, an optional trailing timeout (default 10 s).
bool ParseExpectation(std::string_view text, bool withSeconds, Expectation& out, double& seconds, std::string& why);

/// Whether the expectation holds now; `actual` gets the value looked at (null for a missing path).
/// Reading a record key with `consume` empties that record.
bool Holds(const Expectation& expectation, GameProbe& probe, bool consume, nlohmann::json& actual);

/// Tests `actual OP expected`. Numbers are equal within 0.0001; `contains` finds an element (a
/// string element also matches by substring, a recorded event ["Owner.Channel", ...] by its name)
/// or, for an array value, its elements in order; for a string, a substring; for an object, a key.
bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected);

/// A number as short decimal text.
std::string Format(double value);

}  // namespace Sim
