// Tests of the playlist stream: track after track, crossfades, looping and restarts.
#include "Platform/Audio/PlaylistStream.h"
#include "Platform/Synth/MusicSynth.h"
#include "Platform/Synth/SoundBank.h"
#include "tests/synth/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Platform::Audio::PlaylistStream;
using Platform::Synth::MusicLoop;
using Platform::Synth::PcmBuffer;

// Lengths below are given in multiples of the stream's own crossfade, so the sums hold whatever
// its value. A track of 3 * kFade plays 2 * kFade alone and then fades for kFade.
constexpr std::size_t kFade = PlaylistStream::kCrossfade;

// A flat track lets a single sample tell which track is sounding.
PcmBuffer constant(std::size_t length, std::int16_t value) {
    PcmBuffer pcm;
    pcm.samples.assign(length, value);
    return pcm;
}

PcmBuffer ramp(std::size_t length) {
    PcmBuffer pcm;
    // The remainder keeps the value within 16 bits. Neighbouring samples differ, so one skipped or
    // read twice shows up.
    for (std::size_t i = 0; i < length; ++i) pcm.samples.push_back(std::int16_t(i % 20000));
    return pcm;
}

// Checks that the stream fills the whole request. The check does not end the test, so after a
// short read the rest of the result stays zero.
std::vector<std::int16_t> readSamples(PlaylistStream& stream, std::size_t count) {
    std::vector<std::int16_t> out(count);
    EXPECT_EQ(stream.read(out), count);
    return out;
}

TEST(PlaylistStream, NothingToReadUntilTheCurrentPlaylistHasATrack) {
    PlaylistStream stream;
    std::vector<std::int16_t> out(100, 7);
    EXPECT_EQ(stream.read(out), 0u);  // no playlist made current
    stream.restart("MainPlayList");
    EXPECT_FALSE(stream.hasAudio());
    EXPECT_EQ(stream.read(out), 0u);
    // A track in a list that is not current gives the stream nothing to read.
    stream.setTrack("OtherList", 0, constant(5000, 1));
    EXPECT_EQ(stream.read(out), 0u);
    EXPECT_EQ(stream.currentTrack(), -1);

    stream.setTrack("MainPlayList", 0, constant(5000, 3));
    EXPECT_TRUE(stream.hasAudio());
    // The restart made earlier still holds, so the track plays as soon as it arrives.
    EXPECT_EQ(readSamples(stream, 100), std::vector<std::int16_t>(100, 3));
}

TEST(PlaylistStream, ASingleTrackLoopsSampleForSample) {
    PlaylistStream stream;
    const PcmBuffer track = ramp(10000);
    stream.setTrack("MainPlayList", 0, track);
    stream.restart("MainPlayList");
    // Read in odd-sized pieces, across two seams.
    std::vector<std::int16_t> got;
    // The pieces end at samples 3000, 10001, 15000 and 20000: the second passes the seam at 10000
    // by one sample, and the last stops exactly at the end of the second turn.
    for (std::size_t piece : {3000u, 7001u, 4999u, 5000u}) {
        auto part = readSamples(stream, piece);
        got.insert(got.end(), part.begin(), part.end());
    }
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], track.samples[i % 10000]) << i;
    EXPECT_EQ(stream.currentTrack(), 0);
}

