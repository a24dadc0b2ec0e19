// A die on its way to the progress bar can outlive the spawner that sent it (the tutorial's node goes
// with everything under it); its landing must then leave the die alone rather than reach into the gone
// spawner.
#include "SpawnFixture.h"

namespace SpawnTest {
namespace {

using ScroolBarFlightTest = SpawnFixture;

TEST_F(ScroolBarFlightTest, DieLandingAfterItsSpawnerIsGoneIsLeftAlone) {
    Build(2, 2);
    Load("1 0\n0 0", {0}, {0});
    const Engine::NodeRef die = _diceMatrixTr->GetDice(Index(0, 0));
    ASSERT_TRUE(Pool().isSpawned(die));

    Game::Manager::GameClearStarted.raise();  // the clear's walk sends the board's die off at once
    ASSERT_GT(app.tweens().countOf(*die), 0);
    const Engine::Node* parent = die->parent();
    app.destroy(spawner->nodeRef());
    spawner = nullptr;
    RunFor(0.5f);

    EXPECT_EQ(app.tweens().countOf(*die), 0) << "the flight has ended";
    EXPECT_TRUE(Pool().isSpawned(die)) << "the gone spawner sent the die back to the pool";
    EXPECT_EQ(die->parent(), parent) << "the gone spawner moved the die under the pool's parent";
}

}  // namespace
}  // namespace SpawnTest
