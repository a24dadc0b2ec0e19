// Costs of the hot foundation paths: a channel raise, the group search and the fit tests.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Dice/DiceMatrixInt.h"
#include "Engine/Math.h"
#include "Events/EventChannel.h"
#include "Vocabulary/CellSettings.h"

namespace {

struct Hearer {
    float sum = 0.0f;
    void Heard(Engine::Vector3 position) { sum += position.x; }
};

void BM_ChannelRaise(benchmark::State& state) {
    Events::EventChannel<Engine::Vector3> channel{"Bench.Channel"};
    std::vector<Hearer> hearers(static_cast<size_t>(state.range(0)));
    for (Hearer& hearer : hearers) channel.add(&hearer, &Hearer::Heard);
    for (auto _ : state) {
        channel.raise(Engine::Vector3{1.0f, 2.0f, 3.0f});
        benchmark::DoNotOptimize(hearers.front().sum);
    }
}
BENCHMARK(BM_ChannelRaise)->Arg(0)->Arg(1)->Arg(4);

/// A 5 × 5 board from a row-major list of values.
struct Board {
    explicit Board(const std::vector<int>& values) : matrix(&settings) {
        auto grid = std::make_shared<Dice::IntGrid>(5, 5);
        for (int i = 0; i < 25; ++i) grid->at(i / 5, i % 5) = values[static_cast<size_t>(i)];
        matrix.LoadDiceMatrix(grid);
    }
    Cell::CellSettings settings;
    Dice::DiceMatrixInt matrix;
};

void BM_GroupSearchFullBoard(benchmark::State& state) {
    // Every cell holds the same value: the largest group the search can meet.
    Board board(std::vector<int>(25, 3));
    for (auto _ : state) benchmark::DoNotOptimize(board.matrix.GetNeighBorList(Dice::Index(2, 2)));
}
BENCHMARK(BM_GroupSearchFullBoard);

void BM_FitTestsNearlyFullBoard(benchmark::State& state) {
    // One empty cell in the bottom-right corner: both scans run to the end.
    std::vector<int> values(25, 0);
    for (int i = 0; i < 25; ++i) values[static_cast<size_t>(i)] = 1 + (i * 3 + i / 5) % 6;
    values[24] = 0;
    Board board(values);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.matrix.IsEmptySingleMode());
        benchmark::DoNotOptimize(board.matrix.IsEmptyDoubleMode());
    }
}
BENCHMARK(BM_FitTestsNearlyFullBoard);

}  // namespace

BENCHMARK_MAIN();
