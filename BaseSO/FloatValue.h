// Shared single float asset (times, speeds): components that refer to one instance share its value.
#pragma once

namespace BaseSO {

/// A shared 32-bit float behind the `Value` property.
class FloatValue {
public:
    FloatValue() = default;
    explicit FloatValue(float value) : _value(value) {}

    /// The current value.
    float Value() const { return _value; }
    /// Replaces the value for every component that refers to this asset.
    void SetValue(float value) { _value = value; }

private:
    float _value = 0.0f;
};

}  // namespace BaseSO
