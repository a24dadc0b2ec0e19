// The game scene's back button: it leaves for the menu only with the dice group resting in PLAY.
#include <string>

#include "Engine/Animations.h"
#include "GameSceneFixture.h"
#include "UI/ClickableButton.h"

namespace {

using Dice::DiceState;
using ScenesTest::kFrame;

class BackButtonTest : public ScenesTest::GameSceneFixture {
protected:
    // A press and release of the back button as its collider reports them, then one frame.
    void ClickBack() {
        const Engine::NodeRef back = setup->gameNodes().backButton;
        UI::ClickableButton::ButtonSelected.raise(back, UI::ClickableBtnType::BACK);
        UI::ClickableButton::ButtonClicked.raise(back, UI::ClickableBtnType::BACK);
        app->step(kFrame);
    }
};

// Only a resting group lets the game be left: one held by the finger (selected, or following it) or
// none at all (a turn is resolving) keeps the scene, though the button still springs back.
TEST_F(BackButtonTest, LeavesOnlyWithTheGroupAtRest) {
    struct Case {
        DiceState dice;
        bool leaves;
    };
    for (const Case& c : {Case{DiceState::SELECTED, false}, Case{DiceState::MOVE, false}, Case{DiceState::EMPTY, false},
                          Case{DiceState::IDLE, true}}) {
        SCOPED_TRACE(std::string(Dice::DiceStateName(c.dice)));
        OpenGame();
        log.clear();
        assets->diceData.SetDiceStat(c.dice);
        ClickBack();
        EXPECT_EQ(app->scenes().activeSceneIndex(), c.leaves ? Scenes::MenuSceneIndex : Scenes::GameSceneIndex);
        EXPECT_EQ(log.contains("Game Saved"), c.leaves);
        if (!c.leaves) {
            const auto* animations = setup->gameNodes().backButton->getComponent<Engine::Animations>();
            ASSERT_NE(animations, nullptr);
            EXPECT_TRUE(animations->isPlaying("Up"));
        }
    }
}

}  // namespace