TEST(PlaylistStream, FadesFromTrackToTrackAndBackToTheFirst) {
    PlaylistStream stream;
    const std::size_t lengthA = 3 * kFade + 100;
    const std::size_t lengthB = 4 * kFade;
    stream.setTrack("MainPlayList", 0, constant(lengthA, 10000));
    stream.setTrack("MainPlayList", 1, constant(lengthB, -10000));
    stream.restart("MainPlayList");

    // The fade takes up the last kFade samples of the first track, so everything before it must be
    // the track's own level.
    auto a = readSamples(stream, lengthA - kFade);
    EXPECT_EQ(a, std::vector<std::int16_t>(lengthA - kFade, 10000));
    auto fade = readSamples(stream, kFade);
    for (std::size_t i = 1; i < fade.size(); ++i) {
        ASSERT_LE(fade[i], fade[i - 1]) << "the fade runs one way";
        // The level falls by 20000 over the whole fade; the bound on each step rules out a jump
        // anywhere in it.
        ASSERT_LT(std::abs(fade[i] - fade[i - 1]), 40) << "and smoothly";
    }
    EXPECT_GT(fade.front(), 9900);
    EXPECT_LT(fade.back(), -9900);
    EXPECT_EQ(stream.currentTrack(), 1);
    // The second track was read underneath the fade, so it is already kFade samples in when it
    // becomes current.
    EXPECT_EQ(stream.position(), kFade);

    // B plays on from where the fade left it, then fades back into A.
    auto b = readSamples(stream, lengthB - 2 * kFade);
    EXPECT_EQ(b, std::vector<std::int16_t>(lengthB - 2 * kFade, -10000));
    readSamples(stream, kFade);
    EXPECT_EQ(stream.currentTrack(), 0);
    EXPECT_EQ(readSamples(stream, 10), std::vector<std::int16_t>(10, 10000));
}

TEST(PlaylistStream, RestartGoesBackToTheStartOfTheFirstTrack) {
    PlaylistStream stream;
    stream.setTrack("MainPlayList", 0, ramp(3 * kFade));
    stream.setTrack("MainPlayList", 1, constant(3 * kFade, -5));
    stream.restart("MainPlayList");
    // The first 3 * kFade samples take in track 0 and its fade, and the last kFade lead on into
    // track 1.
    readSamples(stream, 4 * kFade);
    ASSERT_EQ(stream.currentTrack(), 1);
    stream.restart("MainPlayList");
    EXPECT_EQ(readSamples(stream, 3), (std::vector<std::int16_t>{0, 1, 2}));
    EXPECT_EQ(stream.currentTrack(), 0);
}

TEST(PlaylistStream, SkipsPositionsWhoseTrackHasNotArrived) {
    PlaylistStream stream;
    stream.restart("MainPlayList");
    stream.setTrack("MainPlayList", 1, constant(3 * kFade, 42));
    // Position 0 is empty, so track 1 plays from the start and, having no other track to go to,
    // loops past its own end.
    EXPECT_EQ(readSamples(stream, 3 * kFade + 5), std::vector<std::int16_t>(3 * kFade + 5, 42));
    EXPECT_EQ(stream.currentTrack(), 1);
    stream.setTrack("MainPlayList", 0, constant(3 * kFade, 7));
    stream.restart("MainPlayList");
    EXPECT_EQ(readSamples(stream, 1).front(), 7);
}

TEST(PlaylistStream, ATooShortTrackChangesWithoutAFade) {
    PlaylistStream stream;
    stream.setTrack("MainPlayList", 0, constant(100, 1));
    stream.setTrack("MainPlayList", 1, constant(100, 2));
    stream.restart("MainPlayList");
    // A hundred samples each are too few for a crossfade, so the tracks meet at 100 and 200 with a
    // hard change, both inside this one read.
    auto got = readSamples(stream, 250);
    EXPECT_EQ(got[99], 1);
    EXPECT_EQ(got[100], 2);
    EXPECT_EQ(got[200], 1);
}

