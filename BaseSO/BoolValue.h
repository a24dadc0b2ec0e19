// Shared single boolean asset: components that refer to one instance share its value.
#pragma once

namespace BaseSO {

/// A shared flag, read and written directly.
class BoolValue {
public:
    bool Value = false;
};

}  // namespace BaseSO
