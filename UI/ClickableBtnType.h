// Which in-world button was pressed, passed with the button channels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace UI {

/// The in-world buttons by role.
enum class ClickableBtnType : std::int32_t {
    PAUSE = 0,
    BACK = 1,
    CHANGE = 2,
    GOTIT = 3,
    PREVIEW = 4,
    CLOSE = 5,
    DICE = 6,
};

/// Every button type, in the enumeration's order: what a name is looked up in (keep it beside the enum).
inline constexpr std::array<ClickableBtnType, 7> AllClickableBtnTypes = {
    ClickableBtnType::PAUSE,   ClickableBtnType::BACK,  ClickableBtnType::CHANGE, ClickableBtnType::GOTIT,
    ClickableBtnType::PREVIEW, ClickableBtnType::CLOSE, ClickableBtnType::DICE,
};

/// The enumerator's name ("PAUSE", ...), or "?" for a number outside the enumeration.
constexpr std::string_view ClickableBtnTypeName(ClickableBtnType type) {
    switch (type) {
        case ClickableBtnType::PAUSE: return "PAUSE";
        case ClickableBtnType::BACK: return "BACK";
        case ClickableBtnType::CHANGE: return "CHANGE";
        case ClickableBtnType::GOTIT: return "GOTIT";
        case ClickableBtnType::PREVIEW: return "PREVIEW";
        case ClickableBtnType::CLOSE: return "CLOSE";
        case ClickableBtnType::DICE: return "DICE";
    }
    return "?";
}

/// The type whose name is `name`, or none.
constexpr std::optional<ClickableBtnType> ClickableBtnTypeNamed(std::string_view name) {
    for (const ClickableBtnType type : AllClickableBtnTypes)
        if (ClickableBtnTypeName(type) == name) return type;
    return std::nullopt;
}

}  // namespace UI
