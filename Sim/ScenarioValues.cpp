// Expectations of scenario files: parsing "KEY OP VALUE" and testing it against the probe's values.
#include "Sim/ScenarioValues.h"

#include <cmath>
#include <sstream>

#include "Sim/GameProbe.h"
#include "Sim/ScenarioNumbers.h"

namespace Sim {

namespace {

using nlohmann::json;

// The time an `until` gets when its line names none. ParseExpectation also hands it out for
// `expect`, which never reads it.
constexpr double kDefaultUntilSeconds = 10.0;
// An absolute margin, so 2.00005 equals 2 while 2.001 does not. Equal applies it, and so `==`,
// `!=` and `contains` share it; the ordering operators in Compare look at the exact values.
constexpr double kNumberTolerance = 1e-4;

// ParseExpectation refuses any operator that is not listed here, and Compare relies on that for
// its last case. A new operator needs an entry here, a branch in Compare and a place in the
// refusal message.
const char* const kOps[] = {"==", "!=", "<=", ">=", "<", ">", "contains", "!contains"};

// Text with spaces, quotes or brackets fails here, so such a string has to be written as quoted
// JSON.
bool IsBareWord(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Strips spaces and tabs only; blank text comes back empty, which ParseValue refuses.
std::string TrimCopy(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// Recurses through arrays and objects so that the number tolerance also holds for numbers deep
// inside them, which the library's own `==` would compare exactly.
bool Equal(const json& a, const json& b) {
    // Both sides go through double, so the integer 3 equals 3.0.
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= kNumberTolerance;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Equal(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // With equal sizes, finding every key of `a` in `b` proves that both have the same keys,
        // so `b` needs no walk of its own.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !Equal(it.value(), *other)) return false;
        }
        return true;
    }
    // Reached by strings, booleans, nulls and mixed types; `true` and 1 differ, as do 5 and "5".
    return a == b;
}

// Tests one array element for Contains. Strings match by substring, but an event's name must match
// in full; a wanted array falls through to Equal, so ["A.B", 2] matches only an event with exactly
// that argument.
bool Matches(const json& element, const json& wanted) {
    if (element.is_string() && wanted.is_string())
        return element.get<std::string>().find(wanted.get<std::string>()) != std::string::npos;
    // A recorded event ["Owner.Channel", args...] matches its channel's name.
    if (element.is_array() && !element.empty() && element[0].is_string() && wanted.is_string())
        return element[0].get<std::string>() == wanted.get<std::string>();
    return Equal(element, wanted);
}

bool Contains(const json& actual, const json& wanted) {
    if (actual.is_string() && wanted.is_string())
        return actual.get<std::string>().find(wanted.get<std::string>()) != std::string::npos;
    if (actual.is_object() && wanted.is_string()) return actual.contains(wanted.get<std::string>());
    // Numbers, booleans and null contain nothing, so `!contains` holds for them, also for a path
    // that leads nowhere.
    if (!actual.is_array()) return false;
    // The wanted value is first tried as one single element, so a wanted [1,2] is found in
    // [[1,2],3] before it is taken as a sequence.
    for (const json& element : actual)
        if (Matches(element, wanted)) return true;
    if (!wanted.is_array() || wanted.empty()) return false;
    // The wanted elements in this order, with anything in between.
    size_t next = 0;
    // Takes the earliest match for each wanted element: [1,5,2,3] contains [1,2,3] because `next`
    // climbs to 3, but not [3,2], as nothing follows the 3. One actual element serves at most one
    // wanted element.
    for (const json& element : actual)
        if (next < wanted.size() && Matches(element, wanted[next])) ++next;
    return next == wanted.size();
}

// Walks "a.b.2" into a value: object members by name, array elements by position.
json Navigate(const json& root, std::string_view path) {
    // A pointer moves down the tree, so only the value finally reached is copied.
    const json* node = &root;
    while (!path.empty()) {
        const size_t dot = path.find('.');
        const std::string step(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        // `size` means the length only as the last step and only where no member has that name;
        // otherwise it is looked up like any other step.
        if (step == "size" && path.empty() && (node->is_array() || node->is_object()) && !node->contains("size"))
            return node->size();
        if (node->is_object()) {
            auto it = node->find(step);
            // The nullptr becomes JSON null, so a missing path is not an error and `KEY == null`
            // can test for absence.
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            size_t index = 0;
            bool digits = !step.empty();
            for (char c : step) {
                if (c < '0' || c > '9') digits = false;
                else index = index * 10 + size_t(c - '0');
            }
            // An empty step, as in "a..b", has no digits and is no index either.
            if (!digits || index >= node->size()) return nullptr;
            node = &(*node)[index];
        } else {
            return nullptr;
        }
    }
    return *node;
}

}  // namespace

// Counts brackets in one pass without recursion and stops at the first one too many: with depth 2,
// `[[1]]` passes and `[[[` fails at its third bracket.
bool NestsWithin(std::string_view text, int depth) {
    int open = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that `\"` does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++open > depth) return false;
        } else if (c == ']' || c == '}') {
            --open;
        }
    }
    return true;
}

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](unsigned char byte) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    };
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            // Tabs and line breaks are below 0x20 too, so the result stays on one line.
            if (byte < 0x20 || byte == 0x7f) escape(byte);
            else out += static_cast<char>(byte);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence stays as it is, unless it encodes a control character (U+0080 to U+009F).
        const int length = byte >= 0xf0 && byte < 0xf5 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc2 && byte < 0xe0 ? 2 : 0;
        // A sequence that the end of the text cuts short is not whole, and this test also keeps
        // the loop below from reading past the end.
        bool whole = length > 0 && i + length <= text.size();
        for (int k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (whole && length == 3) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            whole = !(byte == 0xe0 && second < 0xa0) && !(byte == 0xed && second >= 0xa0);  // overlong, surrogate
        }
        if (whole && length == 4) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            whole = !(byte == 0xf0 && second < 0x90) && !(byte == 0xf4 && second >= 0x90);  // overlong, past U+10FFFF
        }
        // The bytes c2 9b encode a control character; both get escaped, 9b on the next round
        // because it cannot begin a sequence.
        if (whole && length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) whole = false;
        if (!whole) {
            // Only this byte is consumed and the next is judged afresh, so e2 followed by `A`
            // gives `\xe2A`.
            escape(byte);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

// The cut counts bytes and may split a UTF-8 character; Printable then writes the leftover bytes
// as escapes.
std::string Quoted(std::string_view text, size_t most) {
    if (text.size() <= most) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, most)) + "...\"";
}

