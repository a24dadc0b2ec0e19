// How long the synthesiser takes: every effect of the bank, each effect group, each music track.
#include "Platform/Synth/EffectSynth.h"
#include "Platform/Synth/MusicSynth.h"
#include "Platform/Synth/SoundBank.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Platform::Synth;

// Every variation of every effect group: what the game needs before its first sound.
void AllEffects(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const SoundItem& item : soundBankItems()) {
            if (item.kind != SoundKind::EFFECT) continue;
            PcmBuffer pcm = synthesizeItem(item);
            samples += pcm.samples.size();
            benchmark::DoNotOptimize(pcm.samples.data());
        }
    }
    state.counters["seconds_of_sound"] = double(samples) / kDefaultSampleRate;
    state.counters["bytes"] = double(samples * sizeof(std::int16_t));
}
BENCHMARK(AllEffects)->Unit(benchmark::kMillisecond);

void Effect(benchmark::State& state) {
    const EffectGroup& group = effectGroups()[std::size_t(state.range(0))];
    state.SetLabel(std::string(group.name));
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
    state.counters["seconds_of_music"] = double(samples) / kDefaultSampleRate;
    state.counters["bytes"] = double(samples * sizeof(std::int16_t));
}
BENCHMARK(Track)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The whole bank, as the desktop frontend's worker thread renders it.
void WholeBank(benchmark::State& state) {
    for (auto _ : state)
        for (const SoundItem& item : soundBankItems()) {
            PcmBuffer pcm = synthesizeItem(item);
            benchmark::DoNotOptimize(pcm.samples.data());
        }
}
BENCHMARK(WholeBank)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
