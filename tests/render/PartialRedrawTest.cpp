// Drawing only the damaged parts over the kept picture gives the same pixels as drawing each frame whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Frontends/Sdl/GlWindow.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "Scenes/GameDesign.h"
#include "Sim/ScenarioRunner.h"

namespace {

// Small enough to draw every frame twice in a test, tall enough for the whole portrait layout.
constexpr int kWidth = 270, kHeight = 480;

struct Counts {
    int frames = 0, partial = 0, mismatched = 0;
    long long damaged = 0;
};

TEST(PartialRedraw, EveryFrameOfAGameMatchesTheSameFrameDrawnWhole) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Frontends::Sdl::GlWindow window;
        // One renderer draws as the game does; the other forgets its picture before every frame, so it
        // draws every frame whole.
        Render::Renderer renderer, wholeRenderer;
        std::string error;
        ASSERT_TRUE(window.open("partial", kWidth, kHeight, false, error)) << error;
        ASSERT_TRUE(renderer.init(Frontends::Sdl::GlWindow::loader(), PIPFOLD_TEST_FONT, error)) << error;
        ASSERT_TRUE(wholeRenderer.init(Frontends::Sdl::GlWindow::loader(), PIPFOLD_TEST_FONT, error)) << error;
        const Render::PixelRect scene = Render::sceneRect(kWidth, kHeight);
        Counts counts;
        std::vector<std::uint8_t> partial, whole;
        std::string firstMismatch;

        Sim::ScenarioHooks hooks;
        hooks.started = [&](Frontends::Headless::HeadlessFrontend& f) {
            renderer.setBackground(f.design().layout.backgroundTop, f.design().layout.backgroundBottom);
            wholeRenderer.setBackground(f.design().layout.backgroundTop, f.design().layout.backgroundBottom);
            f.app().camera().setScreenSize(scene.width, scene.height);
        };
        hooks.frame = [&](Frontends::Headless::HeadlessFrontend& f) {
            if (!renderer.prepare(f.app(), kWidth, kHeight, scene)) return;
            renderer.draw();
            ++counts.frames;
            counts.damaged += renderer.lastDamagedArea();
            if (renderer.lastDamagedArea() < static_cast<long long>(kWidth) * kHeight) ++counts.partial;
            ASSERT_TRUE(renderer.backend().readPixels(kWidth, kHeight, partial));
            wholeRenderer.invalidate();
            wholeRenderer.prepare(f.app(), kWidth, kHeight, scene);
            ASSERT_EQ(wholeRenderer.frame().hash(), renderer.frame().hash());
            wholeRenderer.draw();
            ASSERT_EQ(wholeRenderer.lastDamagedArea(), static_cast<long long>(kWidth) * kHeight);
            ASSERT_TRUE(wholeRenderer.backend().readPixels(kWidth, kHeight, whole));
            // Both draw the first frame whole, straight into the window; a software GL may round a
            // shader's very first use in a context differently from later ones, which is none of ours.
            if (counts.frames == 1) return;
            for (std::size_t i = 0; i < whole.size(); i += 4)
                if (partial[i] != whole[i] || partial[i + 1] != whole[i + 1] || partial[i + 2] != whole[i + 2]) {
                    if (counts.mismatched++ == 0) {
                        const std::size_t pixel = i / 4;
                        firstMismatch = "frame " + std::to_string(counts.frames) + " at (" +
                                        std::to_string(pixel % kWidth) + ", " + std::to_string(pixel / kWidth) + ") " +
                                        std::to_string(partial[i]) + "," + std::to_string(partial[i + 1]) + "," +
                                        std::to_string(partial[i + 2]) + " vs " + std::to_string(whole[i]) + "," +
                                        std::to_string(whole[i + 1]) + "," + std::to_string(whole[i + 2]);
                    }
                    break;
                }
        };
        std::ostringstream out, err;
        ASSERT_EQ(Sim::RunScenario(std::string(PIPFOLD_TEST_DIR) + "/partial-redraw.scn", "", out, err, hooks), 0)
            << err.str();
        EXPECT_EQ(counts.mismatched, 0) << counts.mismatched << " of " << counts.frames << " frames differ; first at "
                                        << firstMismatch;
        // The test is only worth something if most frames were drawn in parts.
        EXPECT_GT(counts.partial, counts.frames / 2) << counts.partial << " of " << counts.frames;
        std::printf(
            "%d frames drawn, %d in parts, %.1f %% of the pixels drawn again\n", counts.frames, counts.partial,
            100.0 * static_cast<double>(counts.damaged) / (static_cast<double>(counts.frames) * kWidth * kHeight));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
