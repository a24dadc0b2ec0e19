// The die values: the lowest, the highest (which explodes instead of merging) and one template per value.
#pragma once

namespace Dice {

/// The lowest die value (a cell without a die holds 0).
inline constexpr int LowestValue = 1;
/// The highest die value: a group of it has no next value to merge into, so it explodes.
inline constexpr int HighestValue = 7;
/// The value whose groups explode rather than merge.
inline constexpr int ExplodingValue = HighestValue;
/// One die template per value; template index t is the die of value t + 1.
inline constexpr int TemplateCount = HighestValue - LowestValue + 1;
/// How many equal dice touching along an edge merge (or, of the exploding value, explode).
inline constexpr int MergeCount = 3;
/// The highest value a new group may draw is the board's highest, but never less than this.
inline constexpr int LeastDrawnValue = 2;

static_assert(LowestValue == 1, "template index t is the die of value t + 1");

}  // namespace Dice
