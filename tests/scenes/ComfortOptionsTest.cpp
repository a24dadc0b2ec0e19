// The comfort switches in the built game scene: larger text grows the small labels;
// less motion keeps the floating texts still and lets the confetti fall without its burst.
#include <gtest/gtest.h>

#include "Dice/DiceCollectController.h"
#include "Engine/Camera.h"
#include "Engine/Node.h"
#include "Engine/NodePool.h"
#include "Engine/ParticleEmitter.h"
#include "Engine/TextLabel.h"
#include "Save/PlayerOptions.h"
#include "Scenes/ScoreNodes.h"
#include "Score/ScoreTextsController.h"
#include "tests/scenes/GameSceneFixture.h"

namespace ScenesTest {
namespace {

// Checks that the two comfort switches reach the game scene that SceneSetup builds. Choose writes
// a switch into the player options, and the tests then read label sizes, text height, camera
// position or emitter state from the live nodes. The first two tests reopen the game after
// writing, while the last writes into a running game, so both ways of picking up a setting are
// covered.
class ComfortOptionsTest : public GameSceneFixture {
protected:
    /// The newest floating text's points label, a moment after it was shown.
    Engine::Node& ShownPoints() {
        Dice::DiceCollectController::ScoreIncreased.raise(9, 1);
        steps(0.5f);
        // The text must still be out of the pool after the half second, since back() takes the
        // last of those spawned.
        return *app->pools().pool(Score::ScoreTextsController::POOLNAME).spawned().back().get()->child(1);
    }
};

// Writes one comfort switch as the menu does.
void Choose(bool Save::PlayerSettings::*setting, bool on) {
    // Starting from the current settings keeps the other switches as they were.
    Save::PlayerSettings next = Save::PlayerOptions::Current();
    next.*setting = on;
    Save::PlayerOptions::Write(next);
}

TEST_F(ComfortOptionsTest, LargerTextGrowsTheSmallLabelsAndLeavesTheLargeOnesInTheirPlaces) {
    // Looks the node up on each call, because OpenGame rebuilds the application and earlier nodes
    // die with it.
    auto size = [&](const char* name) { return node(name).getComponent<Engine::TextLabel>()->fontSize(); };
    OpenGame();
    const float caption = size(Scenes::BestScoreCaptionNodeName), score = size(Scenes::ScoreTextNodeName);
    Choose(&Save::PlayerSettings::largerText, true);
    OpenGame();
    EXPECT_GT(size(Scenes::BestScoreCaptionNodeName), caption * 1.1f);
    EXPECT_EQ(size(Scenes::ScoreTextNodeName), score);
}

TEST_F(ComfortOptionsTest, LessMotionKeepsFloatingTextsStillAndTheConfettiWithoutItsBurst) {
    struct Case {
        bool lessMotion;
        bool rises, bursts;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(c.lessMotion);
        // Written before OpenGame, so the scene is built with the switch already set.
        Choose(&Save::PlayerSettings::reduceMotion, c.lessMotion);
        OpenGame();
        EXPECT_EQ(ShownPoints().localPosition().y > 0.01f, c.rises);
        Engine::Node& confetti = node(Scenes::ConfettiNodeName);
        confetti.setActive(true);
        EXPECT_EQ(confetti.getComponent<Engine::ParticleEmitter>()->isPlaying(), c.bursts);
        confetti.setActive(false);
    }
}

TEST_F(ComfortOptionsTest, LessMotionChosenWhileTheGameRunsHoldsForTheNextMomentsAtOnce) {
    OpenGame();
    const Engine::Vector3 rest = app->camera().position();
    Choose(&Save::PlayerSettings::reduceMotion, true);
    EXPECT_NEAR(ShownPoints().localPosition().y, 0.0f, 0.01f) << "the floating text stays where it is shown";
    Dice::DiceCollectController::ScoreIncreased.raise(3, 10);
    // Looks after every frame, as a shake could pass through the rest position and escape a single
    // check at the end.
    for (int i = 0; i < 10; ++i) {
        app->step(kFrame);
        EXPECT_EQ(app->camera().position(), rest) << "the view does not shake";
    }
    Engine::Node& confetti = node(Scenes::ConfettiNodeName);
    confetti.setActive(true);
    EXPECT_FALSE(confetti.getComponent<Engine::ParticleEmitter>()->isPlaying());
}

}  // namespace
}  // namespace ScenesTest
