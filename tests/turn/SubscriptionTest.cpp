// The placement components hear their channels only while they are active, and each exactly once.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceCollectController.h"
#include "Game/Manager.h"
#include "TurnScene.h"

namespace TurnTest {
namespace {

// Counts the handlers on each channel the board listens to and follows the counts through the life
// of the board node: started, deactivated, activated again, destroyed. Each stage is compared with
// counts taken before the board existed, so handlers already present do not matter.
class SubscriptionTest : public TurnScene {};

// A handler left behind by an inactive or destroyed component would be called into a dead object.
TEST_F(SubscriptionTest, HandlersComeWithActivationAndGoWithDeactivationAndDestruction) {
    struct Channel {
        const char* name;
        std::function<std::size_t()> count;
        std::size_t heard;  // handlers the board's components add
    };
    const Channel channels[] = {
        // The drag and the drop (which follows whether the finger left the tray).
        {"OnBegan", [] { return Inp::InputController::OnBegan.handlerCount(); }, 2},
        {"OnMove", [] { return Inp::InputController::OnMove.handlerCount(); }, 2},
        {"OnDrop", [] { return Inp::InputController::OnDrop.handlerCount(); }, 2},  // drop and rotation
        {"DiceCollisionEnter", [] { return Dice::DiceMovementController::DiceCollisionEnter.handlerCount(); }, 1},
        {"DiceCollisionExit", [] { return Dice::DiceMovementController::DiceCollisionExit.handlerCount(); }, 1},
        {"DiceInserted", [] { return Dice::DiceDropController::DiceInserted.handlerCount(); }, 1},
        {"DiceLoaded", [] { return Dice::AbstractBaseDiceSpawnController::DiceLoaded.handlerCount(); }, 1},
        {"CurrentDiceInitalized",
         [] { return Dice::AbstractBaseDiceSpawnController::CurrentDiceInitalized.handlerCount(); }, 1},
        {"DiceCollectCompleted", [] { return Dice::DiceCollectController::DiceCollectCompleted.handlerCount(); }, 1},
        {"NewDiceCreated", [] { return Dice::DiceCollectController::NewDiceCreated.handlerCount(); }, 1},
        {"GameClearStarted", [] { return Game::Manager::GameClearStarted.handlerCount(); }, 1},
    };
    std::vector<std::size_t> before;
    for (const Channel& c : channels) before.push_back(c.count());
    const auto expectHeard = [&](bool active, const char* when) {
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(channels[i].count(), before[i] + (active ? channels[i].heard : 0)) << channels[i].name << when;
    };

    startBoard();
    expectHeard(true, " after start");
    boardNode->setActive(false);
    expectHeard(false, " while inactive");
    boardNode->setActive(true);
    expectHeard(true, " active again");
    boardNode->destroy();
    frame();
    expectHeard(false, " after destruction");
}

}  // namespace
}  // namespace TurnTest
