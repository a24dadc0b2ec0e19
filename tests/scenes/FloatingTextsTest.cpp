// The floating score texts as the game scene places them on a narrow screen: clear of the score above
// them however long the chain, and in front of the dice flying to the progress ring.
#include <gtest/gtest.h>

#include <algorithm>

#include "Dice/Depths.h"
#include "Dice/DiceCollectController.h"
#include "Engine/NodePool.h"
#include "Engine/TextLabel.h"
#include "Scenes/ScoreNodes.h"
#include "Score/ScoreTextsController.h"
#include "tests/scenes/GameSceneFixture.h"

namespace ScenesTest {
namespace {

class FloatingTextsTest : public GameSceneFixture {
protected:
    // The height of a label's glyphs about its node, rim included.
    static float HalfHeight(const Engine::Node& node) {
        const auto* label = node.getComponent<Engine::TextLabel>();
        return label->fontSize() * node.lossyScale().y * (0.5f + label->outlineWidth());
    }
};

TEST_F(FloatingTextsTest, AChainsTextsStayUnderTheScoreAndInFrontOfTheFlyingDice) {
    OpenGame();
    app->camera().setScreenSize(360, 780);
    app->step(kFrame);
    const Engine::Node& score = node(Scenes::ScoreTextNodeName);
    const float scoreBottom = score.position().y - HalfHeight(score);
    // A flying die goes from where it lies or was drawn in to the ring; it is never nearer than these.
    const float nearestDie = std::min({Dice::BoardDepth, Dice::CollectDepth, node("ScroolBar").position().z});
    Engine::NodePool& pool = app->pools().pool(Score::ScoreTextsController::POOLNAME);
    int multiplier = 1, shown = 0;
    for (float t = 0.0f; t < 6.0f; t += kFrame) {
        // A chain of six merges, one every 0.4 s, each text larger than the one before.
        if (shown < 6 && t >= 0.4f * static_cast<float>(shown)) {
            Dice::DiceCollectController::ScoreIncreased.raise(12, multiplier);
            multiplier *= 2;
            ++shown;
        }
        app->step(kFrame);
        for (const Engine::NodeRef& ref : pool.spawned()) {
            const Engine::Node& points = *ref.get()->child(1);
            ASSERT_LT(points.position().y + HalfHeight(points), scoreBottom) << "at " << t << " s";
            for (const Engine::Node* label : {static_cast<const Engine::Node*>(ref.get()->child(0)), &points})
                ASSERT_LT(label->position().z, nearestDie) << "at " << t << " s";
        }
    }
    EXPECT_EQ(shown, 6);
}

}  // namespace
}  // namespace ScenesTest
