// The answer to big scoring moments in the built game scene: the shake (never with reduced motion),
// the flash of an explosion, and the view always back at rest afterwards.
#include <gtest/gtest.h>

#include "Dice/DiceCollectController.h"
#include "Engine/Camera.h"
#include "Engine/Sprite.h"
#include "Save/PlayerOptions.h"
#include "Scenes/ScoreNodes.h"
#include "tests/scenes/GameSceneFixture.h"

namespace ScenesTest {
namespace {

// Raises one score event per case in a freshly opened game and watches the camera and the flash
// sprite for the answer. The settings are written before the game opens, and the rest position is
// read before the event, so any later difference comes from the shake.
class PayoffEffectsTest : public GameSceneFixture {};

TEST_F(PayoffEffectsTest, LongChainsShakeAndExplosionsFlashButReducedMotionNeverShakes) {
    struct Case {
        const char* what;
        bool reduceMotion;
        int multiplier;
        bool shakes, flashes;
    };
    const Case cases[] = {
        {"a single merge", false, 1, false, false},
        {"a chain of two", false, 2, false, false},
        {"a chain of three", false, 4, true, false},
        {"an explosion", false, 10, true, true},
        {"an explosion with reduced motion", true, 10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save::PlayerSettings settings = Save::PlayerOptions::Current();
        settings.reduceMotion = c.reduceMotion;
        Save::PlayerOptions::Write(settings);
        OpenGame();
        const Engine::Vector3 rest = app->camera().position();
        const auto* flash = node(Scenes::PayoffFlashNodeName).getComponent<Engine::Sprite>();
        Dice::DiceCollectController::ScoreIncreased.raise(3, c.multiplier);
        bool moved = false;
        // Read before any frame is stepped, so the flash has to show as soon as the event is
        // raised.
        bool flashed = flash->tint().a > 0.0f;
        for (int i = 0; i < 10; ++i) {
            app->step(kFrame);
            // Gathers over ten frames, since a shaking camera may be back at rest in any single
            // one.
            moved = moved || !(app->camera().position() == rest);
        }
        EXPECT_EQ(moved, c.shakes);
        EXPECT_EQ(flashed, c.flashes);
        // Gives both effects a second to end; the view must then return exactly to rest, with no
        // drift left.
        steps(1.0f);
        EXPECT_EQ(app->camera().position(), rest);
        EXPECT_EQ(flash->tint().a, 0.0f);
    }
}

}  // namespace
}  // namespace ScenesTest