TEST(PlaylistStream, OfThreeTracksHoldsOnlyTheOnePlayingAndTheNext) {
    PlaylistStream stream;
    stream.setTrackCount("MainPlayList", 3);
    EXPECT_EQ(stream.wantedTracks(), (std::array<int, 2>{-1, -1})) << "no playlist is current yet";
    stream.restart("MainPlayList");
    EXPECT_EQ(stream.wantedTracks(), (std::array<int, 2>{0, 1}));
    // All three are handed over although just two are wanted; track 2 is kept, as its turn comes
    // next but one.
    for (int t = 0; t < 3; ++t) stream.setTrack("MainPlayList", t, constant(3 * kFade, std::int16_t(t + 1)));

    readSamples(stream, 3 * kFade);  // through track 0 and the fade into track 1
    EXPECT_EQ(stream.currentTrack(), 1);
    EXPECT_FALSE(stream.hasTrack("MainPlayList", 0)) << "a track left is let go";
    // The pair names the current track and the one after it, whether or not they are held already:
    // tracks 1 and 2 are both here.
    EXPECT_EQ(stream.wantedTracks(), (std::array<int, 2>{1, 2}));

    // Track 1 was entered at kFade, so kFade samples alone and kFade of fade bring the stream to
    // track 2, again at kFade.
    readSamples(stream, 2 * kFade);
    EXPECT_EQ(stream.currentTrack(), 2);
    EXPECT_FALSE(stream.hasTrack("MainPlayList", 1));
    EXPECT_EQ(stream.wantedTracks(), (std::array<int, 2>{2, 0}));

    // Track 0 is not back yet: the last track goes round again, whole, rather than stop.
    EXPECT_EQ(readSamples(stream, 3 * kFade), std::vector<std::int16_t>(3 * kFade, 3));
    EXPECT_TRUE(stream.hasTrack("MainPlayList", 2));
    stream.setTrack("MainPlayList", 0, constant(3 * kFade, 1));
    // The extra turn left track 2 at kFade once more. With track 0 back, this read takes kFade
    // alone, kFade of fade, and kFade of track 0.
    readSamples(stream, 3 * kFade);
    EXPECT_EQ(stream.currentTrack(), 0);
    EXPECT_EQ(stream.wantedTracks(), (std::array<int, 2>{0, 1}));
}

TEST(PlaylistStream, OfTwoTracksHoldsBoth) {
    PlaylistStream stream;
    stream.setTrackCount("MainPlayList", 2);
    stream.setTrack("MainPlayList", 0, constant(3 * kFade, 1));
    stream.setTrack("MainPlayList", 1, constant(3 * kFade, 2));
    stream.restart("MainPlayList");
    // Changes of track fall after 3, 5 and 7 times kFade, so each track has been left at least
    // once. With two tracks the one just left is also the next, so neither may be dropped.
    readSamples(stream, 7 * kFade);
    EXPECT_TRUE(stream.hasTrack("MainPlayList", 0));
    EXPECT_TRUE(stream.hasTrack("MainPlayList", 1));
}

// A loop each of whose samples says how many it has read since it was last sent back to its start,
// so that a track not started afresh where it should be shows at once.
class CountingLoop final : public MusicLoop {
public:
    explicit CountingLoop(std::size_t length) : _length(length) {}
    bool prepare() override { return true; }
    int sampleRate() const override { return 32000; }
    std::size_t length() const override { return _length; }
    // The position wraps at the loop's length, which must not be zero, while the count behind it
    // runs on.
    std::size_t position() const override { return _read % _length; }
    void read(std::span<std::int16_t> out) override {
        // The value wraps at 30000 to fit 16 bits and not at the loop's end, so a second turn
        // without a rewind does not look like the first.
        for (std::int16_t& s : out) s = std::int16_t(_read++ % 30000);
    }
    void rewind() override { _read = 0; }

private:
    std::size_t _length;
    std::size_t _read = 0;
};

