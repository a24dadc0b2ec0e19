// A panel that closes is gone at once for the game, while its copy fades out for the eye.
#include <gtest/gtest.h>

#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Scenes/PanelNodes.h"
#include "tests/scenes/GameSceneFixture.h"

namespace ScenesTest {
namespace {

class CloseFadeTest : public GameSceneFixture {};

TEST_F(CloseFadeTest, TheClosedPanelGoesAtOnceAndItsCopyFadesWithoutTakingTouches) {
    OpenGame();
    Engine::Node& panel = node(Scenes::PausePanelNodeName);
    Engine::Node& ghost = node((std::string(Scenes::PausePanelNodeName) + "Ghost").c_str());
    EXPECT_FALSE(ghost.activeSelf()) << "no copy while nothing closed";
    panel.setActive(true);
    steps(0.5f);
    panel.setActive(false);
    app->step(kFrame);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(ghost.activeSelf());
    EXPECT_EQ(ghost.getComponentInChildren<Engine::BoxCollider2D>(), nullptr);
    steps(0.3f);
    EXPECT_FALSE(ghost.activeSelf());

    // Opened again while its copy still fades: the copy goes at once.
    panel.setActive(true);
    steps(0.5f);
    panel.setActive(false);
    app->step(kFrame);
    panel.setActive(true);
    app->step(kFrame);
    EXPECT_FALSE(ghost.activeSelf());
}

}  // namespace
}  // namespace ScenesTest
