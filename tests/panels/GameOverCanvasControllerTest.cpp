// The game-over sequence: state and backdrop, the interstitial, the score count-up, loading, the play button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Engine/TextLabel.h"
#include "Events/Subscriptions.h"
#include "Game/BaseManager.h"
#include "PanelFixture.h"
#include "UI/GameOverCanvasController.h"

namespace {

using Game::State;
using UI::GameOverCanvasController;

// Each test gets bare nodes wired to a controller through its Design, drives it by raising
// class-level events, calling its methods and stepping frames, then reads the result from the
// labels, the active flags and the shared values.
class GameOverCanvasControllerTest : public PanelTest::PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        backdrop = app.createNode("Backdrop").ref();
        message = app.createNode("NoSpace").ref();
        panel = app.createNode("Panel").ref();
        score = &app.createNode("Score", panel).addComponent<Engine::TextLabel>("");
        best = &app.createNode("Best", panel).addComponent<Engine::TextLabel>("");
        // Backdrop and panel start hidden, so a later activeSelf() of true can only come from the
        // controller.
        backdrop->setActive(false);
        panel->setActive(false);
        GameOverCanvasController::Design d;
        d._fluPanel = backdrop;
        d._nospaceText = message;
        d._panel = panel;
        d._scoreText = score->node().ref();
        d._bestScoreText = best->node().ref();
        d._scoreData = &scoreData;
        d._gameState = &gameState;
        d._advertService = &ads;
        controller = &app.createNode("GameOver").addComponent<GameOverCanvasController>(d);
        // The event belongs to the class, not to this controller, and the handler captures the
        // fixture, so TearDown must drop it before the fixture goes.
        listening.add(GameOverCanvasController::PlayButtonClicked, this, [this] { ++playClicks; });
    }
    void TearDown() override {
        listening.clear();
        PanelFixture::TearDown();
    }

    // The label's texts as the count runs, one entry per change, until it stops changing.
    std::vector<std::string> countUp(int value) {
        scoreData.Score = value;
        controller->UpdateScoreTextInGameOverPanel();
        // The first entry is the text straight after the call, before any frame, because the count
        // writes its first number at once.
        std::vector<std::string> shown{score->text()};
        // 200 waits are far more than the counts here need (39 texts for a score of 39), and a
        // count that never settled would still end the loop.
        for (int i = 0; i < 200; ++i) {
            frames(1, GameOverCanvasController::CountWaitTime);
            // Equal neighbours collapse into one entry, so the idle frames after the count has
            // ended add nothing.
            if (score->text() != shown.back()) shown.push_back(score->text());
        }
        return shown;
    }

    Engine::NodeRef backdrop, message, panel;
    Engine::TextLabel* score = nullptr;
    Engine::TextLabel* best = nullptr;
    GameOverCanvasController* controller = nullptr;
    int playClicks = 0;
    Events::Subscriptions listening;
};

TEST_F(GameOverCanvasControllerTest, CountUpEndsOnTheExactScore) {
    // Zero has nothing to count: "0" is written at once and stays, and the counting sound is still
    // stopped.
    EXPECT_EQ(countUp(0), std::vector<std::string>{"0"});
    EXPECT_TRUE(stopped("IncreaseScore"));
    // The same controller is used again, and each new count starts from 1 whatever the label
    // showed before.
    EXPECT_EQ(countUp(4), (std::vector<std::string>{"1", "2", "3", "4"}));

    std::vector<std::string> thousand;
    // The texts run 1, 51, 101 up to 951. One more step of 50 would give 1001, so the score
    // itself, 1000, is the 21st and last text.
    for (int i = 1; i <= 951; i += 50) thousand.push_back(std::to_string(i));
    thousand.push_back("1000");
    EXPECT_EQ(countUp(1000), thousand);

    const std::vector<std::string> big = countUp(39);  // step 1 up to 39: every number
    EXPECT_EQ(big.size(), 39u);
    EXPECT_EQ(big.back(), "39");
    const std::vector<std::string> top = countUp(2147483647);  // the last step would pass the int range
    EXPECT_EQ(top.back(), "2147483647");
}

