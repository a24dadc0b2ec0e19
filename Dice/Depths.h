// The depths (world z, lower is nearer the viewer) at which the dice and their effects are drawn.
#pragma once

namespace Dice {

/// Dice that lie on the board.
inline constexpr float BoardDepth = -1.5f;
/// Dice being drawn into a merge, above those on the board.
inline constexpr float CollectDepth = -2.5f;
/// The start point of the lightning lines, above every die.
inline constexpr float LightningStartDepth = -3.6f;

}  // namespace Dice
