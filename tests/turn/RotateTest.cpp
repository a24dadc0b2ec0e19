// Turning a double group by a tap: four quarter turns clockwise, dice kept upright, the arrow following.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Engine/Ease.h"
#include "TurnScene.h"

namespace TurnTest {
namespace {

using Dice::DiceRotation;

class RotateTest : public TurnScene {
protected:
    void SetUp() override {
        TurnScene::SetUp();
        // A turn slower than the arrow's 0.2 s, so that the two times cannot be taken for each other.
        rotateTime.SetValue(0.3f);
        startBoard();
    }
    static constexpr int kTurnFrames = 6;   // the rotate time of 0.3 s
    static constexpr int kArrowFrames = 4;  // 0.2 s
};

TEST_F(RotateTest, EachTapTurnsADoubleGroupAQuarterClockwiseKeepingItsDiceUpright) {
    const NodeRef group = makeGroup({2, 1});
    const NodeRef first = group->child(0)->ref();
    const float reach = 0.75f * spawnSettings.CurrentDiceScale();
    struct Step {
        DiceRotation rotation;
        float angle;
    };
    const Step steps[] = {
        {DiceRotation::DOUBLE90, -90.0f}, {DiceRotation::DOUBLE180, -180.0f}, {DiceRotation::DOUBLE270, -270.0f},
        {DiceRotation::DOUBLE0, -360.0f}, {DiceRotation::DOUBLE90, -90.0f},  // round again: from -360 still a quarter
                                                                             // turn clockwise
    };
    for (const Step& step : steps) {
        const std::string what(Dice::DiceRotationName(step.rotation));
        const float before = group->rotation().z;
        const float arrowBefore = arrow->rotation().z;
        tap();
        EXPECT_EQ(rotateData.DiceRotation(), step.rotation) << what;
        EXPECT_EQ(diceData.DiceStat(), DiceState::EMPTY) << what;
        EXPECT_EQ(audio.takePlayedGroups(), (std::vector<std::string>{"Rotate"})) << what;

        for (int f = 1; f <= kTurnFrames; ++f) {
            frame();
            // A quarter turn clockwise over the rotate time with the default ease, never the long way
            // round; the dice keep their faces upright.
            const float progress = static_cast<float>(f) / kTurnFrames;
            const float eased = Engine::evaluateEase(Engine::defaultEase(), progress);
            EXPECT_NEAR(Engine::deltaAngle(before, group->rotation().z), -90.0f * eased, 1e-3f) << what << " " << f;
            for (int i = 0; i < 2; ++i) EXPECT_NEAR(group->child(i)->rotation().z, 0.0f, 1e-4f) << what;
            // The arrow follows in its own 0.2 s.
            const float arrowProgress = std::min(1.0f, static_cast<float>(f) / kArrowFrames);
            const float arrowEased = Engine::evaluateEase(Engine::defaultEase(), arrowProgress);
            EXPECT_NEAR(Engine::deltaAngle(arrowBefore, arrow->rotation().z), -90.0f * arrowEased, 1e-3f)
                << what << " " << f;
            if (f < kTurnFrames) {
                EXPECT_EQ(diceData.DiceStat(), DiceState::EMPTY) << what << " " << f;
            }
        }
        EXPECT_EQ(group->rotation().z, step.angle) << what;
        EXPECT_EQ(arrow->rotation().z, step.angle) << what;
        EXPECT_EQ(diceData.DiceStat(), DiceState::IDLE) << what;
        const Engine::Vector2 expected = Engine::rotate(Engine::Vector2{-reach, 0.0f}, step.angle);
        EXPECT_TRUE(Engine::approximately(first->position().xy(), kSpawnPoint.xy() + expected, 1e-4f)) << what;
    }
}

TEST_F(RotateTest, ATapDuringATurnChangesNothing) {
    const NodeRef group = makeGroup({2, 1});
    tap();
    audio.takePlayedGroups();
    tap();  // two frames into the turn
    EXPECT_EQ(rotateData.DiceRotation(), DiceRotation::DOUBLE90);
    EXPECT_TRUE(audio.takePlayedGroups().empty());
    frames(kTurnFrames - 2);
    EXPECT_EQ(group->rotation().z, -90.0f);
    EXPECT_EQ(diceData.DiceStat(), DiceState::IDLE);
}

TEST_F(RotateTest, ATapOnASingleDieOnlyMakesItIdleAgain) {
    const NodeRef group = makeGroup({4});
    tap();
    EXPECT_EQ(diceData.DiceStat(), DiceState::IDLE);
    EXPECT_EQ(rotateData.DiceRotation(), DiceRotation::SINGLE);
    EXPECT_TRUE(audio.takePlayedGroups().empty());
    frames(kTurnFrames);
    EXPECT_EQ(group->rotation().z, 0.0f);
}

TEST_F(RotateTest, ADragIsNotATap) {
    const NodeRef group = makeGroup({2, 1});
    dragTo(kNowhere);
    touchUp();
    frames(8);
    EXPECT_EQ(rotateData.DiceRotation(), DiceRotation::DOUBLE0);
    EXPECT_EQ(group->rotation().z, 0.0f);
    const std::vector<std::string> played = audio.takePlayedGroups();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Rotate"), 0);
}

TEST_F(RotateTest, TheArrowIsShownForEachNewDoubleGroupAndHiddenForASingleDie) {
    makeGroup({2, 1});
    tap();
    frames(kTurnFrames);
    tap();
    frames(kTurnFrames);
    ASSERT_EQ(arrow->rotation().z, -180.0f);

    // A new double group: the arrow shows and turns back to 0 in 0.2 s.
    makeGroup({6, 3});
    Dice::AbstractBaseDiceSpawnController::CurrentDiceInitalized.raise();
    EXPECT_TRUE(arrow->activeSelf());
    frames(kArrowFrames - 1);
    EXPECT_NE(arrow->rotation().z, 0.0f);
    frame();
    EXPECT_EQ(arrow->rotation().z, 0.0f);

    makeGroup({5});
    Dice::AbstractBaseDiceSpawnController::CurrentDiceInitalized.raise();
    EXPECT_FALSE(arrow->activeSelf());

    makeGroup({1, 1});
    Dice::AbstractBaseDiceSpawnController::CurrentDiceInitalized.raise();
    EXPECT_TRUE(arrow->activeSelf());
}

}  // namespace
}  // namespace TurnTest
