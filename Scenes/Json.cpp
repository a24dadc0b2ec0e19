// A small JSON value and reader for the design data.
#include "Scenes/Json.h"

#include <cstdlib>
#include <string>

namespace Scenes {

namespace {

// Turns JSON text into a tree of Json values and provides lookup, editing and merging on that
// tree. The reader is a recursive descent over one shared cursor, _pos: a method starts on the
// first character of its piece and, on success, leaves the cursor just after it. A failure travels
// up as false while _error keeps its reason, and Json::parse hands over the tree only when the
// whole text was read. Objects are lists searched from the front, so members keep their insertion
// order and a lookup takes longer as the list grows.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    // Accepts exactly one value with optional space around it: "1 2" fails because the cursor
    // stops at the 2, before the end. On failure out may hold a partly built value, which is why
    // parse passes in its own.
    bool document(Json& out, std::string& error) {
        skipSpace();
        if (!value(out, 0)) {
            error = message();
            return false;
        }
        skipSpace();
        if (_pos != _text.size()) {
            fail("unexpected text after the value");
            error = message();
            return false;
        }
        return true;
    }

private:
    // Deep nesting would only come from a broken or hostile file; refuse it rather than overflow the stack.
    static constexpr int kMaxDepth = 64;

    // Picks the reader from the first character and needs the space before it already skipped. The
    // outermost value has depth 0 and containers pass depth + 1, so 65 nested empty arrays pass
    // and 66 fail.
    bool value(Json& out, int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        if (_pos >= _text.size()) return fail("unexpected end of text");
        const char c = _text[_pos];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            std::string s;
            if (!string(s)) return false;
            out = Json(std::move(s));
            return true;
        }
        // Only the prefix is compared. In "truex" the x stays unread, and the caller rejects it
        // because it is no separator, closing bracket or end of text.
        if (literal("true")) {
            out = Json(true);
            return true;
        }
        if (literal("false")) {
            out = Json(false);
            return true;
        }
        if (literal("null")) {
            out = Json();
            return true;
        }
        // Whatever is left must be a number, so a stray character ends with that method's
        // "expected a value".
        return number(out);
    }

    bool object(Json& out, int depth) {
        ++_pos;  // '{'
        out = Json::object();
        skipSpace();
        if (peek('}')) {
            ++_pos;
            return true;
        }
        for (;;) {
            skipSpace();
            // This check also runs after a comma, so {"a":1,} is refused: the closing brace is not
            // a quote.
            if (!peek('"')) return fail("expected a member name in quotes");
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (!peek(':')) return fail("expected ':' after a member name");
            ++_pos;
            skipSpace();
            Json member;
            if (!value(member, depth + 1)) return false;
            // A repeated name replaces the earlier value: {"a":1,"a":2} gives one member, 2, in
            // the first one's place.
            out.set(key, std::move(member));
            skipSpace();
            if (peek(',')) {
                ++_pos;
                continue;
            }
            if (peek('}')) {
                ++_pos;
                return true;
            }
            return fail("expected ',' or '}' in an object");
        }
    }

    bool array(Json& out, int depth) {
        ++_pos;  // '['
        out = Json::array();
        skipSpace();
        if (peek(']')) {
            ++_pos;
            return true;
        }
        for (;;) {
            skipSpace();
            Json item;
            if (!value(item, depth + 1)) return false;
            out.push(std::move(item));
            skipSpace();
            if (peek(',')) {
                ++_pos;
                continue;
            }
            if (peek(']')) {
                ++_pos;
                return true;
            }
            return fail("expected ',' or ']' in an array");
        }
    }

