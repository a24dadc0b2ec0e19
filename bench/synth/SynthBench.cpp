// How long the synthesiser takes: every effect of the bank, each effect group, each music track (one
// turn written whole, getting it ready, reading it as it is made), the whole bank at once, and the bank made in slices
// of a frame's budget (the longest slice, the longest single piece).
#include "Platform/Synth/EffectSynth.h"
#include "Platform/Synth/MusicSynth.h"
#include "Platform/Synth/SoundBank.h"
#include "Platform/Synth/SoundBankBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace Platform::Synth;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Every variation of every effect group: what the game needs before its first sound.
void AllEffects(benchmark::State& state) {
    std::size_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        bytes = 0;
        seconds = 0;
        for (const SoundItem& item : soundBankItems()) {
            if (item.kind != SoundKind::EFFECT) continue;
            PcmBuffer pcm = synthesizeItem(item);
            bytes += pcm.samples.size() * sizeof(std::int16_t);
            seconds += pcm.seconds();
            benchmark::DoNotOptimize(pcm.samples.data());
        }
    }
    state.counters["seconds_of_sound"] = seconds;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(AllEffects)->Unit(benchmark::kMillisecond);

void Effect(benchmark::State& state) {
    const EffectGroup& group = effectGroups()[std::size_t(state.range(0))];
    state.SetLabel(std::string(group.name) + " at " + std::to_string(group.sampleRate) + " Hz");
    for (auto _ : state) {
        PcmBuffer pcm = synthesizeEffect(group.name);
        benchmark::DoNotOptimize(pcm.samples.data());
    }
}
BENCHMARK(Effect)->DenseRange(0, 13)->Unit(benchmark::kMicrosecond);

void Track(benchmark::State& state) {
    const TrackRecipe& recipe = mainPlayListTracks()[std::size_t(state.range(0))];
    state.SetLabel(std::string(recipe.title));
    std::size_t samples = 0;
    for (auto _ : state) {
        PcmBuffer pcm = synthesizeTrack(recipe.seed);
        samples = pcm.samples.size();
        benchmark::DoNotOptimize(pcm.samples.data());
    }
    state.counters["seconds_of_music"] = double(samples) / kMusicSampleRate;
    state.counters["bytes"] = double(samples * sizeof(std::int16_t));
}
BENCHMARK(Track)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Getting a track ready to be read: planned, its echo warmed, its loudness measured over one turn.
void TrackReady(benchmark::State& state) {
    const TrackRecipe& recipe = mainPlayListTracks()[std::size_t(state.range(0))];
    state.SetLabel(std::string(recipe.title));
    for (auto _ : state) {
        auto track = startTrack(recipe.seed);
        while (!track->prepare()) {}
        benchmark::DoNotOptimize(track.get());
    }
}
BENCHMARK(TrackReady)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Reading a ready track as the music stream does, a chunk of a stream buffer at a time, round and round:
// the CPU a second of music costs is one over `times_real_time`.
void TrackRead(benchmark::State& state) {
    constexpr std::size_t kChunk = 8192;
    const TrackRecipe& recipe = mainPlayListTracks()[std::size_t(state.range(0))];
    state.SetLabel(std::string(recipe.title));
    auto track = startTrack(recipe.seed);
    while (!track->prepare()) {}
    std::vector<std::int16_t> chunk(kChunk);
    for (auto _ : state) {
        track->read(chunk);
        benchmark::DoNotOptimize(chunk.data());
    }
    state.counters["times_real_time"] =
        benchmark::Counter(double(kChunk) / kMusicSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(TrackRead)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The whole bank made at once, every track included.
void WholeBank(benchmark::State& state) {
    for (auto _ : state)
        for (const SoundItem& item : soundBankItems()) {
            PcmBuffer pcm = synthesizeItem(item);
            benchmark::DoNotOptimize(pcm.samples.data());
        }
}
BENCHMARK(WholeBank)->Unit(benchmark::kMillisecond);

// A sink that wants every item once.
struct EverythingOnce : SoundSink {
    std::vector<std::pair<SoundKind, std::string>> got;
    bool wants(const SoundItem& item) const override {
        const std::string key = std::string(item.name) + "#" + std::to_string(item.index);
        return std::find(got.begin(), got.end(), std::pair{item.kind, key}) == got.end();
    }
    bool isUrgent(const SoundItem&) const override { return false; }
    void add(const SoundItem& item, PcmBuffer) override {
        got.emplace_back(item.kind, std::string(item.name) + "#" + std::to_string(item.index));
    }
    void addTrack(const SoundItem& item, std::unique_ptr<MusicLoop>) override { add(item, {}); }
};

// The whole bank in slices of a frame's budget, as the frontends make it: the time of it all, the
// longest slice (what a frame pays at worst) and how many slices it took.
void BankInSlices(benchmark::State& state) {
    const double budget = double(state.range(0)) / 1000.0;
    double longest = 0;
    std::size_t slices = 0;
    for (auto _ : state) {
        EverythingOnce sink;
        SoundBankBuilder builder(sink);
        longest = 0;
        slices = 0;
        for (bool idle = false; !idle; ++slices) {
            const auto start = Clock::now();
            idle = builder.step(budget);
            longest = std::max(longest, secondsSince(start));
        }
    }
    state.counters["longest_slice_ms"] = longest * 1000.0;
    state.counters["slices"] = double(slices);
    state.counters["budget_ms"] = budget * 1000.0;
}
BENCHMARK(BankInSlices)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest single piece of any sound: a slice can overrun its budget by at most this.
void LongestPiece(benchmark::State& state) {
    double longest = 0;
    std::string where;
    for (auto _ : state) {
        longest = 0;
        for (const SoundItem& item : soundBankItems()) {
            auto job = startItem(item);
            for (bool done = false; !done;) {
                const auto start = Clock::now();
                done = job->step();
                const double took = secondsSince(start);
                if (took > longest) {
                    longest = took;
                    where = std::string(item.name) + " " + std::to_string(item.index);
                }
            }
        }
    }
    state.counters["longest_piece_ms"] = longest * 1000.0;
    state.SetLabel(where);
}
BENCHMARK(LongestPiece)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
