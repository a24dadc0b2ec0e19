// The animated switch: its rest look, the handle's travel, the shared progress and the single flip.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "Engine/Log.h"

namespace EffectsTest {
namespace {

using ToggleTest = EffectsFixture;

TEST_F(ToggleTest, RestLookFollowsTheStateGivenBeforeTheStart) {
    struct Case {
        bool isOn;
        float x;
        bool onIcon, offIcon;
        Engine::Color color;
    };
    for (const Case& c : {Case{true, 0.4f, true, false, kOn}, Case{false, -0.4f, false, true, kOff}}) {
        UI::ToggleController& toggle = makeSwitch("Switch", !c.isOn);
        toggle.isOn = c.isOn;  // as the settings do before the scene starts the switch
        frame();
        EXPECT_FLOAT_EQ(toggle.OnPosX(), 0.4f);
        EXPECT_FLOAT_EQ(toggle.OffPosX(), -0.4f);
        EXPECT_FLOAT_EQ(handleOf(toggle).localPosition().x, c.x) << c.isOn;
        EXPECT_EQ(iconOf(toggle, "OnIcon").activeSelf(), c.onIcon);
        EXPECT_EQ(iconOf(toggle, "OffIcon").activeSelf(), c.offIcon);
        EXPECT_EQ(handleOf(toggle).getComponent<Engine::Sprite>()->tint(), c.color);
        toggle.node().destroy();
    }
}

TEST_F(ToggleTest, SpeedTwoAtSixtyFramesReachesTheEndInAnEighthOfASecondAndFlipsOnce) {
    UI::ToggleController& toggle = makeSwitch("Switch", true, 2.0f);
    frame();
    Engine::LogCapture log;
    toggle.Switching();
    // Four steps of 2/60 a frame: 7 frames leave t at 0.933, the 8th passes 1.
    frames(7);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_TRUE(toggle.isSwitching());
    EXPECT_TRUE(iconOf(toggle, "OnIcon").activeSelf());
    EXPECT_TRUE(iconOf(toggle, "OffIcon").activeSelf());
    const float x = handleOf(toggle).localPosition().x;
    EXPECT_LT(x, 0.4f);
    EXPECT_GT(x, -0.4f);
    // A second click during the animation changes nothing.
    toggle.Switching();
    frame();
    EXPECT_FALSE(toggle.isOn);
    EXPECT_FALSE(toggle.isSwitching());
    EXPECT_FLOAT_EQ(UI::ToggleController::t, 0.0f);
    EXPECT_FLOAT_EQ(handleOf(toggle).localPosition().x, -0.4f);
    // The colour is the first of the four steps, so it stops a step short of the end.
    const Engine::Color tint = handleOf(toggle).getComponent<Engine::Sprite>()->tint();
    EXPECT_NEAR(tint.g, kOff.g, 0.02f);
    EXPECT_NEAR(tint.r, kOff.r, 0.02f);
    EXPECT_FLOAT_EQ(alphaOf(toggle, "OnIcon"), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(toggle, "OffIcon"), 1.0f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "False");
    frames(10);
    EXPECT_FALSE(toggle.isOn) << "no further flip without a click";

    toggle.Switching();
    frames(8);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_FLOAT_EQ(handleOf(toggle).localPosition().x, 0.4f);
    EXPECT_EQ(log.lines().back().text, "True");
}

TEST_F(ToggleTest, TwoSwitchesAnimatingTogetherShareTheProgress) {
    UI::ToggleController& a = makeSwitch("A", true);
    UI::ToggleController& b = makeSwitch("B", true);
    frame();
    a.Switching();
    b.Switching();
    // Together they advance t eight steps a frame, so the second passes 1 in the 4th frame (twice as
    // soon as alone); its stop resets t, and the first starts its travel over.
    frames(4);
    EXPECT_FALSE(b.isOn);
    EXPECT_FALSE(b.isSwitching());
    EXPECT_TRUE(a.isSwitching());
    frames(7);
    EXPECT_TRUE(a.isSwitching());
    frame();
    EXPECT_FALSE(a.isOn);
    EXPECT_FALSE(a.isSwitching());
}

}  // namespace
}  // namespace EffectsTest
