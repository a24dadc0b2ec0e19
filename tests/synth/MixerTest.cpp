// Tests of our own mixer: voices summed with saturation, ends, stops, rate conversion, music and effects.
#include "Platform/Audio/Mixer.h"

#include "tests/synth/AllocationCounter.h"
#include "tests/synth/SignalAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Platform::Audio::Mixer;

// Drives the Mixer directly, with no card, manager or second thread. A test starts voices or
// queues music, calls mixed() for a number of samples and looks at what came out, so time passes
// only as samples are mixed. Many signals are constant levels: a sample then tells exactly what
// was added up, and a click shows as a big step between neighbours, which largestStep() finds.
// Sines serve where pitch, length or loudness matter. The clips are named locals, which keeps
// their samples alive for as long as a voice may read them.
constexpr int kRate = 44100;

std::vector<std::int16_t> constant(std::size_t n, std::int16_t value) { return std::vector<std::int16_t>(n, value); }

std::vector<std::int16_t> sine(double seconds, double hz, int rate, double amplitude = 8000) {
    std::vector<std::int16_t> s(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(amplitude * std::sin(2 * 3.14159265358979 * hz * double(i) / rate));
    return s;
}

// The count n is also the time that passes: kRate / 100 is 441 samples, or 10 ms.
std::vector<std::int16_t> mixed(Mixer& mixer, std::size_t n) {
    std::vector<std::int16_t> out(n, 1234);  // what was there before must not show through
    mixer.mix(out);
    return out;
}

// The largest step from one sample to the next: a click is a step far beyond what the sound itself takes.
int largestStep(const std::vector<std::int16_t>& s) {
    // Stays 0 for fewer than two samples. Buffers from separate mixed() calls have to be joined
    // before they come here, or a jump at the seam between them goes unseen.
    int step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(int(s[i]) - int(s[i - 1])));
    return step;
}

TEST(Mixer, NothingPlayingIsSilence) {
    Mixer mixer(kRate);
    for (std::int16_t v : mixed(mixer, 1000)) ASSERT_EQ(v, 0);
}

TEST(Mixer, OverlappingVoicesAddUpAndSaturateInsteadOfWrapping) {
    struct Case {
        std::int16_t a, b, expected;
    };
    // 20000 + 20000 is 40000, which must stop at 32767; wrapped to 16 bits it would come out as
    // -25536. The last case stays in range and must not be altered.
    for (const Case& c : {Case{10000, 5000, 15000}, Case{20000, 20000, 32767}, Case{-20000, -20000, -32768},
                          Case{30000, -10000, 20000}}) {
        Mixer mixer(kRate);
        const auto a = constant(1000, c.a);
        const auto b = constant(1000, c.b);
        mixer.startVoice(0, a, kRate);
        mixer.startVoice(5, b, kRate);
        const auto out = mixed(mixer, 500);
        EXPECT_EQ(out[0], c.expected) << c.a << " + " << c.b;
        EXPECT_EQ(out[499], c.expected) << c.a << " + " << c.b;
    }
}

TEST(Mixer, AVoiceThatPlayedToItsEndFreesItself) {
    Mixer mixer(kRate);
    const auto clip = constant(300, 6000);
    mixer.startVoice(3, clip, kRate);
    EXPECT_TRUE(mixer.isVoiceSounding(3));
    EXPECT_FALSE(mixer.isVoiceSounding(4));
    auto out = mixed(mixer, 200);
    EXPECT_EQ(out[199], 6000);
    EXPECT_TRUE(mixer.isVoiceSounding(3));
    // The clip has 100 samples left, which land in out[0] to out[99]; from out[100] on the voice
    // is finished.
    out = mixed(mixer, 200);
    EXPECT_FALSE(mixer.isVoiceSounding(3));
    EXPECT_EQ(out[98], 6000);
    EXPECT_EQ(out[100], 0) << "nothing after the clip's last sample";
    EXPECT_EQ(out[199], 0);
}

