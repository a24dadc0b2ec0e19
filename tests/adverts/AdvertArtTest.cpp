// The house adverts on the desktop: the picture moves while a countdown runs and rests once it ended, a card
// coming up takes the game's fingers away, the banner keeps to the game's screen, and the drawn card, its
// close button and the banner show in GL.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Input.h"
#include "Engine/SceneManager.h"
#include "Frontends/Sdl/GlWindow.h"
#include "Render/PngFile.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "Scenes/SceneIndex.h"
#include "Session/AdvertOverlay.h"
#include "Session/PointerRouter.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Session::AdvertOverlay;
using Session::PointerRouter;

constexpr std::uint32_t kBackground = 0x2C3163;

struct Rgb {
    int r, g, b;
};

Platform::HouseAdvertService::Settings Quick() {
    Platform::HouseAdvertService::Settings s;
    s.interstitialFirstDelay = 0.0f;
    s.interstitialCountdown = 3.0f;
    s.rewardedFirstDelay = 0.0f;
    s.rewardedCountdown = 5.0f;
    return s;
}

// The game's camera over a 540 × 960 frame (60 pixels a unit), an empty scene, and the adverts over it.
class Adverts : public ::testing::Test {
protected:
    Adverts() : router(app.input()) {
        scene = Render::sceneRect(kWidth, kHeight);
        app.camera().setScreenSize(scene.width, scene.height);
        app.camera().setOrthographicSize(8.0f);
        app.camera().setPosition({0.0f, 0.0f, -10.0f});
        renderer.setBackground(Color::fromHex(kBackground), Color::fromHex(kBackground));
        overlay.configure(Quick());
        // Empty stand-ins for the menu and the game's screen, the game's one open.
        app.scenes().registerScene(Scenes::MenuSceneIndex, Scenes::MenuSceneName, [](Engine::Scene&) {});
        app.scenes().registerScene(Scenes::GameSceneIndex, Scenes::GameSceneName, [](Engine::Scene&) {});
        app.scenes().loadScene(Scenes::GameSceneIndex);
    }

    void step(float seconds) {
        app.step(seconds);
        overlay.step(seconds, app, scene, router);
    }
    // Lists the frame with the adverts; true when the picture differs from the one drawn before.
    bool frameChanged() {
        renderer.setAdverts(overlay.picture());
        renderer.prepare(app, kWidth, kHeight, scene);
        const std::uint64_t hash = renderer.frame().hash();
        const bool changed = hash != lastHash;
        lastHash = hash;
        return changed;
    }

    static constexpr int kWidth = 540, kHeight = 960;
    // Opened by the drawn tests only; it must outlive the renderer's GL objects.
    Frontends::Sdl::GlWindow window;
    Engine::Application app;
    PointerRouter router;
    Render::Renderer renderer;
    Render::PixelRect scene;
    AdvertOverlay overlay;
    std::uint64_t lastHash = 0;
};

TEST_F(Adverts, ARunningCountdownMovesThePictureAndAnEndedOneRests) {
    step(0.0f);
    frameChanged();
    EXPECT_FALSE(frameChanged()) << "nothing shown, nothing moves";

    overlay.service().showRewarded();
    step(1.0f / 60.0f);
    EXPECT_TRUE(frameChanged()) << "the card came up";
    // Every frame of the countdown differs from the one before, so the loop never goes idle under it.
    for (int i = 0; i < 20; ++i) {
        step(1.0f / 60.0f);
        EXPECT_TRUE(frameChanged()) << "frame " << i;
    }
    step(5.0f);
    ASSERT_TRUE(overlay.service().view().rewardEarned);
    frameChanged();
    step(1.0f / 60.0f);
    EXPECT_FALSE(frameChanged()) << "the earned card waits for a tap without moving";

    // The interstitial's countdown moves its picture too.
    overlay.service().handleBackKey();
    overlay.service().showInterstitial();
    step(1.0f / 60.0f);
    frameChanged();
    step(1.0f / 60.0f);
    EXPECT_TRUE(frameChanged());
}

TEST_F(Adverts, ACardComingUpCancelsTheGamesFingers) {
    router.mouseButton(true, false, {270.0f, 700.0f});
    step(1.0f / 60.0f);
    ASSERT_EQ(app.input().touchCount(), 1);
    EXPECT_EQ(app.input().getTouch(0).phase, Engine::TouchPhase::Began);

    overlay.service().showInterstitial();
    overlay.step(0.0f, app, scene, router);
    EXPECT_TRUE(overlay.holdsInput());
    EXPECT_FALSE(router.anyDown());
    step(1.0f / 60.0f);
    ASSERT_EQ(app.input().touchCount(), 1);
    EXPECT_EQ(app.input().getTouch(0).phase, Engine::TouchPhase::Canceled) << "the drag ends rather than hangs";

    // The release lands on the card, which takes it; the closed card leaves the pointer to the game.
    EXPECT_TRUE(overlay.pointer(false, {270.0f, 700.0f}));
    step(3.0f);
    const Vector2 close = overlay.service().layout().closeCentre;
    EXPECT_TRUE(overlay.pointer(true, close));
    EXPECT_TRUE(overlay.pointer(false, close));
    EXPECT_FALSE(overlay.holdsInput());
    EXPECT_FALSE(overlay.pointer(true, close));
}

