// The component on every die node: the die's value, fixed by its template.
#pragma once

#include "Engine/Component.h"

namespace Dice {

/// A die's value, 1 to 7; it never changes on a node (a merge makes a new node of the next value).
class DiceComponent final : public Engine::Component {
public:
    explicit DiceComponent(int id) : _id(id) {}

    /// The die's value (its template index plus one).
    int Id() const { return _id; }

private:
    int _id;
};

}  // namespace Dice
