// The pause button and panel: when it opens, closing, refreshing, loading a paused game.
#include <gtest/gtest.h>

#include "Engine/Animations.h"
#include "Engine/Tween.h"
#include "Events/Subscriptions.h"
#include "Game/BaseManager.h"
#include "PanelFixture.h"
#include "UI/ClickableButton.h"
#include "UI/PauseCanvasController.h"

namespace {

using Dice::DiceState;
using Game::State;
using UI::ClickableBtnType;
using UI::ClickableButton;
using UI::PauseCanvasController;

// The tests press a stand-alone button node by raising the button events for it, or call the
// controller directly, then compare panel, state, sounds and animation.
class PauseCanvasControllerTest : public PanelTest::PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        panel = app.createNode("PausePanel").ref();
        panel->setActive(false);
        Engine::Node& button = app.createNode("PauseButton");
        auto& animations = button.addComponent<Engine::Animations>();
        // Both animations must exist under these names, since "Up" is the one pressed() looks for.
        // Each lasts 0.1 s.
        animations.define("Down", [](Engine::Node& n) { return Engine::Tween::scale(n.ref(), 0.9f, 0.1f); });
        animations.define("Up", [](Engine::Node& n) { return Engine::Tween::scale(n.ref(), 1.0f, 0.1f); });
        pauseButton = button.ref();
        PauseCanvasController::Design d;
        d._pausePanel = panel;
        d._gameState = &gameState;
        d._demoMode = &demoMode;
        d._diceData = &diceData;
        controller = &app.createNode("Pause").addComponent<PauseCanvasController>(d);
        listening.add(PauseCanvasController::RefreshButtonClicked, this, [this] { ++refreshes; });
    }
    void TearDown() override {
        listening.clear();
        PanelFixture::TearDown();
    }

    // A press is two events in this order, selected and then clicked, both carrying the button's
    // node and its type. No ClickableButton component is needed.
    void clickPause() {
        ClickableButton::ButtonSelected.raise(pauseButton, ClickableBtnType::PAUSE);
        ClickableButton::ButtonClicked.raise(pauseButton, ClickableBtnType::PAUSE);
    }
    // This holds only while the 0.1 s tween runs, so it has to be asked right after the click,
    // before frames are stepped.
    bool pressed() { return pauseButton->getComponent<Engine::Animations>()->isPlaying("Up"); }

    Engine::NodeRef panel, pauseButton;
    PauseCanvasController* controller = nullptr;
    int refreshes = 0;
    Events::Subscriptions listening;
};

TEST_F(PauseCanvasControllerTest, PauseButtonOpensThePanelOnlyInPlayOutsideTheTutorialWithARestingGroup) {
    struct Case {
        State state;
        bool demo;
        DiceState dice;
        // The two results are separate: in the tutorial or with an unready group the button still
        // moves, but the panel stays closed.
        bool animates, opens;
    };
    const Case cases[] = {
        {State::PLAY, false, DiceState::IDLE, true, true},
        {State::PLAY, true, DiceState::IDLE, true, false},    // the tutorial: animation only
        {State::PLAY, false, DiceState::EMPTY, true, false},  // a turn is still resolving
        {State::CHANGE, false, DiceState::IDLE, false, false},
        {State::GAMEOVER, false, DiceState::IDLE, false, false},
        {State::PAUSE, false, DiceState::IDLE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Game::StateName(c.state) << " demo " << c.demo << " "
                                        << Dice::DiceStateName(c.dice));
        // No frames are stepped between cases, so an "Up" left from the case before would still be
        // playing and make pressed() true for a state that must not animate.
        pauseButton->getComponent<Engine::Animations>()->killAll();
        panel->setActive(false);
        gameState.Stat = c.state;
        demoMode.Value = c.demo;
        diceData.SetDiceStat(c.dice);
        // Taking the sounds empties the record, so the check below sees just those of this click.
        sounds();
        clickPause();
        EXPECT_EQ(pressed(), c.animates);
        EXPECT_EQ(panel->activeSelf(), c.opens);
        // A refused click must leave the state as it was. In the last row that state is already
        // PAUSE, so there the closed panel and the silence show the refusal.
        EXPECT_EQ(gameState.Stat, c.opens ? State::PAUSE : c.state);
        EXPECT_EQ(sounds(), c.opens ? std::vector<std::string>{"ClickOpen"} : std::vector<std::string>{});
    }
}

TEST_F(PauseCanvasControllerTest, CloseResumesAndRefreshKeepsThePause) {
    // The test sets neither state nor dice: it relies on the fixture's starting values allowing a
    // pause, which the ASSERT confirms before going on.
    clickPause();
    ASSERT_EQ(gameState.Stat, State::PAUSE);
    // Refresh only announces the click to its listeners. The controller leaves the state at PAUSE,
    // while closing sets it back to PLAY.
    controller->ClickRefreshButton();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(gameState.Stat, State::PAUSE);
    controller->ClickCloseButton();
    EXPECT_EQ(gameState.Stat, State::PLAY);
}

TEST_F(PauseCanvasControllerTest, PausedGameReopensThePanelOnLoading) {
    Save::Data data = Game::BaseManager::NewGameRecord();
    data.gameState = State::PAUSE;
    // With EMPTY a click would not open the panel, as the table above shows. Loading has to open
    // it all the same.
    diceData.SetDiceStat(DiceState::EMPTY);  // the group is still being rebuilt
    Game::BaseManager::DataLoaded.raise(data);
    EXPECT_TRUE(panel->activeSelf());
    // The shared state was never set here, so PAUSE has been put there in answer to the loaded
    // record.
    EXPECT_EQ(gameState.Stat, State::PAUSE);
    EXPECT_EQ(sounds(), std::vector<std::string>{"ClickOpen"});
}

}  // namespace
