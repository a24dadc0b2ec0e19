// Drags through the real touch path with the shipped design: wherever and however fast the finger
// goes, the group lands under it, and a finger brought back to the tray returns it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Dice/DiceState.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Node.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Platform/KeyValueStore.h"
#include "Save/SaveSystem.h"
#include "Scenes/GameAssets.h"
#include "Scenes/SceneSetup.h"
#include "Vocabulary/Data.h"
#include "Vocabulary/Index.h"

namespace {

using Engine::Vector2;
using Frontends::Headless::HeadlessFrontend;

constexpr int kOccupiedRow = 2, kOccupiedCol = 3;
// The group is held this far above the finger.
constexpr float kAboveFinger = 2.0f;

// Each case starts afresh from one record: a single 3 to place, one 5 on the board.
class DragPathTest : public ::testing::Test {
protected:
    void OpenGame(std::vector<int> current = {2}) {
        frontend.reset();
        frontend = std::make_unique<HeadlessFrontend>(Frontends::Headless::HeadlessOptions{});
        std::string error;
        ASSERT_TRUE(frontend->prepare(error)) << error;
        frontend->store().setBool("FirstMode", false);
        Save::Data record;
        record.diceMatrix = std::make_shared<Dice::IntGrid>(5, 5);
        record.diceMatrix->at(kOccupiedRow, kOccupiedCol) = 5;
        record.currentDiceList = current;
        record.nextDiceList = {0};
        record.scroolBarAmount = 360;
        Save::SaveSystem::SaveData(record);
        frontend->start();
        for (int i = 0; i < 300 && assets().diceData.DiceStat() != Dice::DiceState::IDLE; ++i) frontend->step();
        ASSERT_EQ(assets().diceData.DiceStat(), Dice::DiceState::IDLE);
    }

    Scenes::GameAssets& assets() { return frontend->assets(); }
    Vector2 spawn() { return assets().diceSpawnSettings.CurrentDicePosition().xy(); }
    Vector2 cell(int row, int col) { return frontend->scenes().cells()[row][col].get()->position().xy(); }
    /// Where the finger goes for the die to stand over `target`.
    Vector2 fingerFor(Vector2 target) { return target - Vector2{0.0f, kAboveFinger}; }
    bool groupDimmed() {
        const Engine::Node* group = assets().diceData.CurrentDiceGroup().get();
        const auto* look = group ? group->getComponent<Engine::CanvasGroup>() : nullptr;
        return look != nullptr && look->alpha() < 1.0f;
    }
    int dieAt(int row, int col) { return assets().diceMatrixInt.GetValue(Dice::Index(row, col)); }
    int diceOnBoard() {
        int n = 0;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) n += dieAt(r, c) != 0;
        return n;
    }

    std::unique_ptr<HeadlessFrontend> frontend;
};

