// A small JSON value and reader for the design data (platform-free, so every frontend can use it).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Scenes {

class Json {
public:
    enum class Type { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT };
    using Member = std::pair<std::string, Json>;

    Json() = default;
    Json(bool value) : _type(Type::BOOL), _bool(value) {}
    Json(double value) : _type(Type::NUMBER), _number(value) {}
    Json(int value) : _type(Type::NUMBER), _number(value) {}
    Json(std::string value) : _type(Type::STRING), _string(std::move(value)) {}
    Json(const char* value) : _type(Type::STRING), _string(value) {}

    /// An empty array or object.
    static Json array();
    static Json object();

    /// Parses `text`; on failure returns false and writes a one-line reason (with the line number) to `error`.
    static bool parse(std::string_view text, Json& out, std::string& error);

    Type type() const { return _type; }
    bool isNull() const { return _type == Type::NUL; }
    bool isBool() const { return _type == Type::BOOL; }
    bool isNumber() const { return _type == Type::NUMBER; }
    bool isString() const { return _type == Type::STRING; }
    bool isArray() const { return _type == Type::ARRAY; }
    bool isObject() const { return _type == Type::OBJECT; }

    bool asBool() const { return _bool; }
    double asNumber() const { return _number; }
    const std::string& asString() const { return _string; }
    const std::vector<Json>& items() const { return _items; }
    const std::vector<Member>& members() const { return _members; }

    /// The member `key` of an object, or null when absent or when this is not an object.
    const Json* find(std::string_view key) const;
    /// The value at a dotted path such as "board.rows" (array steps by position: "colors.0"), or null.
    const Json* findPath(std::string_view path) const;

    /// Appends to an array.
    void push(Json value) { _items.push_back(std::move(value)); }
    /// Sets (or replaces) the member `key` of an object.
    void set(std::string_view key, Json value);
    /// Sets the value at a dotted path, making the objects on the way; false when a step is not an object.
    bool setPath(std::string_view path, Json value);
    /// Merges `other` into this value: objects member by member (recursively), anything else replaces.
    void merge(const Json& other);

private:
    Type _type = Type::NUL;
    bool _bool = false;
    double _number = 0.0;
    std::string _string;
    std::vector<Json> _items;
    std::vector<Member> _members;
};

}  // namespace Scenes
