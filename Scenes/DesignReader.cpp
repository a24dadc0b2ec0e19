// Reads design values by dotted path out of a JSON document and keeps the first fault.
#include "Scenes/DesignReader.h"

#include <cmath>
#include <cstdint>

namespace Scenes {

namespace {

bool ParseHex(const std::string& text, Engine::Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    std::uint32_t rgb = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        rgb <<= 4;
        if (c >= '0' && c <= '9') rgb |= std::uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f') rgb |= std::uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') rgb |= std::uint32_t(c - 'A' + 10);
        else return false;
    }
    out = Engine::Color::fromHex(rgb);
    return true;
}

}  // namespace

void DesignReader::number(std::string_view path, float& out, bool required) {
    const Json* v = lookup(path, required);
    if (v == nullptr) return;
    if (!v->isNumber()) return fail(path, "must be a number");
    out = static_cast<float>(v->asNumber());
}

void DesignReader::atLeast(std::string_view path, float& out, float min) {
    const Json* v = lookup(path, required());
    if (v == nullptr) return;
    if (!v->isNumber()) return fail(path, "must be a number");
    if (!(v->asNumber() >= min)) return fail(path, "must be at least " + std::to_string(min));
    out = static_cast<float>(v->asNumber());
}

void DesignReader::positive(std::string_view path, float& out, bool required) {
    number(path, out, required);
    if (ok() && !(out > 0.0f)) fail(path, "must be greater than 0");
}

void DesignReader::integer(std::string_view path, int& out, int min, int max, bool required) {
    const Json* v = lookup(path, required);
    if (v == nullptr) return;
    const double d = v->isNumber() ? v->asNumber() : 0.5;
    if (!v->isNumber() || d != std::floor(d)) return fail(path, "must be a whole number");
    if (d < min || d > max)
        return fail(path, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
    out = static_cast<int>(d);
}

void DesignReader::text(std::string_view path, std::string& out) {
    const Json* v = lookup(path, required());
    if (v == nullptr) return;
    if (!v->isString()) return fail(path, "must be a string");
    out = v->asString();
}

void DesignReader::texts(std::string_view path, std::vector<std::string>& out) {
    const Json* v = lookup(path, required());
    if (v == nullptr) return;
    if (!v->isArray() || v->items().empty()) return fail(path, "must be a non-empty array of strings");
    std::vector<std::string> read;
    for (const Json& item : v->items()) {
        if (!item.isString()) return fail(path, "must hold strings only");
        read.push_back(item.asString());
    }
    out = std::move(read);
}

void DesignReader::vector3(std::string_view path, Engine::Vector3& out) {
    float xyz[3] = {0, 0, out.z};
    if (components(path, xyz, 2, 3)) out = {xyz[0], xyz[1], xyz[2]};
}

void DesignReader::vector2(std::string_view path, Engine::Vector2& out) {
    float xy[2] = {0, 0};
    if (components(path, xy, 2, 2)) out = {xy[0], xy[1]};
}

void DesignReader::color(std::string_view path, Engine::Color& out) {
    const Json* v = lookup(path, required());
    if (v == nullptr) return;
    if (!v->isString() || !ParseHex(v->asString(), out)) return fail(path, "must be a colour \"#RRGGBB\"");
}

void DesignReader::fail(std::string_view path, const std::string& what) {
    if (_error.empty()) _error = "design data: \"" + std::string(path) + "\" " + what;
}

const Json* DesignReader::lookup(std::string_view path, bool required) {
    if (!ok()) return nullptr;
    const Json* v = _document.findPath(path);
    if (v == nullptr && required) fail(path, "is missing");
    return v;
}

bool DesignReader::components(std::string_view path, float* out, size_t min, size_t max) {
    const Json* v = lookup(path, required());
    if (v == nullptr) return false;
    if (!v->isArray() || v->items().size() < min || v->items().size() > max) {
        fail(path, max == 2 ? "must be an array of 2 numbers" : "must be an array of 2 or 3 numbers");
        return false;
    }
    for (size_t i = 0; i < v->items().size(); ++i) {
        if (!v->items()[i].isNumber()) {
            fail(path, "must hold numbers only");
            return false;
        }
        out[i] = static_cast<float>(v->items()[i].asNumber());
    }
    return true;
}

}  // namespace Scenes