TEST_F(DragPathTest, TheGroupLandsWhereTheFingerAimsOrReturnsFromTheTray) {
    struct Step {
        enum { MOVE, HOLD, FINGER } kind;
        int row, col;      // MOVE: the cell the die is aimed at (-1, -1: back over the tray); HOLD: frames in row
        float along;       // MOVE: the fraction of the way from the spawn point to the aim
        Vector2 finger{};  // FINGER: where the finger itself goes, from the spawn point (where it pressed)
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int landRow, landCol;  // -1: the group returns to the tray
        bool dimmedBeforeRelease;
    };
    const std::vector<Case> cases = {
        {"a single jump", {{Step::MOVE, 1, 1, 1.0f}}, 1, 1, false},
        {"a fast flick of few steps",
         {{Step::MOVE, 0, 4, 0.3f}, {Step::MOVE, 0, 4, 0.7f}, {Step::MOVE, 0, 4, 1.0f}},
         0,
         4,
         false},
        {"a hold still after the move",
         {{Step::MOVE, 3, 0, 0.5f}, {Step::MOVE, 3, 0, 1.0f}, {Step::HOLD, 30, 0, 0.0f}},
         3,
         0,
         false},
        {"over the board and back to the tray in one step",
         {{Step::MOVE, 4, 2, 1.0f}, {Step::MOVE, -1, -1, 1.0f}},
         -1,
         -1,
         false},
        {"over an occupied cell", {{Step::MOVE, kOccupiedRow, kOccupiedCol, 1.0f}}, -1, -1, true},
        // Brought back to the tray, the finger holds the group over the bottom row's free cells: the
        // tray still takes it back, as it does a finger back where it pressed.
        {"over the board and back to the spawn point",
         {{Step::MOVE, 1, 2, 1.0f}, {Step::FINGER, 0, 0, 0.0f, {0.0f, 0.0f}}},
         -1,
         -1,
         false},
        {"over the board and back to the tray's height",
         {{Step::MOVE, 0, 0, 1.0f}, {Step::FINGER, 0, 0, 0.0f, {0.0f, 0.45f}}},
         -1,
         -1,
         false},
        {"over the board and back a little to the side of the spawn point",
         {{Step::MOVE, 2, 1, 1.0f}, {Step::FINGER, 0, 0, 0.0f, {0.9f, 0.2f}}},
         -1,
         -1,
         false},
        // A finger that never leaves the tray's area aims at the bottom row just above it.
        {"straight up from the tray to the bottom row", {{Step::MOVE, 4, 2, 1.0f}}, 4, 2, false},
        {"a little up from the tray, under the bottom row's middle", {{Step::MOVE, 4, 1, 1.0f}}, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenGame();
        ASSERT_EQ(diceOnBoard(), 1);
        frontend->fingerDown(spawn());
        frontend->step();
        for (const Step& s : c.steps) {
            if (s.kind == Step::HOLD) {
                frontend->steps(s.row);
                continue;
            }
            if (s.kind == Step::FINGER) {
                frontend->fingerMove(spawn() + s.finger);
                frontend->step();
                continue;
            }
            const Vector2 aim = s.row < 0 ? spawn() : cell(s.row, s.col);
            const Vector2 from = spawn();
            frontend->fingerMove(from + (fingerFor(aim) - from) * s.along);
            frontend->step();
        }
        EXPECT_EQ(groupDimmed(), c.dimmedBeforeRelease);
        frontend->fingerUp();
        frontend->step();
        EXPECT_FALSE(groupDimmed());
        for (int i = 0; i < 300 && assets().diceData.DiceStat() != Dice::DiceState::IDLE; ++i) frontend->step();
        ASSERT_EQ(assets().diceData.DiceStat(), Dice::DiceState::IDLE);
        if (c.landRow >= 0) {
            EXPECT_EQ(dieAt(c.landRow, c.landCol), 3);
            EXPECT_EQ(diceOnBoard(), 2);
        } else {
            EXPECT_EQ(diceOnBoard(), 1);
            const Engine::Node* group = assets().diceData.CurrentDiceGroup().get();
            ASSERT_NE(group, nullptr);
            EXPECT_NEAR(group->position().x, spawn().x, 1e-4f);
            EXPECT_NEAR(group->position().y, spawn().y, 1e-4f);
        }
    }
}

// The turn arrow around the tray belongs to the resting group: it goes while the group is dragged and
// comes back with the group when the drop sends it back.
TEST_F(DragPathTest, TheTurnArrowIsHiddenWhileTheGroupIsDragged) {
    OpenGame({2, 4});
    const Engine::Node* arrow = frontend->scenes().gameNodes().arrow.get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->activeSelf());
    frontend->fingerDown(spawn());
    frontend->step();
    frontend->fingerMove(fingerFor(cell(1, 1)));
    frontend->step();
    EXPECT_FALSE(arrow->activeSelf());
    frontend->fingerMove(spawn());
    frontend->step();
    frontend->fingerUp();
    frontend->step();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(diceOnBoard(), 1);
}

}  // namespace