TEST(Mixer, AStoppedVoiceIsSilentAtOnceAndFadesOutWithoutAClick) {
    Mixer mixer(kRate);
    const auto clip = constant(kRate, 20000);
    mixer.startVoice(0, clip, kRate);
    auto before = mixed(mixer, 100);
    mixer.stopVoice(0);
    // False as soon as the voice is stopped, although its fading tail is still to be mixed.
    EXPECT_FALSE(mixer.isVoiceSounding(0));
    auto after = mixed(mixer, kRate / 100);  // 10 ms
    before.insert(before.end(), after.begin(), after.end());
    // At less than 500 a step, coming down from 20000 takes more than 40 samples, about 1 ms; the
    // next check bounds the fade from above at 10 ms.
    EXPECT_LT(largestStep(before), 500) << "a fade, not a cut from 20000 to nothing";
    EXPECT_EQ(after.back(), 0) << "gone within a few milliseconds";
}

TEST(Mixer, ANewClipOnABusyVoiceTakesOverWithoutAClick) {
    Mixer mixer(kRate);
    const auto old = constant(kRate, 20000);
    const auto next = sine(0.5, 440, kRate, 8000);
    mixer.startVoice(7, old, kRate);
    auto out = mixed(mixer, 100);
    mixer.startVoice(7, next, kRate);
    EXPECT_TRUE(mixer.isVoiceSounding(7));
    auto rest = mixed(mixer, kRate / 50);
    out.insert(out.end(), rest.begin(), rest.end());
    // The sine itself steps by up to 2 pi 440 / 44100 * 8000 = 500 per sample.
    EXPECT_LT(largestStep(out), 1000);
    // The new clip begins with the first sample of rest, so the last one, number 881, must match
    // the clip's own sample 881 to within rounding.
    EXPECT_NEAR(rest.back(), next[rest.size() - 1], 2) << "only the new clip is left once the old has faded";
}

TEST(Mixer, ClipsAtOtherRatesKeepTheirPitchAndLength) {
    for (int rate : {22050, 32000, 44100, 48000}) {
        Mixer mixer(kRate);
        const auto clip = sine(0.5, 1000, rate);
        mixer.startVoice(0, clip, rate);
        Platform::Synth::PcmBuffer out{kRate, mixed(mixer, kRate)};
        // One past the last sample that is not 0. Counting the samples that differ from 0 would
        // fall short, since a sine passes through 0 on its way.
        std::size_t heard = 0;
        for (std::size_t i = 0; i < out.samples.size(); ++i)
            if (out.samples[i] != 0) heard = i + 1;
        EXPECT_NEAR(double(heard), 0.5 * kRate, 3.0) << rate << " Hz";
        EXPECT_NEAR(SynthTest::dominantHz(out), 1000.0, 15.0) << rate << " Hz";
        // Measured over the heard part only; the half second of silence after it would pull the
        // RMS from about 5657 down to 4000.
        EXPECT_NEAR(SynthTest::rms(std::span(out.samples).first(heard)), 8000 / std::sqrt(2.0), 100.0) << rate << " Hz";
    }
}

TEST(Mixer, MusicPlaysAtItsRateUnderTheEffectsAndHoldsItsPlaceWhenPaused) {
    Mixer mixer(kRate);
    const auto music = constant(Mixer::kMusicRing, 1000);
    EXPECT_EQ(mixer.musicRoom(), Mixer::kMusicRing);
    EXPECT_EQ(mixer.queueMusic(music, 32000), Mixer::kMusicRing);
    EXPECT_EQ(mixer.queueMusic(music, 32000), 0u) << "a full ring takes nothing more";
    const auto effect = constant(1000, 3000);
    mixer.startVoice(2, effect, kRate);
    auto out = mixed(mixer, kRate / 10);
    // The effect is 1000 samples long, so sample 500 holds 3000 + 1000 and sample 1500 the music
    // alone.
    EXPECT_EQ(out[500], 4000);
    EXPECT_EQ(out[1500], 1000);
    // A tenth of a second at 32 kHz has gone.
    EXPECT_NEAR(double(Mixer::kMusicRing - mixer.musicQueued()), 3200.0, 1.0);

    mixer.setMusicPaused(true);
    mixed(mixer, kRate / 100);  // the music fades out
    // Read after the fade and not at the pause, as the fade itself still uses up some music.
    const std::size_t held = mixer.musicQueued();
    mixer.startVoice(2, effect, kRate);
    out = mixed(mixer, 2000);
    EXPECT_EQ(out[500], 3000) << "effects go on under a paused music";
    EXPECT_EQ(out[1500], 0);
    EXPECT_EQ(mixer.musicQueued(), held);
    mixer.setMusicPaused(false);
    EXPECT_EQ(mixed(mixer, kRate / 100).back(), 1000) << "faded in again";

    mixer.clearMusic();
    EXPECT_EQ(mixer.musicQueued(), 0u);
    // The ring is empty at once, while the sound may still ease off; only the last of the 441
    // samples has to be 0.
    EXPECT_EQ(mixed(mixer, kRate / 100).back(), 0);
}

