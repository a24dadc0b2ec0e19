// The flight of a die into the progress bar: collected by a merge, or swept off the board by a clear.
#pragma once

#include <array>
#include <functional>

#include "Engine/NodeRef.h"
#include "Engine/Tween.h"

namespace Engine {
class Component;
}

namespace Dice {

/// How long a die takes to reach the progress bar.
inline constexpr float ScroolBarFlightTime = 0.3f;

/// Flies `die` to the progress bar (`scroolBarTr`'s position; the origin when there is none), shrinking
/// it to nothing on the way, and runs `landed` when it arrives unless the node of `sender` (the
/// component that sent it) has gone by then. Nothing for a die that is gone. Returns the flight's two
/// tweens, the move and the shrink; both die with the die.
std::array<Engine::Tween, 2> FlyDiceToScroolBar(const Engine::Component& sender, Engine::NodeRef die,
                                                Engine::NodeRef scroolBarTr, std::function<void()> landed);

}  // namespace Dice
