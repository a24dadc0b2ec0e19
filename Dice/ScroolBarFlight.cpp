// The flight of a die into the progress bar: collected by a merge, or swept off the board by a clear.
#include "Dice/ScroolBarFlight.h"

#include <utility>

#include "Engine/Component.h"
#include "Engine/Ease.h"
#include "Engine/Node.h"

namespace Dice {

std::array<Engine::Tween, 2> FlyDiceToScroolBar(const Engine::Component& sender, Engine::NodeRef die,
                                                Engine::NodeRef scroolBarTr, std::function<void()> landed) {
    if (!die) return {};
    const Engine::Vector3 target = scroolBarTr ? scroolBarTr->position() : Engine::Vector3{};
    // The tweens die with the die; the check on the sender's node covers the sender going away (the
    // tutorial's node is destroyed with everything under it) while the die is still in the air.
    const Engine::NodeRef self = sender.nodeRef();
    Engine::Tween move =
        Engine::Tween::move(die, target, ScroolBarFlightTime).onComplete([self, landed = std::move(landed)] {
            if (self) landed();
        });
    Engine::Tween shrink = Engine::Tween::scale(die, 0.0f, ScroolBarFlightTime).ease(Engine::Ease::InExpo);
    return {move, shrink};
}

}  // namespace Dice