    // Appends the decoded text to out, so callers pass an empty string. The cursor must be on the
    // opening quote and ends after the closing one.
    bool string(std::string& out) {
        ++_pos;  // opening quote
        while (_pos < _text.size()) {
            const char c = _text[_pos++];
            if (c == '"') return true;
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            // A backslash as the last character has nothing to escape, so it falls through to the
            // unterminated string error.
            if (_pos >= _text.size()) break;
            const char e = _text[_pos++];
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    unsigned code = 0;
                    if (!hex4(code)) return fail("bad \\u escape");
                    appendUtf8(out, code);
                    break;
                }
                default: return fail("unknown escape in a string");
            }
        }
        return fail("unterminated string");
    }

    // Shifts four digits into code, which must be 0 on entry: "00e9" gives 0, 0, 14, 233. The
    // length is checked first, so the loop can read without testing for the end.
    bool hex4(unsigned& code) {
        if (_pos + 4 > _text.size()) return false;
        for (int i = 0; i < 4; ++i) {
            const char h = _text[_pos++];
            code <<= 4;
            if (h >= '0' && h <= '9') code |= unsigned(h - '0');
            else if (h >= 'a' && h <= 'f') code |= unsigned(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') code |= unsigned(h - 'A' + 10);
            else return false;
        }
        return true;
    }

    // Four hex digits give at most 0xFFFF, so three bytes are the longest form needed. For
    // example, 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }

    // Walks over sign, digits, fraction and exponent before converting, because strtod alone would
    // also take forms such as "inf" or hexadecimal. "-1.5e3" passes all four steps and gives
    // -1500.
    bool number(Json& out) {
        const size_t start = _pos;
        if (peek('-')) ++_pos;
        if (_pos >= _text.size() || !isDigit(_text[_pos])) return fail("expected a value");
        while (_pos < _text.size() && isDigit(_text[_pos])) ++_pos;
        if (peek('.')) {
            ++_pos;
            if (_pos >= _text.size() || !isDigit(_text[_pos])) return fail("expected digits after '.'");
            while (_pos < _text.size() && isDigit(_text[_pos])) ++_pos;
        }
        if (peek('e') || peek('E')) {
            ++_pos;
            if (peek('+') || peek('-')) ++_pos;
            if (_pos >= _text.size() || !isDigit(_text[_pos])) return fail("expected an exponent");
            while (_pos < _text.size() && isDigit(_text[_pos])) ++_pos;
        }
        // strtod needs a terminated buffer; numbers are short.
        const std::string digits(_text.substr(start, _pos - start));
        out = Json(std::strtod(digits.c_str(), nullptr));
        return true;
    }

    // Moves the cursor only on a match, so the next word can be tried from the same place. Near
    // the end substr returns a shorter piece, which simply compares unequal.
    bool literal(std::string_view word) {
        if (_text.substr(_pos, word.size()) != word) return false;
        _pos += word.size();
        return true;
    }

    void skipSpace() {
        while (_pos < _text.size()) {
            const char c = _text[_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++_pos;
        }
    }

    bool peek(char c) const { return _pos < _text.size() && _text[_pos] == c; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Returns false so that callers can report and leave in one statement. The first reason is
    // kept, being the closest to the cause.
    bool fail(const char* what) {
        if (_error.empty()) _error = what;
        return false;
    }

    std::string message() const {
        int line = 1;
        for (size_t i = 0; i < _pos && i < _text.size(); ++i)
            if (_text[i] == '\n') ++line;
        return "line " + std::to_string(line) + ": " + _error;
    }

    // A view, not a copy: the text must outlive the reader.
    std::string_view _text;
    size_t _pos = 0;
    std::string _error;
};

}  // namespace

Json Json::array() {
    Json j;
    j._type = Type::ARRAY;
    return j;
}

Json Json::object() {
    Json j;
    j._type = Type::OBJECT;
    return j;
}

// Reads into a separate value, so a failed parse leaves out as it was. On success error is not
// touched.
bool Json::parse(std::string_view text, Json& out, std::string& error) {
    Reader reader(text);
    Json result;
    if (!reader.document(result, error)) return false;
    out = std::move(result);
    return true;
}

// The result points into this object's own storage, and adding a member later may move it.
const Json* Json::find(std::string_view key) const {
    if (_type != Type::OBJECT) return nullptr;
    for (const Member& m : _members)
        if (m.first == key) return &m.second;
    return nullptr;
}

// For "colors.0" the first turn finds the member "colors" and the second takes item 0 of that
// array. A missing step makes node null, which ends the walk.
const Json* Json::findPath(std::string_view path) const {
    const Json* node = this;
    while (node != nullptr) {
        const size_t dot = path.find('.');
        const std::string_view key = path.substr(0, dot);
        if (node->isArray()) {
            // A step into an array is its decimal position ("colors.0").
            size_t position = 0;
            // An empty key is no position, so "colors." gives null when "colors" is an array.
            bool digits = !key.empty();
            for (char c : key) {
                if (c < '0' || c > '9') digits = false;
                else position = position * 10 + size_t(c - '0');
            }
            node = digits && position < node->_items.size() ? &node->_items[position] : nullptr;
        } else {
            node = node->find(key);
        }
        if (dot == std::string_view::npos) return node;
        path.remove_prefix(dot + 1);
    }
    return nullptr;
}

void Json::set(std::string_view key, Json value) {
    // Any other kind of value, even an array with items, is dropped here and replaced by an empty
    // object.
    if (_type != Type::OBJECT) *this = object();
    for (Member& m : _members) {
        if (m.first == key) {
            m.second = std::move(value);
            return;
        }
    }
    _members.emplace_back(std::string(key), std::move(value));
}

// On a null value "a.b" first makes the root an object, adds "a" as null, turns that into an
// object on the next turn and sets "b" in it. Objects made on the way stay even when a later step
// returns false.
bool Json::setPath(std::string_view path, Json value) {
    Json* node = this;
    for (;;) {
        if (node->_type == Type::NUL) *node = object();
        // A number, string or array in the way stops the walk. Unlike findPath, this method has no
        // steps by position.
        if (node->_type != Type::OBJECT) return false;
        const size_t dot = path.find('.');
        const std::string_view key = path.substr(0, dot);
        if (key.empty()) return false;
        if (dot == std::string_view::npos) {
            node->set(key, std::move(value));
            return true;
        }
        Json* next = nullptr;
        for (Member& m : node->_members)
            if (m.first == key) next = &m.second;
        if (next == nullptr) {
            node->_members.emplace_back(std::string(key), Json());
            // Taken after the insertion, because growing the vector may move its members and leave
            // earlier pointers dangling.
            next = &node->_members.back().second;
        }
        node = next;
        path.remove_prefix(dot + 1);
    }
}

// Merging {"a":{"x":5}} into {"a":{"x":1,"y":2}} gives {"a":{"x":5,"y":2}}. Arrays are replaced
// whole, and so is a value that meets null.
void Json::merge(const Json& other) {
    if (_type != Type::OBJECT || other._type != Type::OBJECT) {
        *this = other;
        return;
    }
    for (const Member& m : other._members) {
        Json* mine = nullptr;
        for (Member& own : _members)
            if (own.first == m.first) mine = &own.second;
        if (mine != nullptr) mine->merge(m.second);
        else _members.push_back(m);
    }
}

}  // namespace Scenes
