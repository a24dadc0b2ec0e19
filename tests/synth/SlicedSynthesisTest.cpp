// Tests of making sounds a piece at a time: slices never change a sample, the rates lose nothing heard,
// and the bank builder makes what is wanted, most urgent first, within its budget.
#include "Platform/Synth/EffectSynth.h"
#include "Platform/Synth/MusicSynth.h"
#include "Platform/Synth/SoundBank.h"
#include "Platform/Synth/SoundBankBuilder.h"
#include "Platform/Synth/Timeline.h"
#include "tests/synth/SignalAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Platform::Synth;

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

const PcmBuffer& wholeTrack(std::size_t i) {
    static std::map<std::size_t, PcmBuffer> made;
    auto it = made.find(i);
    if (it == made.end()) it = made.emplace(i, synthesizeTrack(mainPlayListTracks()[i].seed)).first;
    return it->second;
}

TEST(SlicedSynthesis, PieceSizesNeverChangeASample) {
    // Odd sizes put the window edges everywhere: across note starts, the loop's seam and the echo's
    // warm-up, which wraps round the loop's end.
    for (std::size_t piece : {std::size_t(1), std::size_t(333), std::size_t(4096)}) {
        for (std::string_view group : {"BestScore", "Shock", "IncreaseScore"})
            EXPECT_EQ(startEffect(group, 0, 0, piece)->finish().samples, synthesizeEffect(group).samples)
                << group << " in pieces of " << piece;
        if (piece == 1) continue;  // a million pieces of the loop teach nothing more
        EXPECT_EQ(recordTrack(mainPlayListTracks()[0].seed, kMusicSampleRate, piece)->finish().samples,
                  wholeTrack(0).samples)
            << "track in pieces of " << piece;
    }
    EXPECT_EQ(recordTrack(mainPlayListTracks()[0].seed, kMusicSampleRate, kWhole)->finish().samples,
              wholeTrack(0).samples)
        << "the whole loop as one window";
}

// A loop of ten samples with two held voices, one of them ringing past the end into the start.
struct SmallLoop {
    std::vector<float> ramp{1, 2, 3, 4};
    std::vector<float> step{10, 10};
    Timeline timeline{10};
    SmallLoop() {
        timeline.place({8, ramp.size(), 1.0f, Voice(std::in_place_type<HeldVoice>, &ramp)});
        timeline.place({3, step.size(), 0.5f, Voice(std::in_place_type<HeldVoice>, &step)});
    }
    std::vector<float> render(std::size_t count, std::size_t window) {
        std::vector<float> out(count, 0.0f);
        for (std::size_t at = 0; at < count; at += window)
            timeline.render(std::span(out).subspan(at, std::min(window, count - at)));
        return out;
    }
};

TEST(Timeline, GoesRoundTheLoopTheSameInAnyWindows) {
    // From the start the ringing of the last turn is not there yet; from the second turn on it is.
    const std::vector<float> firstTwoTurns{0, 0, 0, 5, 5, 0, 0, 0, 1, 2, 3, 4, 0, 5, 5, 0, 0, 0, 1, 2};
    for (std::size_t window : {std::size_t(1), std::size_t(3), std::size_t(7), std::size_t(20)}) {
        SmallLoop loop;
        EXPECT_EQ(loop.render(20, window), firstTwoTurns) << "in windows of " << window;
    }
}

TEST(Timeline, SeekingCatchesUpTheVoicesSoundingThere) {
    struct Case {
        std::size_t position;
        std::vector<float> next;
    };
    const Case cases[] = {
        {0, {3, 4, 0, 5, 5}},  // the ramp started at 8 rings on at the start
        {9, {2, 3, 4, 0, 5}},  // into the ramp, across the seam
        {4, {5, 0, 0, 0, 1}},  // half way through the step
        {8, {1, 2, 3, 4, 0}},  // a voice starting right there starts once, not twice
    };
    for (const Case& c : cases) {
        SmallLoop loop;
        loop.timeline.seek(c.position);
        EXPECT_EQ(loop.render(5, 2), c.next) << "from " << c.position;
    }
}

TEST(Timeline, ComesBackToAMarkAsItWas) {
    SmallLoop loop;
    loop.timeline.seek(9);  // into the ramp, which rings across the seam
    const Timeline::Mark mark = loop.timeline.mark();
    const std::vector<float> next = loop.render(5, 2);
    loop.render(13, 4);
    loop.timeline.restore(mark);
    EXPECT_EQ(loop.render(5, 3), next);
}

TEST(SlicedSynthesis, SoundsMadeSideBySideEqualSoundsMadeAlone) {
    // Pieces of two tracks and an effect taken in turn: nothing of one may leak into another.
    std::vector<std::unique_ptr<Synthesis>> jobs;
    jobs.push_back(recordTrack(mainPlayListTracks()[1].seed));
    jobs.push_back(startEffect("Unlock"));
    jobs.push_back(recordTrack(mainPlayListTracks()[0].seed, kMusicSampleRate, 1000));
    std::vector<bool> done(jobs.size(), false);
    while (std::find(done.begin(), done.end(), false) != done.end())
        for (std::size_t j = 0; j < jobs.size(); ++j)
            if (!done[j]) done[j] = jobs[j]->step();
    EXPECT_EQ(jobs[0]->take().samples, wholeTrack(1).samples);
    EXPECT_EQ(jobs[1]->take().samples, synthesizeEffect("Unlock").samples);
    EXPECT_EQ(jobs[2]->take().samples, wholeTrack(0).samples);
}

