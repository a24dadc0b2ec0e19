// The floating score texts: their labels, their life of 3 s in the pool, and how they stack.
#include <string>
#include <vector>

#include "Dice/DiceCollectController.h"
#include "Engine/Animations.h"
#include "Engine/Node.h"
#include "Engine/NodePool.h"
#include "Engine/NodeTemplate.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Score/ScoreTextsController.h"
#include "tests/score/ScoreFixture.h"

namespace ScoreTest {
namespace {

// Where the template puts a text. With no other text alive a new one must stand exactly here, and
// stacked texts are measured upward from this y.
constexpr Engine::Vector3 Base{0.5f, 2.0f, -4.0f};

class ScoreTextsControllerTest : public ScoreFixture {
protected:
    void SetUp() override {
        ScoreFixture::SetUp();
        tpl.name = "ScoreText";
        tpl.position = Base;
        tpl.rotation = {0.0f, 0.0f, 5.0f};
        // The order of the two names matters: it makes the combination label child 0 and the
        // points label child 1, and the tests reach both by those indices.
        tpl.build = [](Engine::Node& node) {
            for (const char* name : {"Combo", "Points"}) {
                Engine::Node& label = node.app().createNode(name, node.ref());
                label.addComponent<Engine::TextLabel>();
                label.addComponent<Engine::Animator>().define("Play", [](Engine::Node& n) {
                    n.setLocalScale(0.5f);
                    return Engine::Tween::scale(n.ref(), 1.0f, 0.5f);
                });
            }
        };
        // The design holds just a pointer to the template, so the template is a fixture member,
        // and later tests can hand the same one to a second controller.
        Score::ScoreTextsController::Design d;
        d._scoreTexts = &tpl;
        controller = &app.createNode("ScoreTexts").addComponent<Score::ScoreTextsController>(d);
        Step();
    }

    // The pool is found by the controller's fixed name, so texts from a second controller are
    // counted here too.
    Engine::NodePool& Pool() { return app.pools().pool(Score::ScoreTextsController::POOLNAME); }
    /// The newest floating text alive.
    Engine::Node& Newest() { return *Pool().spawned().back().get(); }
    static const std::string& Label(Engine::Node& text, int child) {
        return text.child(child)->getComponent<Engine::TextLabel>()->text();
    }
    static bool Playing(Engine::Node& text, int child) {
        return text.child(child)->getComponent<Engine::Animator>()->isPlaying("Play");
    }

