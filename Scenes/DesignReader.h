// Reads design values by dotted path out of a JSON document and keeps the first fault.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Math.h"

namespace Scenes {

/// Each read leaves its value untouched when the path is absent (the default stands) or when the
/// reader has already failed, so a whole section reads in a straight line and reports one clear
/// reason: `design data: "PATH" what is wrong`. A path steps through objects by key and through arrays
/// by position ("dice.colors.0"). Nothing here throws: any text, however broken, gives a reason.
class DesignReader {
public:
    /// What an absent path means for the reads that do not say.
    enum class Missing { IS_A_FAULT, KEEPS_THE_DEFAULT };

    DesignReader(const nlohmann::json& document, Missing missing) : _document(document), _missing(missing) {}

    /// Parses one design file's text into `out`; false with "line L, column C: what is wrong" in `error`.
    static bool parse(std::string_view text, nlohmann::json& out, std::string& error);
    /// Sets the value at a dotted path, making the objects on the way; false (and nothing changed) when
    /// a step is empty or leads through a value that is not an object.
    static bool setPath(nlohmann::json& document, std::string_view path, nlohmann::json value);
    /// Reads a colour written "#RRGGBB"; false when `text` is not one.
    static bool parseColor(std::string_view text, Engine::Color& out);

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

    void number(std::string_view path, float& out) { number(path, out, required()); }
    void number(std::string_view path, float& out, bool required);
    /// A number of at least `min`.
    void atLeast(std::string_view path, float& out, float min);
    /// A number above 0.
    void positive(std::string_view path, float& out) { positive(path, out, required()); }
    void positive(std::string_view path, float& out, bool required);
    /// A whole number from `min` to `max`.
    void integer(std::string_view path, int& out, int min, int max) { integer(path, out, min, max, required()); }
    void integer(std::string_view path, int& out, int min, int max, bool required);
    void text(std::string_view path, std::string& out);
    /// A non-empty array of strings.
    void texts(std::string_view path, std::vector<std::string>& out);
    /// Two or three numbers; with two, z keeps its default.
    void vector3(std::string_view path, Engine::Vector3& out);
    void vector2(std::string_view path, Engine::Vector2& out);
    /// A colour written "#RRGGBB".
    void color(std::string_view path, Engine::Color& out);
    /// A colour written "#RRGGBB", or ["#RRGGBB", opacity] with an opacity from 0 to 1; never required.
    void colorRole(std::string_view path, Engine::Color& out);

    /// Records a fault unless one is already recorded.
    void fail(std::string_view path, const std::string& what);

private:
    bool required() const { return _missing == Missing::IS_A_FAULT; }
    const nlohmann::json* lookup(std::string_view path, bool required);
    bool components(std::string_view path, float* out, size_t min, size_t max);

    const nlohmann::json& _document;
    Missing _missing;
    std::string _error;
};

}  // namespace Scenes
