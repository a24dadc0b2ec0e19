// Whole gestures of the first finger for scripts and the bot.
#include "Sim/TouchDriver.h"

#include "Dice/DiceState.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Scenes/GameAssets.h"
#include "Scenes/SceneSetup.h"

namespace Sim {

namespace {

// The finger rests a whole frame between events; a drag gets at most this many frames to arrive.
constexpr int kMaxDragFrames = 240;
// "Over the centre of the cell": well inside the cell (cells are more than a unit wide).
constexpr float kArrivalTolerance = 0.01f;
// A real finger is never perfectly still; swaying by a fraction of a pixel keeps the touch in its
// moved phase, so the group goes on following.
constexpr float kSway = 0.002f;

}  // namespace

void TouchDriver::frame() {
    _frontend.step();
    if (_afterFrame) _afterFrame();
}

void TouchDriver::tap(Engine::Vector2 world) {
    _frontend.fingerDown(world);
    frame();
    _frontend.fingerUp();
    frame();
}

void TouchDriver::tapSpawn() {
    const Engine::Vector3 spawn = _frontend.assets().diceSpawnSettings.CurrentDicePosition();
    tap({spawn.x, spawn.y});
}

bool TouchDriver::cellCentre(int row, int col, Engine::Vector2& out) const {
    const auto& cells = _frontend.scenes().cells();
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= cells.size() ||
        static_cast<size_t>(col) >= cells[static_cast<size_t>(row)].size())
        return false;
    Engine::Node* cell = cells[static_cast<size_t>(row)][static_cast<size_t>(col)].get();
    if (cell == nullptr) return false;
    out = cell->position().xy();
    return true;
}

TouchDriver::PlaceResult TouchDriver::place(int row, int col, bool release) {
    Engine::Vector2 cell;
    if (!cellCentre(row, col, cell)) return PlaceResult::NO_SUCH_CELL;
    Scenes::GameAssets& assets = _frontend.assets();
    const Engine::Vector3 spawn = assets.diceSpawnSettings.CurrentDicePosition();
    _frontend.fingerDown({spawn.x, spawn.y});
    frame();

    PlaceResult result = PlaceResult::DID_NOT_ARRIVE;
    bool followed = false;
    for (int k = 0; k < kMaxDragFrames && _frontend.isRunning(); ++k) {
        Engine::Node* group = assets.diceData.CurrentDiceGroup().get();
        Engine::Node* first = group != nullptr ? group->child(0) : nullptr;
        if (first == nullptr) break;
        // The group follows a point 2 units above the finger; aim the finger so that the first die
        // (wherever the group's turn puts it) lands on the cell.
        const Engine::Vector2 offset = first->position().xy() - group->position().xy();
        const Engine::Vector2 finger = cell - offset - Engine::Vector2{0.0f, 2.0f};
        _frontend.fingerMove({finger.x + ((k & 1) ? kSway : -kSway), finger.y});
        frame();
        const Dice::DiceState state = assets.diceData.DiceStat();
        if (state != Dice::DiceState::MOVE) break;
        followed = true;
        Engine::Node* moved = assets.diceData.CurrentDiceGroup().get();  // re-read: a frame has passed
        Engine::Node* die = moved != nullptr ? moved->child(0) : nullptr;
        if (die != nullptr && Engine::distance(die->position().xy(), cell) <= kArrivalTolerance) {
            result = PlaceResult::RELEASED;
            break;
        }
    }
    if (!followed) result = PlaceResult::NOT_PICKED_UP;
    if (release && _frontend.isRunning()) {
        _frontend.fingerUp();
        frame();
    }
    return result;
}

void TouchDriver::press(Engine::NodeRef node) {
    Engine::Node* n = node.get();
    if (n == nullptr) return;
    tap(n->position().xy());
}

}  // namespace Sim