TEST_F(Adverts, TheBannerStepsAsideOnTheMenuAndComesBackWithTheGame) {
    overlay.service().showBanner(Platform::BannerPosition::BOTTOM);
    step(0.0f);
    EXPECT_TRUE(overlay.picture().banner);
    // The menu's toast lives along the same edge.
    app.scenes().loadScene(Scenes::MenuSceneIndex);
    step(0.1f);
    EXPECT_FALSE(overlay.picture().banner);
    EXPECT_TRUE(overlay.service().view().bannerShown) << "still asked for";
    app.scenes().loadScene(Scenes::GameSceneIndex);
    step(0.1f);
    EXPECT_TRUE(overlay.picture().banner);
}

// The same frames drawn by GL offscreen, checked at a few pixels.
class DrawnAdverts : public Adverts {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.open("adverts", kWidth, kHeight, false, error)) << error;
        ASSERT_TRUE(renderer.init(Frontends::Sdl::GlWindow::loader(), PIPFOLD_TEST_FONT, error)) << error;
    }

    // Draws the frame and keeps its pixels; with PIPFOLD_ADVERT_PNG_DIR set, also writes them there as NAME.png
    // (scripts/draw-pictures takes the docs' advert pictures from there by the same names).
    void draw(const std::string& name) {
        renderer.setAdverts(overlay.picture());
        renderer.prepare(app, kWidth, kHeight, scene);
        renderer.draw();
        ASSERT_TRUE(renderer.backend().readPixels(kWidth, kHeight, pixels));
        if (const char* dir = std::getenv("PIPFOLD_ADVERT_PNG_DIR")) {
            std::string error;
            EXPECT_TRUE(Render::writePng(std::string(dir) + "/" + name + ".png", kWidth, kHeight, pixels, error))
                << error;
        }
    }
    Rgb at(Vector2 p) const {
        const std::size_t i = (static_cast<std::size_t>(p.y) * kWidth + static_cast<std::size_t>(p.x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static bool near(Rgb a, std::uint32_t hex, int tolerance) {
        const Rgb b{static_cast<int>(hex >> 16), static_cast<int>((hex >> 8) & 0xFF), static_cast<int>(hex & 0xFF)};
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static std::string text(Rgb c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    std::vector<std::uint8_t> pixels;
};

TEST_F(DrawnAdverts, TheBannerStripLiesAlongTheBottomEdge) {
    overlay.service().showBanner(Platform::BannerPosition::BOTTOM);
    step(0.0f);
    draw("advert-banner");
    const auto banner = overlay.service().layout().banner;
    const Vector2 inStrip{4.0f, banner.y + banner.height * 0.5f};
    // Left of the die logo the strip shows the panels' light colour; just above it, the game.
    EXPECT_TRUE(near(at(inStrip), 0xF7F4FF, 16)) << text(at(inStrip));
    EXPECT_TRUE(near(at({4.0f, banner.y - 4.0f}), kBackground, 4));
    EXPECT_TRUE(near(at({4.0f, 900.0f}), kBackground, 4)) << "0.8 units high, no more";
}

TEST_F(DrawnAdverts, TheInterstitialCoversTheScreenAndGreysItsCloseButtonUntilTheEnd) {
    overlay.service().showInterstitial();
    step(0.5f);
    draw("advert-interstitial");
    const auto layout = overlay.service().layout();
    const Vector2 close = layout.closeCentre;
    // The card in the panels' colour (between the title and the picture), the dimmed game around it.
    const Vector2 onCard{layout.card.x + 30.0f, layout.card.y + layout.card.height * 0.5f};
    EXPECT_TRUE(near(at(onCard), 0xF7F4FF, 16)) << text(at(onCard));
    const Rgb dimmed = at({layout.card.x * 0.3f, 480.0f});
    EXPECT_TRUE(near(dimmed, 0x14162C, 6)) << "the game at 45 % behind the card: " << text(dimmed);
    // The locked close button is grey (its cross a lighter grey), not the coral of an enabled one.
    const Rgb locked = at({close.x + layout.closeRadius * 0.6f, close.y});
    EXPECT_TRUE(near(locked, 0xB8BCD6, 24)) << text(locked);

    step(2.5f);
    draw("advert-interstitial-closable");
    const Rgb open = at({close.x + layout.closeRadius * 0.6f, close.y});
    EXPECT_GT(open.r, open.b + 60) << "coral once it can be used: " << text(open);
}

TEST_F(DrawnAdverts, TheRewardedCardLiesOverTheDimmedGame) {
    overlay.service().showRewarded();
    step(2.0f);
    draw("advert-rewarded");
    const auto layout = overlay.service().layout();
    EXPECT_TRUE(near(at({layout.card.x + 20.0f, layout.card.y + layout.card.height * 0.5f}), 0xF7F4FF, 16));
    EXPECT_TRUE(near(at({layout.card.x * 0.5f, 480.0f}), 0x14162C, 6)) << "the game shows dimmed beside the card";
    const Rgb close = at({layout.closeCentre.x + layout.closeRadius * 0.6f, layout.closeCentre.y});
    EXPECT_GT(close.r, close.b + 60) << "a rewarded advert may be closed at any time: " << text(close);
    step(3.0f);
    draw("advert-rewarded-earned");
}

}  // namespace
