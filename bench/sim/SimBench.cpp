// Benchmarks of the game scene's logic: one frame mid-game, and whole bot turns.
//
// The binary replaces the global operator new to count heap allocations; each benchmark reports
// the allocations per frame (or per turn) next to its time. A frame in which nothing starts or ends
// should allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <ostream>
#include <streambuf>

#include "Engine/Log.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Save/SaveSystem.h"
#include "Scenes/GameAssets.h"
#include "Sim/Bot.h"
#include "Sim/TouchDriver.h"
#include "Vocabulary/Data.h"

namespace {
long long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Frontends::Headless::HeadlessFrontend;

// A game in its middle: fourteen dice on the board, a double group at rest, the next one beside it.
Save::Data MidGame() {
    Save::Data data;
    data.diceMatrix = std::make_shared<Dice::IntGrid>(5, 5);
    const int values[5][5] = {{1, 2, 0, 4, 5}, {3, 0, 5, 0, 2}, {0, 1, 0, 3, 0}, {2, 0, 4, 0, 1}, {4, 5, 0, 2, 0}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) data.diceMatrix->at(r, c) = values[r][c];
    data.currentDiceList = {1, 0};
    data.nextDiceList = {2};
    data.scroolBarAmount = 240;
    data.score = 310;
    data.adsCount = 1;
    return data;
}

struct QuietLog {
    QuietLog() {
        Engine::Log::setSink([](Engine::LogLevel, std::string_view) {});
    }
    ~QuietLog() { Engine::Log::resetSink(); }
};

void PrepareMidGame(HeadlessFrontend& frontend) {
    std::string why;
    if (!frontend.prepare(why)) std::abort();
    Save::SaveSystem::SaveData(MidGame());
    frontend.start();
    for (int i = 0; i < 600 && frontend.assets().diceData.DiceStat() != Dice::DiceState::IDLE; ++i) frontend.step();
    frontend.steps(60);
}

// One frame of the game scene with the group at rest and nothing running: input, updates, routines,
// tweens and the bookkeeping of the frame, without rendering.
void BM_IdleFrame(benchmark::State& state) {
    QuietLog quiet;
    HeadlessFrontend frontend({});
    PrepareMidGame(frontend);
    const long long before = allocations;
    for (auto _ : state) frontend.step();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleFrame);

// One frame with the finger resting on the picked-up group (touch held still: nothing moves).
void BM_HeldFingerFrame(benchmark::State& state) {
    QuietLog quiet;
    HeadlessFrontend frontend({});
    PrepareMidGame(frontend);
    Sim::TouchDriver driver(frontend);
    driver.place(2, 2, false);  // the group hangs over a cell, the finger stays down
    const long long before = allocations;
    for (auto _ : state) frontend.step();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
    frontend.fingerUp();
}
BENCHMARK(BM_HeldFingerFrame);

// One drag step over the board: the group follows the finger and the cells under it are reported
// (the report is a new list on every step, so this frame allocates by design).
void BM_DragFrame(benchmark::State& state) {
    QuietLog quiet;
    HeadlessFrontend frontend({});
    PrepareMidGame(frontend);
    Sim::TouchDriver driver(frontend);
    driver.place(2, 2, false);
    const Engine::Vector2 at = frontend.fingerPosition();
    long long k = 0;
    const long long before = allocations;
    for (auto _ : state) {
        frontend.fingerMove({at.x + ((++k & 1) ? 0.002f : -0.002f), at.y});
        frontend.step();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
    frontend.fingerUp();
}
BENCHMARK(BM_DragFrame);

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

// Whole games by the bot, as the CI run plays them: turns per wall second and allocations per turn.
void BM_BotTurns(benchmark::State& state) {
    NullBuffer buffer;
    std::ostream quiet(&buffer);
    long long turns = 0;
    double gameSeconds = 0;
    const long long before = allocations;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        Sim::BotOptions options;
        options.games = 5;
        options.seed = seed++;
        const Sim::BotSummary summary = Sim::RunBot(options, quiet);
        if (!summary.ok()) state.SkipWithError("the bot saw a violation");
        turns += summary.turns;
        gameSeconds += summary.gameSeconds;
    }
    state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["gameSeconds/s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["allocs/turn"] =
        benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(turns > 0 ? turns : 1));
}
BENCHMARK(BM_BotTurns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
