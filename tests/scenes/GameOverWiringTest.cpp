// The game-over canvas as the game scene wires it: the message, the panel's opening and its play button.
#include "Dice/AbstractBaseDiceSpawnController.h"
#include "GameSceneFixture.h"
#include "Scenes/PanelButton.h"
#include "Scenes/PanelNodes.h"

namespace {

using Game::State;
using ScenesTest::kFrame;

class GameOverWiringTest : public ScenesTest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        OpenGame();
    }
};

// However early the play button is clicked once the panel shows, the no-space message leaves the
// screen with the panel and does not stand over the next game.
TEST_F(GameOverWiringTest, PlayTakesTheMessageAwayWhenClickedWhileThePanelOpens) {
    for (float after : {0.05f, 1.0f}) {
        SCOPED_TRACE(after);
        Dice::AbstractBaseDiceSpawnController::GameOvered.raise();
        for (int i = 0; i < 120 && !node(Scenes::GameOverPanelNodeName).activeSelf(); ++i) app->step(kFrame);
        ASSERT_TRUE(node(Scenes::GameOverPanelNodeName).activeSelf());
        steps(after);
        node(Scenes::GameOverPlayButtonNodeName).getComponent<Scenes::PanelButton>()->onPointerClick();
        EXPECT_FALSE(node(Scenes::GameOverPanelNodeName).activeSelf());
        steps(1.0f);
        EXPECT_EQ(assets->gameState.Stat, State::PLAY);
        EXPECT_EQ(node(Scenes::NoSpaceTextNodeName).localPosition(), (Engine::Vector3{-1500.0f, 120.0f, 0.0f}));
    }
}

}  // namespace
