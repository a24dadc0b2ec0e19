// Tests of the synthesised background music: long enough, clean, repeatable and seamless.
#include "Platform/Synth/MusicSynth.h"
#include "Platform/Synth/SoundBank.h"
#include "tests/synth/SignalAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <span>
#include <tuple>
#include <vector>

namespace {

using Platform::Synth::mainPlayListTracks;
using Platform::Synth::MusicLoop;
using Platform::Synth::PcmBuffer;
using Platform::Synth::planTrack;
using Platform::Synth::synthesizeTrack;

// Each track renders once per test process.
const PcmBuffer& track(std::size_t i) {
    static std::vector<PcmBuffer> rendered = [] {
        std::vector<PcmBuffer> all;
        for (const auto& t : mainPlayListTracks()) all.push_back(synthesizeTrack(t.seed));
        return all;
    }();
    return rendered.at(i);
}

TEST(MainPlayList, HasAtLeastTwoTracksInTheBank) {
    ASSERT_GE(mainPlayListTracks().size(), 2u);
    int tracks = 0;
    for (const auto& item : Platform::Synth::soundBankItems())
        if (item.kind == Platform::Synth::SoundKind::TRACK) {
            EXPECT_EQ(item.name, "MainPlayList");
            EXPECT_EQ(item.index, tracks++);
        }
    EXPECT_EQ(std::size_t(tracks), mainPlayListTracks().size());
}

TEST(MainPlayList, TracksAreLongAudibleAndUnclipped) {
    for (std::size_t i = 0; i < mainPlayListTracks().size(); ++i) {
        const auto& s = track(i).samples;
        EXPECT_GE(track(i).seconds(), 30.0) << i;
        EXPECT_LE(track(i).seconds(), 90.0) << i;
        EXPECT_GT(SynthTest::rms(s), 0.02 * 32768) << i;
        EXPECT_LT(SynthTest::peak(s), int(0.99 * 32768)) << i;
        // Music sits under the effects.
        EXPECT_LT(SynthTest::peak(s), int(0.6 * 32768)) << i;
    }
}

TEST(MainPlayList, EveryStretchOfEveryTrackHasSound) {
    // No dead air: each two-second stretch carries the music on.
    for (std::size_t i = 0; i < mainPlayListTracks().size(); ++i) {
        const auto& s = track(i).samples;
        const std::size_t stretch = std::size_t(2 * track(i).sampleRate);
        for (std::size_t start = 0; start + stretch <= s.size(); start += stretch)
            EXPECT_GT(SynthTest::rms(std::span(s).subspan(start, stretch)), 0.01 * 32768)
                << "track " << i << " at " << double(start) / track(i).sampleRate << " s";
    }
}

// How much sharper the sound is within 1 ms of sample `centre` than over the 20 ms either side of
// it: the mean squared second difference in the one over that in the other. A click (a jump in
// the waveform) is a burst of second difference that its surroundings do not have.
double localRoughness(const std::vector<std::int16_t>& s, long centre) {
    const long n = long(s.size());
    auto at = [&](long k) { return double(s[std::size_t(((k % n) + n) % n)]); };
    auto d2 = [&](long k) {
        double v = at(k + 1) - 2 * at(k) + at(k - 1);
        return v * v;
    };
    const long inner = 44;
    const long outer = 900;
    double near = 0, around = 0;
    for (long k = -inner; k <= inner; ++k) near += d2(centre + k);
    for (long k = inner + 1; k <= inner + outer; ++k) around += d2(centre + k) + d2(centre - k);
    return (near / double(2 * inner + 1)) / std::max(around / double(2 * outer), 1e-9);
}

// The track for `seed`, ready to be read.
std::unique_ptr<MusicLoop> readyTrack(std::uint64_t seed) {
    auto loop = Platform::Synth::startTrack(seed);
    while (!loop->prepare()) {}
    return loop;
}

// `count` samples of `loop`, read in windows of the sizes given, taken in turn.
std::vector<std::int16_t> readLoop(MusicLoop& loop, std::size_t count, std::vector<std::size_t> windows) {
    std::vector<std::int16_t> out(count);
    for (std::size_t at = 0, w = 0; at < count; w = (w + 1) % windows.size()) {
        const std::size_t run = std::min(windows[w], count - at);
        loop.read(std::span(out).subspan(at, run));
        at += run;
    }
    return out;
}

TEST(MainPlayList, TracksLoopWithoutAClickAtTheSeam) {
    // Going on from the last sample into the next turn must be no rougher than the roughest of 199
    // points spread evenly through the track (note onsets and drum hits among them).
    for (std::size_t i = 0; i < mainPlayListTracks().size(); ++i) {
        const auto& s = track(i).samples;
        double roughestInside = 0;
        for (int k = 1; k < 200; ++k)
            roughestInside = std::max(roughestInside, localRoughness(s, long(double(k) / 200 * double(s.size()))));
        const auto loop = readyTrack(mainPlayListTracks()[i].seed);
        const std::vector<std::int16_t> heard = readLoop(*loop, s.size() + 2000, {8192});
        EXPECT_LE(localRoughness(heard, long(s.size())), roughestInside) << "track " << i;
    }
}

TEST(TrackSynth, GoesOnRoundItsLoopAsItFirstSoundedAndStartsAgainWhenRewound) {
    for (std::size_t i = 0; i < mainPlayListTracks().size(); ++i) {
        const auto& first = track(i).samples;
        const std::size_t n = first.size();
        const auto loop = readyTrack(mainPlayListTracks()[i].seed);
        // Odd windows put their edges across the seam and everywhere else.
        const std::vector<std::int16_t> heard = readLoop(*loop, 2 * n + 1000, {4093, 8192, 1, 3001});
        EXPECT_TRUE(std::equal(first.begin(), first.end(), heard.begin())) << "track " << i << ": the first turn";
        // The voices ring on into the next turn just as they were folded into the first one's start;
        // the echo's memory of the turn before was warmed to within a millionth.
        int largest = 0;
        for (std::size_t k = 0; k < n; ++k) largest = std::max(largest, std::abs(heard[n + k] - first[k]));
        EXPECT_LE(largest, 1) << "track " << i << ": the second turn";
        EXPECT_EQ(loop->position(), 1000u);
        loop->rewind();
        EXPECT_EQ(loop->position(), 0u);
        const std::vector<std::int16_t> again = readLoop(*loop, 5000, {5000});
        EXPECT_TRUE(std::equal(again.begin(), again.end(), first.begin())) << "track " << i << ": rewound";
    }
}

TEST(TrackSynth, ReadBeforeItIsReadyIsSilenceAndChangesNothing) {
    auto loop = Platform::Synth::startTrack(mainPlayListTracks()[0].seed);
    loop->prepare();
    EXPECT_EQ(readLoop(*loop, 5000, {5000}), std::vector<std::int16_t>(5000, 0));
    while (!loop->prepare()) {}
    const std::vector<std::int16_t> start = readLoop(*loop, 5000, {5000});
    EXPECT_TRUE(std::equal(start.begin(), start.end(), track(0).samples.begin()));
}

TEST(MainPlayList, TracksDifferFromEachOther) {
    std::set<std::tuple<float, int, bool, std::array<int, 4>>> plans;
    for (const auto& t : mainPlayListTracks()) {
        const auto p = planTrack(t.seed);
        plans.insert({p.bpm, p.rootNote, p.minor, p.progression});
    }
    EXPECT_EQ(plans.size(), mainPlayListTracks().size());
    EXPECT_NE(track(0).samples, track(1).samples);
}

TEST(TrackSynth, SameSeedSameMusic) {
    EXPECT_EQ(synthesizeTrack(mainPlayListTracks()[0].seed).samples, track(0).samples);
}

TEST(TrackSynth, EverySeedPlansALoopOfHalfAMinuteToAMinuteAndAHalf) {
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        const auto p = planTrack(seed);
        ASSERT_GE(p.seconds(), 30.0) << seed;
        ASSERT_LE(p.seconds(), 90.0) << seed;
        ASSERT_EQ(p.bars % 4, 0) << seed;
    }
}

TEST(TrackSynth, KeepsItsLengthAtAnotherSampleRate) {
    const auto seed = mainPlayListTracks()[1].seed;
    const PcmBuffer at48 = synthesizeTrack(seed, 48000);
    EXPECT_EQ(at48.sampleRate, 48000);
    EXPECT_NEAR(at48.seconds(), track(1).seconds(), 1.0 / 44100);
}

}  // namespace
