// Shared single integer asset: components that refer to one instance share its value.
#pragma once

#include <cstdint>

namespace BaseSO {

/// A shared signed 32-bit value behind the `Value` property.
class IntValue {
public:
    IntValue() = default;
    explicit IntValue(std::int32_t value) : _value(value) {}

    /// The current value.
    std::int32_t Value() const { return _value; }
    /// Replaces the value for every component that refers to this asset.
    void SetValue(std::int32_t value) { _value = value; }

private:
    std::int32_t _value = 0;
};

}  // namespace BaseSO