TEST(Mixer, MusicThatRunsDryWaitsAndGoesOnWithWhatComesNext) {
    Mixer mixer(kRate);
    const auto first = constant(1000, 2000);
    const auto second = constant(1000, -2000);
    mixer.queueMusic(first, kRate);
    auto out = mixed(mixer, 2000);
    // The last queued sample still comes out at its full level, so any easing into silence can
    // only follow it.
    EXPECT_EQ(out[999], 2000);
    EXPECT_EQ(out[1500], 0);
    mixer.queueMusic(second, kRate);
    out = mixed(mixer, 500);
    // Looks well past the start, where the music may still be easing in from silence.
    EXPECT_EQ(out[400], -2000) << "the new samples, not the old ones again";
}

// Wherever the music stops or starts, from a loud level, it eases instead of jumping.
TEST(Mixer, TheMusicNeverClicksWhereItStopsOrGoesOn) {
    struct Case {
        const char* what;
        // Changes the music, and returns what it mixed meanwhile.
        std::vector<std::int16_t> (*change)(Mixer&, const std::vector<std::int16_t>&);
    };
    const Case cases[] = {
        {"paused",
         [](Mixer& m, const std::vector<std::int16_t>&) {
             m.setMusicPaused(true);
             return std::vector<std::int16_t>{};
         }},
        {"paused and on again",
         [](Mixer& m, const std::vector<std::int16_t>&) {
             m.setMusicPaused(true);
             // Resumes after only 100 samples, about 2.3 ms from the pause.
             auto meanwhile = mixed(m, 100);
             m.setMusicPaused(false);
             return meanwhile;
         }},
        {"dropped for other music",
         [](Mixer& m, const std::vector<std::int16_t>& other) {
             m.clearMusic();
             m.queueMusic(other, kRate);
             return std::vector<std::int16_t>{};
         }},
    };
    for (const Case& c : cases) {
        Mixer mixer(kRate);
        const auto loud = constant(kRate, 20000);
        // The opposite sign makes the hardest change: jumping straight from one music to the other
        // would be a step of 40000.
        const auto other = constant(kRate, -20000);
        mixer.queueMusic(loud, kRate);
        auto out = mixed(mixer, 1000);
        const auto meanwhile = c.change(mixer, other);
        out.insert(out.end(), meanwhile.begin(), meanwhile.end());
        const auto rest = mixed(mixer, kRate / 50);
        out.insert(out.end(), rest.begin(), rest.end());
        EXPECT_LT(largestStep(out), 500) << c.what;
    }
    // Run dry at full level, and fed again.
    Mixer mixer(kRate);
    const auto loud = constant(2000, 20000);
    mixer.queueMusic(loud, kRate);
    // Mixes 1000 samples more than were queued, so the music runs out within this buffer and the
    // second queueMusic() starts it again from silence. The joined signal covers both ends of the
    // gap.
    auto out = mixed(mixer, 3000);
    mixer.queueMusic(loud, kRate);
    const auto rest = mixed(mixer, 1000);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_LT(largestStep(out), 500) << "run dry";
}

TEST(Mixer, MixingAllocatesNothing) {
    Mixer mixer(kRate);
    const auto clip = sine(0.2, 300, 22050);
    const auto music = sine(0.3, 200, 32000);
    // The clips and the buffer are made before the count is taken, so that only the mixer's own
    // work is measured.
    std::vector<std::int16_t> out(512);
    const long before = SynthTest::allocationCount();
    mixer.queueMusic(music, 32000);
    // The three extra starts fall on voices 0, 1 and 2 again, so taking over a busy voice is
    // counted as well.
    for (int v = 0; v < Mixer::kVoices + 3; ++v) mixer.startVoice(v % Mixer::kVoices, clip, 22050);
    // 40 buffers of 512 samples are 0.46 s, longer than the clip's 0.2 s and the music's 0.3 s, so
    // voices that end and music that runs dry are included.
    for (int i = 0; i < 40; ++i) mixer.mix(out);
    mixer.stopVoice(1);
    mixer.mix(out);
    EXPECT_EQ(SynthTest::allocationCount() - before, 0);
}

}  // namespace
