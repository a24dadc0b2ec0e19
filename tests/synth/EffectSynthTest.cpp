// Tests of the synthesised sound effects: one per sound group, each audible, clean and distinct.
#include "Platform/Synth/EffectSynth.h"
#include "Sound/SoundName.h"
#include "tests/synth/SignalAnalysis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Platform::Synth::EffectGroup;
using Platform::Synth::effectGroups;
using Platform::Synth::PcmBuffer;
using Platform::Synth::synthesizeEffect;

// Renders the effects of every group and checks the samples themselves for level, length, quiet
// ends, repeatability and pitch. The list from effectGroups() drives the tests: some loop over it
// directly, while allVariations() flattens it into one parameter per group and variation, so that
// each sound passes or fails as a test of its own. The helpers of SynthTest measure loudness,
// pitch and likeness; where two renders must agree, their samples are compared exactly.
TEST(EffectGroups, AreExactlyTheGroupsTheGameAddresses) {
    auto groups = effectGroups();
    ASSERT_EQ(groups.size(), Sound::SoundGroupNames.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].name, Sound::SoundGroupNames[i]);
        EXPECT_GE(groups[i].variations, 1);
    }
}

TEST(EffectGroups, UnknownOrEmptyNameRendersNothing) {
    EXPECT_TRUE(synthesizeEffect("").samples.empty());
    EXPECT_TRUE(synthesizeEffect("NoSuchGroup").samples.empty());
}

struct Variation {
    std::string group;
    int index;
    int sampleRate;
};

// Called while gtest registers the tests, before any test body runs. A group with no variations
// would add no case here, which the check for at least one variation in the first test catches.
std::vector<Variation> allVariations() {
    std::vector<Variation> all;
    for (const EffectGroup& g : effectGroups())
        for (int v = 0; v < g.variations; ++v) all.push_back({std::string(g.name), v, g.sampleRate});
    return all;
}

class EveryEffect : public testing::TestWithParam<Variation> {};

TEST_P(EveryEffect, IsAudibleCleanAndShort) {
    const PcmBuffer pcm = synthesizeEffect(GetParam().group, GetParam().index);
    const auto& s = pcm.samples;
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(pcm.sampleRate, GetParam().sampleRate) << "made at the group's own rate";
    EXPECT_GE(pcm.seconds(), 0.05);
    EXPECT_LE(pcm.seconds(), 2.5);
    // Loud enough to hear over the music, never at full scale (which would mean clipping).
    EXPECT_GT(SynthTest::rms(s), 0.02 * 32768);
    // With full scale at 32768, the peak must lie above 9830 and below 32440, and the RMS above
    // 655.
    EXPECT_GT(SynthTest::peak(s), int(0.3 * 32768));
    EXPECT_LT(SynthTest::peak(s), int(0.99 * 32768));
    // Starting or stopping away from zero would click.
    EXPECT_LT(std::abs(int(s.front())), 330);
    // 330 is about one percent of full scale.
    EXPECT_LT(std::abs(int(s.back())), 330);
}

TEST_P(EveryEffect, IsTheSameOnEveryRender) {
    EXPECT_EQ(synthesizeEffect(GetParam().group, GetParam().index).samples,
              synthesizeEffect(GetParam().group, GetParam().index).samples);
}

TEST_P(EveryEffect, KeepsItsLengthAtAnotherSampleRate) {
    const PcmBuffer at44 = synthesizeEffect(GetParam().group, GetParam().index, 44100);
    const PcmBuffer at48 = synthesizeEffect(GetParam().group, GetParam().index, 48000);
    EXPECT_EQ(at48.sampleRate, 48000);
    // Lengths are whole numbers of samples, so the two may differ slightly; 0.001 s is 48 samples
    // at 48 kHz.
    EXPECT_NEAR(at48.seconds(), at44.seconds(), 0.001);
    // The length alone would also be right for a render that is nearly silent, hence the check on
    // loudness.
    EXPECT_GT(SynthTest::rms(at48.samples), 0.5 * SynthTest::rms(at44.samples));
}

INSTANTIATE_TEST_SUITE_P(Groups, EveryEffect, testing::ValuesIn(allVariations()),
                         [](const testing::TestParamInfo<Variation>& info) {
                             // gtest accepts only letters, digits and underscores here, and each
                             // name must be unique in the suite: PlayDice with index 0 becomes
                             // PlayDice_0.
                             return info.param.group + "_" + std::to_string(info.param.index);
                         });

TEST(EffectGroups, SoundClearlyDifferentFromEachOther) {
    std::vector<SynthTest::Fingerprint> prints;
    for (const EffectGroup& g : effectGroups()) prints.push_back(SynthTest::fingerprint(synthesizeEffect(g.name)));
    // A group's own variation one step up the scale lies about 0.75 away from it (the fingerprint
    // reads pitch as well as colour); every two groups must lie further apart than that.
    for (std::size_t a = 0; a < prints.size(); ++a)
        for (std::size_t b = a + 1; b < prints.size(); ++b)
            EXPECT_GT(prints[a].distance(prints[b]), 0.8)
                << effectGroups()[a].name << " and " << effectGroups()[b].name << " sound alike";
}

TEST(EffectGroups, RepeatedGroupsClimbWithEachVariation) {
    for (std::string_view group : {"Pipfold", "PlayDice"}) {
        double previous = 0.0;
        for (int v = 0; v < 4; ++v) {
            double hz = SynthTest::dominantHz(synthesizeEffect(group, v));
            // As previous starts at 0, variation 0 only needs some pitch. Each later one must be
            // over 5 percent higher, a little less than a semitone: after 400 Hz, more than 420
            // Hz.
            EXPECT_GT(hz, previous * 1.05) << group << " variation " << v;
            previous = hz;
        }
    }
}

TEST(EffectGroups, VariationIndexWrapsAround) {
    for (const EffectGroup& g : effectGroups()) {
        EXPECT_EQ(synthesizeEffect(g.name, g.variations).samples, synthesizeEffect(g.name, 0).samples) << g.name;
        // With 4 variations, index -1 must give variation 3. The % operator alone would not do,
        // since -1 % 4 is -1 in C++.
        EXPECT_EQ(synthesizeEffect(g.name, -1).samples, synthesizeEffect(g.name, g.variations - 1).samples) << g.name;
    }
}

}  // namespace