TEST_F(GameOverCanvasControllerTest, CountUpWritesEveryFiftiethOfASecond) {
    scoreData.Score = 3;
    controller->UpdateScoreTextInGameOverPanel();
    EXPECT_EQ(score->text(), "1");
    // Time adds up over frames: 0.03 s is too short for the next number, and 0.02 s more makes
    // 0.05 s and brings "2".
    frames(1, 0.03f);
    EXPECT_EQ(score->text(), "1");
    frames(1, 0.02f);
    EXPECT_EQ(score->text(), "2");
    EXPECT_EQ(message->localPosition(), (Engine::Vector3{-1500.0f, 120.0f, 0.0f}));
}

TEST_F(GameOverCanvasControllerTest, GameOverWithoutAdvertOpensThePanel) {
    scoreData.BestScore = 77;
    // The scene has no spawn controller. Raising its class-level event is enough, since the
    // controller under test listens to the event itself.
    Dice::AbstractBaseDiceSpawnController::GameOvered.raise();
    EXPECT_EQ(gameState.Stat, State::GAMEOVER);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_EQ(sounds(), std::vector<std::string>{"GameOver"});
    // No interstitial was made ready, so the panel opens within this call instead of waiting for
    // an advert to end.
    controller->ShowInterstitial();
    EXPECT_TRUE(panel->activeSelf());
    controller->UpdateScoreTextInGameOverPanel();
    EXPECT_EQ(best->text(), "77");
}

TEST_F(GameOverCanvasControllerTest, InterstitialOpensThePanelOnlyInGameOver) {
    Dice::AbstractBaseDiceSpawnController::GameOvered.raise();
    ads.setInterstitialReady(true);
    controller->ShowInterstitial();
    EXPECT_EQ(ads.showing(), Platform::ScriptedAdvertService::Showing::INTERSTITIAL);
    EXPECT_FALSE(panel->activeSelf());
    // While the advert shows, the panel stays closed; its completion is what opens it. ASSERT is
    // used because the next check means nothing if no advert was completed.
    ASSERT_TRUE(ads.completeInterstitial());
    EXPECT_TRUE(panel->activeSelf());

    // The pause panel's refresh advert ends with the state PAUSE: this panel stays closed.
    panel->setActive(false);
    gameState.Stat = State::PAUSE;
    ads.setInterstitialReady(true);
    // The advert is started on the service, not through the controller, so only its completion
    // reaches the controller, which must then look at the state.
    ads.showInterstitial();
    ASSERT_TRUE(ads.completeInterstitial());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(GameOverCanvasControllerTest, LoadedGameOverShowsTheSavedScores) {
    Save::SaveSystem::SaveBestScore(950);
    Save::Data data = Game::BaseManager::NewGameRecord();
    data.score = 420;
    Game::BaseManager::DataLoaded.raise(data);  // PLAY: nothing
    EXPECT_FALSE(panel->activeSelf());
    // Only the state differs from the record raised before, so it alone decides that the panel
    // opens.
    data.gameState = State::GAMEOVER;
    Game::BaseManager::DataLoaded.raise(data);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(backdrop->activeSelf());
    // No frame has been stepped, so a loaded score is written whole, without the count. The best
    // score comes from the save store, as the record was given only the current one.
    EXPECT_EQ(score->text(), "420");
    EXPECT_EQ(best->text(), "950");
    EXPECT_TRUE(sounds().empty());  // the no-space message is not replayed
}

TEST_F(GameOverCanvasControllerTest, PlayDuringTheCountClosesAndAsksForANewGame) {
    Dice::AbstractBaseDiceSpawnController::GameOvered.raise();
    controller->ShowInterstitial();
    scoreData.Score = 500;
    controller->UpdateScoreTextInGameOverPanel();
    frames(2, 0.05f);
    // stopped() searches every recorded call, so older ones are cleared to make sure that the stop
    // found below comes from the click.
    audio.clearCalls();
    controller->ClickPlayButton();
    EXPECT_EQ(playClicks, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_TRUE(stopped("IncreaseScore"));
    EXPECT_EQ(gameState.Stat, State::GAMEOVER);  // PLAY comes with the new game's record
    // Two more seconds pass to show that the label ends on the full 500, not on the number at
    // which the click caught the count.
    frames(40, 0.05f);
    EXPECT_EQ(score->text(), "500");
}

}  // namespace