TEST(PlaylistStream, EveryTrackStartsAfreshWhereverItIsEntered) {
    PlaylistStream stream;
    const std::size_t length = 3 * kFade;
    stream.setTrack("MainPlayList", 0, std::make_unique<CountingLoop>(length));
    stream.setTrack("MainPlayList", 1, std::make_unique<CountingLoop>(length));
    stream.restart("MainPlayList");
    // Into the second track, on into the first again (read whole once already), and into the second.
    std::size_t toNext = length;
    for (int entered : {1, 0, 1}) {
        readSamples(stream, toNext);
        ASSERT_EQ(stream.currentTrack(), entered);
        // The fade has read samples 0 to kFade - 1 of the track entered, so the next must be
        // kFade. Track 0 comes round after a full reading and would say 4 * kFade if it had not
        // been rewound.
        EXPECT_EQ(readSamples(stream, 1).front(), std::int16_t(kFade)) << "the fade read its start";
        // The track is kFade + 1 samples in by now, so this is what remains of it, the next fade
        // included.
        toNext = length - kFade - 1;
    }
    readSamples(stream, 500);
    stream.restart("MainPlayList");
    EXPECT_EQ(readSamples(stream, 1).front(), 0) << "a restart reads the first track from its start";
}

TEST(PlaylistStream, ATrackArrivingDuringTheFadeIsCaughtUpToIt) {
    PlaylistStream stream;
    const std::size_t length = 3 * kFade;
    stream.setTrack("MainPlayList", 0, std::make_unique<CountingLoop>(length));
    stream.restart("MainPlayList");
    readSamples(stream, length - kFade + 100);
    // By now 100 samples of the fade's stretch have passed without a second track. Only kFade -
    // 100 more are read before the change, so the late track must skip the 100 it missed to stand
    // at kFade.
    stream.setTrack("MainPlayList", 1, std::make_unique<CountingLoop>(length));
    readSamples(stream, kFade - 100);
    ASSERT_EQ(stream.currentTrack(), 1);
    EXPECT_EQ(readSamples(stream, 1).front(), std::int16_t(kFade));
}

// The first two tracks of the playlist, made as they are read or held whole.
PlaylistStream firstTwoTracks(bool made) {
    PlaylistStream stream;
    for (int t = 0; t < 2; ++t) {
        const std::uint64_t seed = Platform::Synth::mainPlayListTracks()[std::size_t(t)].seed;
        if (!made) {
            stream.setTrack("MainPlayList", t, Platform::Synth::synthesizeTrack(seed));
            continue;
        }
        auto track = Platform::Synth::startTrack(seed);
        // Preparing to the end here keeps that work out of the measured stretch below, and a track
        // read before it is ready would give silence.
        while (!track->prepare()) {}
        stream.setTrack("MainPlayList", t, std::move(track));
    }
    stream.restart("MainPlayList");
    return stream;
}

TEST(PlaylistStream, TracksMadeAsTheyAreReadSoundAsTheyDoHeldWholeAndAllocateNothing) {
    PlaylistStream held = firstTwoTracks(false);
    PlaylistStream made = firstTwoTracks(true);
    // Both buffers are made before the count starts, and 8192 samples hold every read below, as
    // later sizes stay under 7777.
    std::vector<std::int16_t> fromHeld(8192), fromMade(8192);
    const long before = SynthTest::allocationCount();
    // Through the first track, the fade and two seconds into the second, in reads of odd sizes; then
    // a restart half way through a read.
    int reads = 0;
    // Sizes run 8192, 1969, 2746 and so on, so the edges of the reads fall at shifting places in
    // the tracks and the fade.
    for (std::size_t size = 8192; made.currentTrack() == 0 || made.position() < 64000; size = size % 7000 + 777) {
        ASSERT_EQ(made.read(std::span(fromMade).first(size)), size);
        held.read(std::span(fromHeld).first(size));
        // The whole buffers can be compared although a read may fill just the front: what lies
        // behind it is left from earlier reads that matched.
        ASSERT_EQ(fromMade, fromHeld) << "read " << reads << " of track " << made.currentTrack();
        ++reads;
    }
    made.restart("MainPlayList");
    held.restart("MainPlayList");
    made.read(fromMade);
    held.read(fromHeld);
    EXPECT_EQ(fromMade, fromHeld) << "after the restart";
    EXPECT_EQ(SynthTest::allocationCount() - before, 0);
}

}  // namespace