// Call it only for text that ParseValue refused: it repeats the depth test to tell the two causes
// apart and does not try to parse.
std::string ValueRefusal(const std::string& what, std::string_view text) {
    if (!NestsWithin(text, kDeepestNesting))
        return what + " nests too deep (more than " + std::to_string(kDeepestNesting) + " levels)";
    return what + " is not JSON: " + Quoted(text);
}

// JSON goes first, so `12`, `true` and `null` keep their types and only what is left can be a bare
// word; the string "12" needs its quotes. On failure `out` is untouched.
bool ParseValue(std::string_view text, json& out) {
    const std::string t = TrimCopy(text);
    if (t.empty() || !NestsWithin(t, kDeepestNesting)) return false;
    // The `false` turns exceptions off; bad text comes back as a discarded value instead.
    json parsed = json::parse(t, nullptr, false);
    if (!parsed.is_discarded()) {
        out = std::move(parsed);
        return true;
    }
    if (IsBareWord(t)) {
        out = t;
        return true;
    }
    return false;
}

bool ParseExpectation(std::string_view text, bool withSeconds, Expectation& out, double& seconds, std::string& why) {
    std::istringstream in{std::string(text)};
    std::string key, op;
    // Words split at white space, so the operator must stand apart: `score==9` is a single word
    // and is refused.
    if (!(in >> key >> op)) {
        why = "an expectation is KEY OP VALUE";
        return false;
    }
    bool knownOp = false;
    for (const char* o : kOps) knownOp = knownOp || op == o;
    if (!knownOp) {
        why = "unknown operator " + Quoted(op) + " (use == != < <= > >= contains !contains)";
        return false;
    }
    std::string rest;
    std::getline(in, rest);
    rest = TrimCopy(rest);
    seconds = kDefaultUntilSeconds;
    json value;
    // The whole rest is tried as a value first, so in `score == 5` the 5 is the value and never
    // the time-out. `9 5` is not JSON, which leads to the split below: value 9, 5 seconds.
    if (!ParseValue(rest, value)) {
        // "until score == 9 5": the last word may be the timeout.
        const size_t cut = rest.find_last_of(" \t");
        double s = 0;
        bool timed = false;
        if (withSeconds && cut != std::string::npos) timed = ParseNumber(rest.substr(cut + 1), s);
        if (timed && (s < 0 || s > kLongestSeconds)) {
            why = "the time-out must be a number of seconds from 0 to " + Format(kLongestSeconds);
            return false;
        }
        if (!timed || !ParseValue(rest.substr(0, cut), value)) {
            why = rest.empty() ? "the expectation has no value" : ValueRefusal("the value", rest);
            return false;
        }
        seconds = s;
    }
    // Compare would answer false for any other type, whatever the game did, so such a line is
    // refused at reading.
    if ((op == "<" || op == "<=" || op == ">" || op == ">=") && !value.is_number() && !value.is_string()) {
        why = "\"" + op + "\" compares numbers or strings";
        return false;
    }
    out.key = key;
    out.op = op;
    out.value = std::move(value);
    return true;
}

// Expects an operator from `kOps`; anything unknown would be taken as `>=`.
bool Compare(const json& actual, const std::string& op, const json& expected) {
    if (op == "==") return Equal(actual, expected);
    if (op == "!=") return !Equal(actual, expected);
    if (op == "contains") return Contains(actual, expected);
    if (op == "!contains") return !Contains(actual, expected);
    const bool numbers = actual.is_number() && expected.is_number();
    const bool strings = actual.is_string() && expected.is_string();
    // Values of different types have no order, so with a null `actual` both `<` and `>=` are
    // false.
    if (!numbers && !strings) return false;
    // Strings compare character by character: "10" comes before "9".
    const int order = numbers ? (actual.get<double>() < expected.get<double>()   ? -1
                                 : actual.get<double>() > expected.get<double>() ? 1
                                                                                 : 0)
                              : actual.get<std::string>().compare(expected.get<std::string>());
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    return order >= 0;
}

// Splits at the first dot: "board.2.3" asks the probe for `board` and walks "2.3" inside it. With
// `consume` the probe is asked for the whole record, even when the path picks one part. `actual`
// is set on failure too, for the message.
bool Holds(const Expectation& e, GameProbe& probe, bool consume, json& actual) {
    const size_t dot = e.key.find('.');
    const std::string head = e.key.substr(0, dot);
    const json whole = probe.value(head, consume);
    actual = dot == std::string::npos ? whole : Navigate(whole, std::string_view(e.key).substr(dot + 1));
    return Compare(actual, e.op, e.value);
}

// The stream's default of six significant digits: 10.0 gives "10", 0.5 gives "0.5" and 1234567
// gives "1.23457e+06".
std::string Format(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace Sim
