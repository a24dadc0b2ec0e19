// Reads design values by dotted path out of a JSON document and keeps the first fault.
#include "Scenes/DesignReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Scenes {

namespace {

using nlohmann::json;

// Deeper nesting than any design needs is refused, so that merging a document can never run out of stack.
constexpr int kMaxDepth = 64;

// "board.rows" as the JSON pointer "/board/rows" (a step into an array is its position: "colors.0").
json::json_pointer Pointer(std::string_view path) {
    // Escapes follow the JSON Pointer rules, where '~' and '/' have a meaning of their own:
    // "a/b.c" becomes "/a~1b/c". A key that itself contains a dot cannot be reached, since each
    // dot starts a new step.
    std::string pointer;
    pointer.reserve(path.size() + 1);
    pointer += '/';
    for (const char c : path) {
        if (c == '.') pointer += '/';
        else if (c == '~') pointer += "~0";
        else if (c == '/') pointer += "~1";
        else pointer += c;
    }
    return json::json_pointer(pointer);
}

// "line L, column C" of the character at `offset` (0-based) in `text`.
std::string Place(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column = lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The part of a parse error's text that says what was wrong, without the library's prefix, place and echo:
// "[json.exception.parse_error.101] parse error at line 2, column 8: syntax error while parsing value -
// unexpected '}'; expected '[', '{', or a literal" gives "unexpected '}'; expected '[', '{', or a literal".
std::string What(const std::string& message) {
    std::string what = message;
    if (const std::size_t tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
        what.erase(0, tag + 2);
    if (const std::size_t column = what.find(", column "); column != std::string::npos) {
        if (const std::size_t colon = what.find(": ", column); colon != std::string::npos) what.erase(0, colon + 2);
    }
    if (const std::size_t dash = what.find(" - "); dash != std::string::npos) what.erase(0, dash + 3);
    if (const std::size_t echo = what.find("; last read: "); echo != std::string::npos) what.erase(echo);
    return what;
}

}  // namespace

bool DesignReader::parse(std::string_view text, json& out, std::string& error) {
    bool tooDeep = false;
    // Returning false makes the parser drop values but not report an error, so the flag is what
    // tells a refused document from a parsed one.
    const json::parser_callback_t depthCheck = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        json parsed = json::parse(text.begin(), text.end(), depthCheck);
        if (tooDeep) {
            error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        out = std::move(parsed);
        return true;
    } catch (const json::parse_error& e) {
        // The library counts bytes from 1 and uses 0 for no position, so byte 8 becomes offset 7
        // and 0 stays at the start.
        error = Place(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + What(e.what());
    } catch (const json::exception& e) {
        error = What(e.what());  // a number too large for a double, which has no place of its own
    }
    return false;
}

bool DesignReader::setPath(json& document, std::string_view path, json value) {
    json updated = document;  // worked on aside, so that a refused path leaves the document as it was
    json* node = &updated;
    for (std::size_t start = 0;;) {
        const std::size_t dot = path.find('.', start);
        const std::string_view step = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Refuses an empty path, a doubled dot and a trailing dot, as in "", "a..b" and "a.".
        if (step.empty()) return false;
        if (node->is_null()) *node = json::object();
        // Only objects can be stepped into, so "colors.0" is refused for an array here although
        // lookup() can read it.
        if (!node->is_object()) return false;
        // A missing key is added as null, which the next pass turns into an object: setting "a.b"
        // in an empty document gives {"a": {"b": value}}.
        node = &(*node)[std::string(step)];
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    *node = std::move(value);
    document = std::move(updated);
    return true;
}

bool DesignReader::parseColor(std::string_view text, Engine::Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        // Makes room for the next four bits, so six digits fill 24 bits from the left: "#FF8000"
        // ends as 0xFF8000. The caller's colour is written only after the last digit has passed.
        rgb <<= 4;
        if (c >= '0' && c <= '9') rgb |= std::uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f') rgb |= std::uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') rgb |= std::uint32_t(c - 'A' + 10);
        else return false;
    }
    out = Engine::Color::fromHex(rgb);
    return true;
}

void DesignReader::number(std::string_view path, float& out, bool required) {
    const json* v = lookup(path, required);
    if (v == nullptr) return;
    if (!v->is_number()) return fail(path, "must be a number");
    out = static_cast<float>(v->get<double>());
}

void DesignReader::atLeast(std::string_view path, float& out, float min) {
    const json* v = lookup(path, required());
    if (v == nullptr) return;
    if (!v->is_number()) return fail(path, "must be a number");
    if (!(v->get<double>() >= min)) return fail(path, "must be at least " + std::to_string(min));
    out = static_cast<float>(v->get<double>());
}

void DesignReader::positive(std::string_view path, float& out, bool required) {
    number(path, out, required);
    // Tests the stored float, so a default kept for an absent value is checked too, and a number
    // so small that it rounds to 0 is refused. By then `out` has already been changed.
    if (ok() && !(out > 0.0f)) fail(path, "must be greater than 0");
}

void DesignReader::integer(std::string_view path, int& out, int min, int max, bool required) {
    const json* v = lookup(path, required);
    if (v == nullptr) return;
    // The 0.5 only gives a non-number a value that is not whole; it is never stored. 4.0 passes as
    // 4, while 2.5 is refused.
    const double d = v->is_number() ? v->get<double>() : 0.5;
    if (!v->is_number() || d != std::floor(d)) return fail(path, "must be a whole number");
    // Must come before the cast, because converting a double outside the range of int is
    // undefined.
    if (d < min || d > max)
        return fail(path, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
    out = static_cast<int>(d);
}

void DesignReader::text(std::string_view path, std::string& out) {
    const json* v = lookup(path, required());
    if (v == nullptr) return;
    if (!v->is_string()) return fail(path, "must be a string");
    out = v->get<std::string>();
}

void DesignReader::texts(std::string_view path, std::vector<std::string>& out) {
    const json* v = lookup(path, required());
    if (v == nullptr) return;
    if (!v->is_array() || v->empty()) return fail(path, "must be a non-empty array of strings");
    // Gathered aside, so one item of the wrong type leaves the caller's list as it was.
    std::vector<std::string> read;
    for (const json& item : *v) {
        if (!item.is_string()) return fail(path, "must hold strings only");
        read.push_back(item.get<std::string>());
    }
    out = std::move(read);
}

void DesignReader::vector3(std::string_view path, Engine::Vector3& out) {
    // Two numbers are enough, and z then keeps its current value: with z at -5, [1, 2] gives {1,
    // 2, -5}.
    float xyz[3] = {0, 0, out.z};
    if (components(path, xyz, 2, 3)) out = {xyz[0], xyz[1], xyz[2]};
}

void DesignReader::vector2(std::string_view path, Engine::Vector2& out) {
    float xy[2] = {0, 0};
    if (components(path, xy, 2, 2)) out = {xy[0], xy[1]};
}

void DesignReader::color(std::string_view path, Engine::Color& out) {
    const json* v = lookup(path, required());
    if (v == nullptr) return;
    if (!v->is_string() || !parseColor(v->get_ref<const std::string&>(), out))
        return fail(path, "must be a colour \"#RRGGBB\"");
}

void DesignReader::colorRole(std::string_view path, Engine::Color& out) {
    const json* v = lookup(path, false);
    if (v == nullptr) return;
    // An array of any other shape fails this test and is then refused below because it is not a
    // string. ["#FF8000", 0.5] gives that colour at half opacity, and a plain string is fully
    // opaque.
    const bool withOpacity = v->is_array() && v->size() == 2 && (*v)[0].is_string() && (*v)[1].is_number();
    const json& rgb = withOpacity ? (*v)[0] : *v;
    const double opacity = withOpacity ? (*v)[1].get<double>() : 1.0;
    Engine::Color read;
    if (!rgb.is_string() || !parseColor(rgb.get_ref<const std::string&>(), read) || !(opacity >= 0.0 && opacity <= 1.0))
        return fail(path, "must be a colour \"#RRGGBB\" or [\"#RRGGBB\", an opacity from 0 to 1]");
    out = read.withAlpha(static_cast<float>(opacity));
}

void DesignReader::fail(std::string_view path, const std::string& what) {
    if (_error.empty()) _error = "design data: \"" + std::string(path) + "\" " + what;
}

// The typed readers all get their value here. Null means that the value is absent or that a fault
// stands, and the reader then leaves the caller's default untouched, so many values can be read in
// a row and the fault checked once at the end.
const json* DesignReader::lookup(std::string_view path, bool required) {
    if (!ok()) return nullptr;
    const json* v = nullptr;
    try {
        const json::json_pointer pointer = Pointer(path);
        // A key present with the value null counts as found, so it fails the reader's type check
        // instead of keeping the default.
        if (_document.contains(pointer)) v = &_document[pointer];
    } catch (const json::exception&) {
        v = nullptr;  // a step the document cannot have (an array position too large to count): absent
    }
    if (v == nullptr && required) fail(path, "is missing");
    return v;
}

// `out` needs room for `max` floats. It may be partly filled when this returns false, so the
// vector readers pass a local array and copy it only on true.
bool DesignReader::components(std::string_view path, float* out, size_t min, size_t max) {
    const json* v = lookup(path, required());
    if (v == nullptr) return false;
    if (!v->is_array() || v->size() < min || v->size() > max) {
        fail(path, max == 2 ? "must be an array of 2 numbers" : "must be an array of 2 or 3 numbers");
        return false;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        const json& item = (*v)[i];
        if (!item.is_number()) {
            fail(path, "must hold numbers only");
            return false;
        }
        out[i] = static_cast<float>(item.get<double>());
    }
    return true;
}

}  // namespace Scenes
