// Tests of the synthesised background music: long enough, clean, repeatable and seamless.
#include "Platform/Synth/MusicSynth.h"
#include "Platform/Synth/SoundBank.h"
#include "tests/synth/SignalAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <vector>

namespace {

using Platform::Synth::mainPlayListTracks;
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

TEST(MainPlayList, TracksLoopWithoutAClickAtTheSeam) {
    // Going round from the last sample to the first must be no rougher than the roughest of 199
    // points spread evenly through the track (note onsets and drum hits among them).
    for (std::size_t i = 0; i < mainPlayListTracks().size(); ++i) {
        const auto& s = track(i).samples;
        double roughestInside = 0;
        for (int k = 1; k < 200; ++k)
            roughestInside = std::max(roughestInside, localRoughness(s, long(double(k) / 200 * double(s.size()))));
        EXPECT_LE(localRoughness(s, 0), roughestInside) << "track " << i;
    }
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