// Every sound's rate holds all a player hears of it: what lies above half the rate (measured on a
// 44.1 kHz render, which holds it) is less than a thousandth of the sound's energy.
TEST(SampleRates, LoseNothingHeard) {
    int lowered = 0;
    for (const SoundItem& item : soundBankItems()) {
        if (item.kind == SoundKind::TRACK && item.index > 0) continue;  // the tracks share one recipe
        if (item.sampleRate >= 44100) continue;
        ++lowered;
        SoundItem full = item;
        full.sampleRate = 44100;
        const double lost = SynthTest::shareAbove(synthesizeItem(full), 0.5 * item.sampleRate);
        EXPECT_LT(lost, 1e-3) << item.name << " " << item.index << " at " << item.sampleRate << " Hz";
        EXPECT_EQ(synthesizeItem(item).sampleRate, item.sampleRate);
    }
    EXPECT_GT(lowered, 0);
}

// A sink that wants what a test says, and keeps what arrives in order.
struct ScriptedSink : SoundSink {
    std::function<bool(const SoundItem&)> wanted = [](const SoundItem&) { return true; };
    std::vector<std::string> urgentGroups;
    std::vector<std::pair<SoundItem, PcmBuffer>> got;

    bool has(const SoundItem& item) const {
        return std::any_of(got.begin(), got.end(), [&](const auto& g) {
            return g.first.kind == item.kind && g.first.name == item.name && g.first.index == item.index;
        });
    }
    bool wants(const SoundItem& item) const override { return !has(item) && wanted(item); }
    bool isUrgent(const SoundItem& item) const override {
        return std::find(urgentGroups.begin(), urgentGroups.end(), item.name) != urgentGroups.end();
    }
    void add(const SoundItem& item, PcmBuffer pcm) override { got.emplace_back(item, std::move(pcm)); }
    void addTrack(const SoundItem& item, std::unique_ptr<MusicLoop> track) override {
        tracks.emplace_back(item, std::move(track));
        got.emplace_back(item, PcmBuffer{});
    }
    std::vector<std::pair<SoundItem, std::unique_ptr<MusicLoop>>> tracks;
};

bool isEffect(const SoundItem& item) { return item.kind == SoundKind::EFFECT; }

TEST(SoundBankBuilder, MakesWhatIsWantedInBankOrderAndTheUrgentFirst) {
    ScriptedSink sink;
    sink.wanted = isEffect;
    sink.urgentGroups = {"BestScore"};
    SoundBankBuilder builder(sink);
    int steps = 0;
    while (!builder.step(0.0)) ++steps;
    EXPECT_TRUE(builder.isIdle());
    EXPECT_GT(steps, 100) << "a zero budget still does one piece per step, and no more";

    std::vector<SoundItem> expected;
    for (const SoundItem& item : soundBankItems())
        if (isEffect(item)) expected.push_back(item);
    ASSERT_EQ(sink.got.size(), expected.size()) << "every effect once, no track";
    EXPECT_EQ(sink.got[0].first.name, "BestScore");
    std::erase_if(expected, [](const SoundItem& i) { return i.name == "BestScore"; });
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sink.got[i + 1].first.name, expected[i].name);
        EXPECT_EQ(sink.got[i + 1].first.index, expected[i].index);
    }
    EXPECT_EQ(sink.got[0].second.samples, synthesizeEffect("BestScore").samples);
}

TEST(SoundBankBuilder, HandsATrackOverReadyToRead) {
    ScriptedSink sink;
    const SoundItem track{SoundKind::TRACK, kMainPlayList, 0, mainPlayListTracks()[0].seed, kMusicSampleRate};
    SoundBankBuilder builder(sink, {track});
    while (!builder.step(0.0)) {}
    ASSERT_EQ(sink.tracks.size(), 1u);
    MusicLoop& loop = *sink.tracks[0].second;
    EXPECT_EQ(loop.length(), wholeTrack(0).samples.size());
    std::vector<std::int16_t> start(20000);
    loop.read(start);
    EXPECT_TRUE(std::equal(start.begin(), start.end(), wholeTrack(0).samples.begin()));
}

TEST(SoundBankBuilder, MakesNothingNoOneWants) {
    ScriptedSink sink;
    sink.wanted = [](const SoundItem&) { return false; };
    SoundBankBuilder builder(sink);
    EXPECT_TRUE(builder.isIdle());
    EXPECT_TRUE(builder.step(1.0));
    EXPECT_TRUE(sink.got.empty());
}

TEST(SoundBankBuilder, ATrackNoLongerWantedWhenItIsDoneIsDropped) {
    ScriptedSink sink;
    bool trackWanted = true;
    const SoundItem track{SoundKind::TRACK, kMainPlayList, 2, mainPlayListTracks()[2].seed, kMusicSampleRate};
    sink.wanted = [&](const SoundItem& item) {
        return item.kind == SoundKind::TRACK && item.index == 2 && trackWanted;
    };
    SoundBankBuilder builder(sink, {track});
    EXPECT_FALSE(builder.step(0.0));
    EXPECT_FALSE(builder.isIdle()) << "a sound half made is still being made";
    trackWanted = false;
    while (!builder.step(0.0)) {}
    EXPECT_TRUE(sink.got.empty());
}

TEST(SoundBankBuilder, ANewWishWakesAnIdleBuilder) {
    ScriptedSink sink;
    bool wanted = false;
    sink.wanted = [&](const SoundItem& item) { return wanted && item.name == "Rotate"; };
    SoundBankBuilder builder(sink);
    EXPECT_TRUE(builder.step(0.0));
    wanted = true;
    EXPECT_FALSE(builder.isIdle());
    while (!builder.step(0.0)) {}
    ASSERT_EQ(sink.got.size(), 1u);
    EXPECT_EQ(sink.got[0].first.name, "Rotate");
}

}  // namespace
