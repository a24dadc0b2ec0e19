// The progress bar: arrivals fill it 6 degrees each, a full bar resets and is announced, a clear empties the drawing.
#include <string>
#include <vector>

#include "BaseSO/IntValue.h"
#include "Dice/DiceCollectController.h"
#include "Engine/Animations.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Engine/Tween.h"
#include "Events/Subscriptions.h"
#include "Game/Manager.h"
#include "UI/ScroolBarController.h"
#include "tests/score/ScoreFixture.h"

namespace ScoreTest {
namespace {

// Feeds die arrivals, loaded records and a clear to the bar and compares the stored amount with
// the arc that is drawn. The amount runs backwards: 360 is an empty bar, and each arrival takes 6
// off until the bar is full and returns to 360. The fixture listens to the static ScroolBarFilled
// event and counts it in `filled`. The arc normally equals the amount, and the clear test is where
// the two part.
class ScroolBarControllerTest : public ScoreFixture {
protected:
    void SetUp() override {
        ScoreFixture::SetUp();
        bar = &app.createNode("ScroolBar");
        // Defined on the bar's own node, where the controller sits, and under the name it plays.
        bar->addComponent<Engine::Animations>().define(UI::ScroolBarController::PULSEANIMATION, [](Engine::Node& n) {
            return Engine::Tween::punchScale(n.ref(), {0.1f, 0.1f, 0.0f}, 0.25f);
        });
        Engine::Node& middle = app.createNode("Middle", bar->ref());
        sprite = &middle.addComponent<Engine::Sprite>(Engine::ShapeKind::RadialArc, Engine::Vector2{1, 1},
                                                      Engine::Color::white());
        UI::ScroolBarController::Design d;
        d._amount = &amount;
        d._middleTr = middle.ref();
        bar->addComponent<UI::ScroolBarController>(d);
        listening.add(UI::ScroolBarController::ScroolBarFilled, this, &ScroolBarControllerTest::Filled);
        Step();
    }
    // The event is static and outlives the fixture, so the handler is taken off first; a later
    // raise would otherwise call into a destroyed object.
    void TearDown() override {
        listening.clear();
        ScoreFixture::TearDown();
    }

    void Filled() { ++filled; }
    static void Arrive(int times = 1) {
        // An empty node reference will do, because the bar counts the arrival and needs no die.
        for (int i = 0; i < times; ++i) Dice::DiceCollectController::DiceMoveCompleted.raise(Engine::NodeRef{});
    }
    // The fallback of -1 tells an arc that was never set from one that is 0.
    int Arc() const { return sprite->getInt("_Arc2", -1); }

    BaseSO::IntValue amount{360};
    Engine::Node* bar = nullptr;
    Engine::Sprite* sprite = nullptr;
    int filled = 0;
    Events::Subscriptions listening;
};

// A new game's empty bar, a restored half-full one, a loaded full one: the last arrival fills it.
TEST_F(ScroolBarControllerTest, FillsAfterSixDegreesAnArrivalAndStartsEmptyAgain) {
    struct Case {
        int loaded, arrivals;
    };
    // From 360, 59 arrivals leave 6 and the 60th fills the bar; from 180 it takes 30. A record
    // loaded at 0 is already full but waits for one more arrival to announce it.
    for (const Case c : {Case{360, 60}, Case{180, 30}, Case{0, 1}}) {
        SCOPED_TRACE("loaded " + std::to_string(c.loaded));
        Load(0, c.loaded);
        EXPECT_EQ(amount.Value(), c.loaded);
        EXPECT_EQ(Arc(), c.loaded);
        filled = 0;
        // Reading the sounds also empties the log, so the silence checked below belongs to this
        // case alone.
        Sounds();
        Arrive(c.arrivals - 1);
        EXPECT_EQ(filled, 0);
        EXPECT_EQ(amount.Value(), c.loaded - 6 * (c.arrivals - 1));
        EXPECT_EQ(Arc(), amount.Value());
        EXPECT_TRUE(Sounds().empty());
        Arrive();
        EXPECT_EQ(filled, 1);
        EXPECT_EQ(amount.Value(), 360);
        EXPECT_EQ(Arc(), 360);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"Unlock"});
    }
}

TEST_F(ScroolBarControllerTest, EveryArrivalPulsesTheBar) {
    Arrive();
    EXPECT_TRUE(bar->getComponent<Engine::Animations>()->isPlaying(UI::ScroolBarController::PULSEANIMATION));
}

TEST_F(ScroolBarControllerTest, AnArrivalAtANegativeAmountChangesNothing) {
    // Unlike 0, which the next arrival turns into a full bar, a negative amount makes arrivals
    // count for nothing: three of them leave -6, not -24.
    Load(0, -6);
    Arrive(3);
    EXPECT_EQ(amount.Value(), -6);
    EXPECT_EQ(filled, 0);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(ScroolBarControllerTest, AClearOpensTheDrawnArcWithoutTouchingTheAmount) {
    Load(0, 300);
    Game::Manager::GameClearStarted.raise();
    // Read after the raise, which has already opened the arc from 300 to 320.
    std::vector<int> drawn{Arc()};
    for (int i = 0; i < 10; ++i) {
        Step();
        if (Arc() != drawn.back()) drawn.push_back(Arc());
    }
    // The arc opens by 20 a step, goes one step beyond the full circle to 380 and then settles on
    // 360.
    EXPECT_EQ(drawn, (std::vector<int>{320, 340, 360, 380, 360}));
    EXPECT_EQ(amount.Value(), 300) << "the new game's record sets the value";
    Load(0, 360);
    EXPECT_EQ(amount.Value(), 360);
}

}  // namespace
}  // namespace ScoreTest
