// The tutorial's hand: whether the step's group may turn, when the hand shows, and its clean-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BaseSO/IntValue.h"
#include "Demo/UI/HandController.h"
#include "Demo/UI/MaskPanelController.h"
#include "Dice/DiceData.h"
#include "Dice/DiceSpawnSettings.h"
#include "Dice/RotateData.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Vocabulary/Tags.h"

namespace {

using Demo::HandController;
using Dice::DiceRotation;
using Dice::DiceState;
using Engine::NodeRef;
using Engine::Vector3;

// Half a second is 30 of these frames, so the hand's 0.5 s presses and 1 s travel end on frame
// boundaries.
constexpr float kFrame = 1.0f / 60.0f;

// Runs a real HandController in a stepped application, with the shared values it reads owned by
// the fixture. Tests change those values or raise the mask event, step frames, then look at the
// hand's node.
class HandTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int m = 0; m < 4; ++m) {
            Engine::Node& mask = app.createNode("Mask" + std::to_string(m));
            // A mask's x equals its index, so the hand's final x tells which mask it went to.
            mask.setPosition({static_cast<float>(m), 1.0f, -10.0f});
            masks.push_back(mask.ref());
        }
        hand = app.createNode("Hand").ref();
        Engine::Node& holder = app.createNode("HandController");
        holderNode = holder.ref();
        HandController::Design d;
        d._hand = hand;
        d._diceData = &diceData;
        d._rotateData = &rotateData;
        d._masks = masks;
        d._maskIndex = &maskIndex;
        d._diceSpawnSettings = &spawnSettings;
        holder.addComponent<HandController>(d);
        app.step(kFrame);  // starts it
    }

    // What the mask panel does for step `step`: raise with the step number, then advance it.
    void ShowStep(int step) {
        maskIndex.SetValue(step);
        // The raise must come between the two writes: a listener reads `step` during it, while
        // later frames already see `step + 1`.
        Demo::MaskPanelController::MaskActivated.raise({});
        maskIndex.SetValue(step + 1);
    }

    void Frames(float seconds) {
        // The added 0.5 rounds to the nearest frame; without it a quotient just below 120 for 2 s
        // would be cut to 119.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) app.step(kFrame);
    }

    // Declared before `app`, so it is destroyed after it and still exists while the application is
    // torn down.
    Engine::LogCapture log;
    Engine::Application app{1};
    UI::Tags tags;
    Dice::DiceData diceData{&tags};
    Dice::RotateData rotateData;
    Dice::DiceSpawnSettings spawnSettings;
    BaseSO::IntValue maskIndex{0};
    std::vector<NodeRef> masks;
    NodeRef hand;
    NodeRef holderNode;
};

TEST_F(HandTest, OnlyTheThirdStepsGroupMayTurn) {
    // Each pass starts from the opposite value, so an untouched rotation fails. No frame runs
    // before the check: the change has to happen inside the raise.
    for (int step = 0; step < 4; ++step) {
        // The value the spawner set is replaced either way.
        rotateData.SetDiceRotation(step == 2 ? DiceRotation::SINGLE : DiceRotation::DOUBLE0);
        ShowStep(step);
        EXPECT_EQ(rotateData.DiceRotation(), step == 2 ? DiceRotation::DOUBLE0 : DiceRotation::SINGLE) << step;
    }
}

TEST_F(HandTest, HiddenAtTheRestingPlaceUntilTheGroupRestsThenTravelsToTheStepsMask) {
    diceData.SetDiceStat(DiceState::EMPTY);
    ShowStep(1);
    app.step(kFrame);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(hand->position(), (Vector3{0.0f, -4.9f, -10.0f}));

    diceData.SetDiceStat(DiceState::IDLE);
    app.step(kFrame);
    EXPECT_TRUE(hand->activeSelf());
    Frames(2.0f);  // two presses of 0.5 s, then 1 s of travel
    EXPECT_NEAR(hand->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(hand->position().y, 1.0f, 1e-4f);

    // Picking the group up hides it at once, back at the resting place.
    diceData.SetDiceStat(DiceState::SELECTED);
    app.step(kFrame);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(hand->position(), (Vector3{0.0f, -4.9f, -10.0f}));

    // A new step heads for the new mask.
    diceData.SetDiceStat(DiceState::IDLE);
    ShowStep(3);
    Frames(2.0f);
    // The target is mask 3, although `maskIndex` already holds 4 while these frames run.
    EXPECT_NEAR(hand->position().x, 3.0f, 1e-4f);
}

TEST_F(HandTest, AtTheTurningStepItTapsAtTheSpawnPointUntilTheGroupIsTurned) {
    diceData.SetDiceStat(DiceState::IDLE);
    ShowStep(2);
    float smallest = 1.0f;
    // 150 frames are 2.5 s, longer than the presses and travel of an ordinary step, so a hand that
    // set off would be caught.
    for (int i = 0; i < 150; ++i) {
        app.step(kFrame);
        EXPECT_EQ(hand->position(), (Vector3{0.0f, -4.9f, -10.0f})) << i;
        smallest = std::min(smallest, hand->localScale().x);
    }
    // The scale is sampled once a frame and may miss the exact low point, hence the wide
    // tolerance.
    EXPECT_NEAR(smallest, 0.8f, 0.01f);

    // No new step is shown here; the changed rotation alone must send the hand to mask 2.
    rotateData.SetDiceRotation(DiceRotation::DOUBLE90);
    Frames(2.0f);
    EXPECT_NEAR(hand->position().x, 2.0f, 1e-4f);
}

TEST_F(HandTest, DestroyingItLogsSequenceClearOnce) {
    ShowStep(0);
    app.destroy(holderNode);
    app.step(kFrame);
    int lines = 0;
    for (const auto& line : log.lines()) lines += line.text == "Sequence Clear" ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

}  // namespace
