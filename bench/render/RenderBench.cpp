// Frame cost of the game in a window: the engine's step plus the renderer (scene walk, draw, GL finished)
// at 540 x 960 on this machine's GL, over a game in progress, drawn in damaged parts and whole; and the
// two halves on their own (the draw of a whole frame).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Frontends/Sdl/FontLocation.h"
#include "Frontends/Sdl/GlWindow.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "Save/DataJson.h"
#include "Save/SaveSystem.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Every die value on the board, a double group at rest and a half-full bar.
constexpr const char* kRecord =
    R"({"diceMatrix": [[1,0,3,0,6],[2,4,0,5,0],[0,0,2,0,7],[6,0,0,1,3],[0,5,4,0,0]], "currentDiceList": [1, 3],)"
    R"( "nextDiceList": [4], "scroolBarAmount": 120, "score": 1284, "changeCount": 1, "adsCount": 1})";

struct Game {
    Frontends::Sdl::GlWindow window;
    Render::Renderer renderer;
    std::unique_ptr<Frontends::Headless::HeadlessFrontend> frontend;
    Render::PixelRect scene;
    bool ready = false;

    Game() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string error;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !window.open("bench", kWidth, kHeight, false, error) ||
            !renderer.init(Frontends::Sdl::GlWindow::loader(), Frontends::Sdl::FindFont(), error)) {
            std::fprintf(stderr, "pipfold-bench-render: no GL: %s %s\n", error.c_str(), SDL_GetError());
            return;
        }
        frontend = std::make_unique<Frontends::Headless::HeadlessFrontend>(Frontends::Headless::HeadlessOptions{});
        if (!frontend->prepare(error)) {
            std::fprintf(stderr, "pipfold-bench-render: %s\n", error.c_str());
            return;
        }
        Save::SaveSystem::SaveData(*Save::DataJson::Decode(kRecord));
        Save::SaveSystem::SaveFirstMode(false);  // a game in progress, not the tutorial
        renderer.setBackground(frontend->design().layout.backgroundTop, frontend->design().layout.backgroundBottom);
        frontend->start();
        scene = Render::sceneRect(kWidth, kHeight);
        frontend->app().camera().setScreenSize(scene.width, scene.height);
        frontend->steps(180);  // the game scene opens and its dice settle
        ready = true;
    }
    ~Game() {
        frontend.reset();
        // GL calls after the window's context is gone (and the driver unloaded) would crash at exit.
        renderer.releaseGl();
        window.close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Game& game() {
    static Game g;
    return g;
}

// Runs `frame` per iteration and reports the median frame time beside Google Benchmark's mean.
template <typename Frame>
void measure(benchmark::State& state, Frame frame) {
    Game& g = game();
    if (!g.ready) {
        state.SkipWithError("no GL context or game");
        return;
    }
    std::vector<double> times;
    times.reserve(100000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame(g);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["shapes"] = static_cast<double>(g.renderer.frame().shapes.size());
}

void BM_FrameUpdateAndRender(benchmark::State& state) {
    measure(state, [](Game& g) {
        g.frontend->step();
        g.renderer.prepare(g.frontend->app(), kWidth, kHeight, g.scene);
        g.renderer.draw();
        g.renderer.backend().finish();
    });
}
BENCHMARK(BM_FrameUpdateAndRender)->Unit(benchmark::kMillisecond);

// The same frames drawn whole, as after a resize or an expose: what the damaged-region drawing saves.
void BM_FrameUpdateAndWholeRender(benchmark::State& state) {
    measure(state, [](Game& g) {
        g.frontend->step();
        g.renderer.invalidate();
        g.renderer.prepare(g.frontend->app(), kWidth, kHeight, g.scene);
        g.renderer.draw();
        g.renderer.backend().finish();
    });
}
BENCHMARK(BM_FrameUpdateAndWholeRender)->Unit(benchmark::kMillisecond);

// What a frame costs when the picture has not changed: the step and the scene walk, no drawing.
void BM_FrameUpdateAndSceneWalk(benchmark::State& state) {
    measure(state, [](Game& g) {
        g.frontend->step();
        benchmark::DoNotOptimize(g.renderer.prepare(g.frontend->app(), kWidth, kHeight, g.scene));
    });
}
BENCHMARK(BM_FrameUpdateAndSceneWalk)->Unit(benchmark::kMicrosecond);

void BM_DrawOnly(benchmark::State& state) {
    game().renderer.prepare(game().frontend->app(), kWidth, kHeight, game().scene);
    measure(state, [](Game& g) {
        g.renderer.invalidate();
        g.renderer.draw();
        g.renderer.backend().finish();
    });
}
BENCHMARK(BM_DrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