    Engine::NodeTemplate tpl;
    Score::ScoreTextsController* controller = nullptr;
};

// Played one after another, each after the one before has gone, so the pool hands the same node back.
TEST_F(ScoreTextsControllerTest, ShowsThePointsAndACombinationLabelUnderAMultiplier) {
    struct Case {
        int amount, multiplier;
        const char* points;
        const char* combo;  // null: the combo label is hidden
    };
    // The points shown are amount times multiplier: 21 under a multiplier of 10 reads +210. The
    // last row goes back to a multiplier of 1, so the reused node must hide the combination label
    // that the row before it showed.
    const Case cases[] = {
        {9, 1, "+9", nullptr},
        {12, 2, "+24", "COMBO X2"},
        {21, 10, "+210", "COMBO X10"},
        {6, 1, "+6", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // No frame runs between this call and the checks, so the controller must place and fill
        // the text while the event is being raised.
        Dice::DiceCollectController::ScoreIncreased.raise(c.amount, c.multiplier);
        ASSERT_EQ(Pool().spawnedCount(), 1);
        Engine::Node& text = Newest();
        EXPECT_EQ(text.position(), Base);
        EXPECT_EQ(text.rotation().z, 5.0f);
        EXPECT_EQ(Label(text, 1), c.points);
        EXPECT_TRUE(Playing(text, 1));
        EXPECT_EQ(text.child(0)->activeSelf(), c.combo != nullptr);
        if (c.combo != nullptr) {
            EXPECT_EQ(Label(text, 0), c.combo);
            EXPECT_TRUE(Playing(text, 0));
        }
        // Waiting out the whole life also empties the pool for the next row, which again expects a
        // single text at the base.
        RunFor(3.0f);
        EXPECT_EQ(Pool().spawnedCount(), 0) << "a text lives 3 s";
    }
    EXPECT_EQ(Pool().despawnedCount(), 1) << "one node served every text";
}

TEST_F(ScoreTextsControllerTest, TextsAliveAtOnceStackAndANewOneNeverLandsOnAnother) {
    const float step = Score::ScoreTextsController::STACKSTEP;
    // Looks up the newest text afresh at each call, so the same expression follows every new
    // score.
    const auto y = [&] { return Newest().position().y; };
    Dice::DiceCollectController::ScoreIncreased.raise(9, 1);
    EXPECT_FLOAT_EQ(y(), Base.y);
    // The three texts come at 0, 1 and 2 s, so none has reached its 3 s before the third is
    // placed.
    RunFor(1.0f);
    Dice::DiceCollectController::ScoreIncreased.raise(12, 2);
    EXPECT_FLOAT_EQ(y(), Base.y + step);
    RunFor(1.0f);
    Dice::DiceCollectController::ScoreIncreased.raise(15, 4);
    EXPECT_FLOAT_EQ(y(), Base.y + 2 * step);
    EXPECT_EQ(Pool().spawnedCount(), 3);

    RunFor(1.0f);
    EXPECT_EQ(Pool().spawnedCount(), 2) << "the first text has gone 3 s after it came";
    // Two texts remain, at one and two steps. Placing by the number alive would put this one at
    // two steps, right on the newest; placing above the newest gives three.
    Dice::DiceCollectController::ScoreIncreased.raise(9, 1);
    EXPECT_FLOAT_EQ(y(), Base.y + 3 * step) << "above the newest text still there, not over it";

    // The remaining texts end at 4, 5 and 6 s on the test's clock, so 3 s more from here outlasts
    // the last of them.
    RunFor(3.0f);
    EXPECT_EQ(Pool().spawnedCount(), 0);
    EXPECT_FLOAT_EQ(controller->position().y, Base.y) << "back at the base once every text has gone";
}

// Under a ceiling the stack never reaches past it: the oldest text gives way and the others step down.
TEST_F(ScoreTextsControllerTest, UnderACeilingTheOldestTextMakesRoom) {
    const float step = Score::ScoreTextsController::STACKSTEP;
    Score::ScoreTextsController::Design d;
    d._scoreTexts = &tpl;
    d._reach = 0.5f;
    // A text fits while its height plus the reach stays within the ceiling. Heights of 0 and one
    // step do; two steps would pass it.
    d._ceiling = Base.y + step + 0.5f;  // room for two texts
    // Both controllers would answer the same event, so the one from SetUp is switched off;
    // otherwise its texts would join the counts and heights below.
    controller->setEnabled(false);
    auto& bounded = app.createNode("BoundedTexts").addComponent<Score::ScoreTextsController>(d);
    Step();
    const auto heights = [&] {
        std::vector<float> out;
        for (const Engine::NodeRef& ref : Pool().spawned()) out.push_back(ref.get()->position().y - Base.y);
        return out;
    };
    // The scores come at 0, 0.4, 0.8 and 1.2 s and the loop ends at 1.6 s, so no text has left
    // through age. The 9 pushes out the 3 and the 6 steps down; then the 12 pushes out the 6,
    // leaving the 9 at the base and the 12 one step up. The last wait gives that move time to end.
    for (int points : {3, 6, 9, 12}) {
        Dice::DiceCollectController::ScoreIncreased.raise(points, 1);
        RunFor(0.4f);
    }
    // Stops the test on a wrong count, because the two heights are read by index next.
    ASSERT_EQ(Pool().spawnedCount(), 2);
    const std::vector<float> placed = heights();
    EXPECT_NEAR(placed[0], 0.0f, 1e-4f);
    EXPECT_NEAR(placed[1], step, 1e-4f);
    EXPECT_EQ(Label(Newest(), 1), "+12");
    for (const Engine::NodeRef& ref : Pool().spawned())
        EXPECT_LE(ref.get()->position().y + d._reach, d._ceiling + 1e-4f);

    RunFor(3.0f);
    EXPECT_EQ(Pool().spawnedCount(), 0) << "the texts that stepped down still go when their time is up";
    EXPECT_FLOAT_EQ(bounded.position().y, Base.y);
}

// Big moments look big: each doubling of the multiplier grows the text, up to the largest size.
TEST_F(ScoreTextsControllerTest, ATextGrowsWithTheMultiplierUpToItsLargestSize) {
    Score::ScoreTextsController::Design d;
    d._scoreTexts = &tpl;
    d._growthPerDoubling = 0.125f;
    d._maxGrowth = 1.4f;
    controller->setEnabled(false);
    app.createNode("GrowingTexts").addComponent<Score::ScoreTextsController>(d);
    Step();
    struct Case {
        int multiplier;
        float scale;
    };
    // A multiplier of 4 is two doublings, 1 + 2 x 0.125 = 1.25. For 10 it is about 3.32 doublings,
    // or 1.415, cut to 1.4; counting whole doublings alone would give 1.375. The final 1 checks
    // that a reused node drops its earlier growth.
    const Case cases[] = {{1, 1.0f}, {2, 1.125f}, {4, 1.25f}, {10, 1.4f}, {1, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        Dice::DiceCollectController::ScoreIncreased.raise(3, c.multiplier);
        EXPECT_FLOAT_EQ(Newest().localScale().x, c.scale);
        RunFor(3.0f);
    }
}

}  // namespace
}  // namespace ScoreTest
