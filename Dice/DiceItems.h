// The die node templates, one per value: entry t makes the die of value t + 1.
#pragma once

#include <array>

#include "Engine/NodeTemplate.h"
#include "Vocabulary/DieValues.h"

namespace Dice {

/// Shared asset with one die template per value; the exploding value's carries the "Scale" animation.
class DiceItems {
public:
    using Templates = std::array<const Engine::NodeTemplate*, TemplateCount>;

    DiceItems() = default;
    /// Templates in value order: `templates[t]` is the die of value t + 1; they outlive this asset.
    explicit DiceItems(const Templates& templates) : _diceTemplates(templates) {}

    /// The templates, indexed by template index (value − 1).
    const Templates& DiceTemplates() const { return _diceTemplates; }

private:
    Templates _diceTemplates{};
};

}  // namespace Dice
