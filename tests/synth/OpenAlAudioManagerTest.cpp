// Tests of the OpenAL audio manager, on OpenAL Soft's silent "null" output and with no device.
#include "Platform/OpenAl/OpenAlAudioManager.h"
#include "Platform/OpenAl/SoundSystem.h"
#include "Platform/Synth/EffectSynth.h"

#include "Engine/Log.h"
#include "tests/synth/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Platform::PlaylistState;
using Platform::OpenAl::OpenAlAudioManager;
using Platform::Synth::PcmBuffer;

// Every test here runs on OpenAL Soft's null output: it mixes in real time like a sound card but
// plays nothing, so the tests run (and stay quiet) on any machine. Set before the library starts.
const bool gNullOutput = [] {
    // The last argument makes setenv replace a value already in the environment, so a driver
    // chosen in the shell does not win over the null one.
    setenv("ALSOFT_DRIVERS", "null", 1);
    return true;
}();

// A sine at the sample rate a fresh PcmBuffer carries, its length cut down to whole samples. The
// peak of 8000 is about a quarter of the 16-bit range, so the conversion cannot overflow.
PcmBuffer tone(double seconds, double hz) {
    PcmBuffer pcm;
    const auto n = std::size_t(seconds * pcm.sampleRate);
    for (std::size_t i = 0; i < n; ++i)
        pcm.samples.push_back(std::int16_t(8000 * std::sin(2 * 3.14159265 * hz * double(i) / pcm.sampleRate)));
    return pcm;
}

// One frame of about 10 ms, with the clock the frontend would push in.
void frame(OpenAlAudioManager& audio) {
    audio.update(0.01f);
    // The sleep gives the device real time to play in; the clock pushed in above does not move it.
    // A sleep may last longer than asked, so the two clocks agree only roughly.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void runFor(OpenAlAudioManager& audio, double seconds) {
    // The end is checked between frames, so the last frame may run a little past it.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) frame(audio);
}

// Runs frames until `done()` holds; false if it still does not after ten seconds. The device
// plays in real time, so on a loaded machine things may take longer than their sound does.
template <typename Done>
bool runUntil(OpenAlAudioManager& audio, Done done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first frame and before the deadline, so one that already
    // holds costs no frame and one met late still counts. It is called once per round, which lets
    // callers pass a condition that also records what it sees.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frame(audio);
    }
    return true;
}

TEST(OpenAlWithoutDevice, RunsSilentAndSaysSoInOneLine) {
    // The capture has to exist before the manager, because the warning is logged while the manager
    // is being constructed.
    Engine::LogCapture log;
    OpenAlAudioManager audio("no such sound device");
    EXPECT_FALSE(audio.hasDevice());
    // This is an ASSERT because the next line indexes the first entry, which must exist.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::WARNING);
    EXPECT_TRUE(log.contains("without sound"));

    // Everything still works and nothing more is said.
    audio.addClip("Rotate", tone(0.1, 440));
    audio.addTrack("MainPlayList", 0, tone(1.0, 220));
    audio.playSoundGroup("Rotate");
    // The clip was added just above, so the answer comes from the absent device and not from an
    // unknown name.
    EXPECT_FALSE(audio.isSoundGroupPlaying("Rotate"));
    audio.stopSoundGroup("Rotate");
    audio.restartPlaylist("MainPlayList");
    audio.update(0.016f);
    audio.pausePlaylist();
    audio.update(0.016f);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(OpenAlWithoutDevice, WantsNothingMade) {
    Engine::LogCapture quiet;
    Platform::OpenAl::SoundSystem sound;
    // Music is asked for before the device is opened, so a request is already waiting when the
    // device turns out to be missing.
    sound.audio().restartPlaylist("MainPlayList");
    sound.open("no such sound device");
    // A failed open still counts as open; hasDevice() is what tells the two outcomes apart.
    EXPECT_TRUE(sound.isOpen());
    EXPECT_FALSE(sound.hasDevice());
    EXPECT_FALSE(sound.isMaking()) << "no effect and no track is made for a device that is not there";
    sound.frame(0.016f);
    // With a device, playing a group that is not made yet marks it as urgent; here the request
    // must not set any making going.
    sound.audio().playSoundGroup("Rotate");
    EXPECT_FALSE(sound.isMaking());
}

// The player's state answers the game the same with or without a device.
class PlaylistStateOf : public testing::TestWithParam<const char*> {};

// Runs once for each device given below. No frame is run in between, so each state must change in
// the call itself and not in a later update.
TEST_P(PlaylistStateOf, FollowsTheCallsOfTheGame) {
    Engine::LogCapture quiet;
    OpenAlAudioManager audio(GetParam());
    audio.addTrack("MainPlayList", 0, tone(2.0, 220));
    EXPECT_TRUE(audio.isPlaylistStopped());
    EXPECT_EQ(audio.currentPlaylist(), "");

    audio.unpausePlaylist("MainPlayList");
    EXPECT_TRUE(audio.isPlaylistStopped()) << "a stopped player has nothing to resume";
    audio.pausePlaylist("MainPlayList");
    EXPECT_TRUE(audio.isPlaylistStopped());

    audio.restartPlaylist("MainPlayList");
    EXPECT_EQ(audio.playlistState(), PlaylistState::PLAYING);
    EXPECT_EQ(audio.currentPlaylist(), "MainPlayList");
    // A pause or unpause that names a list other than the current one leaves the state alone.
    audio.pausePlaylist("OtherList");
    EXPECT_EQ(audio.playlistState(), PlaylistState::PLAYING);
    audio.pausePlaylist("MainPlayList");
    EXPECT_EQ(audio.playlistState(), PlaylistState::PAUSED);
    audio.unpausePlaylist("OtherList");
    EXPECT_EQ(audio.playlistState(), PlaylistState::PAUSED);
    audio.unpausePlaylist("MainPlayList");
    EXPECT_EQ(audio.playlistState(), PlaylistState::PLAYING);
    // Without a name the pause applies to whatever list is current.
    audio.pausePlaylist();
    EXPECT_EQ(audio.playlistState(), PlaylistState::PAUSED);
    audio.stopPlaylist();
    EXPECT_TRUE(audio.isPlaylistStopped());
    // Stopping keeps the list's name, so the unpause that follows does match the current list and
    // is refused for being stopped.
    EXPECT_EQ(audio.currentPlaylist(), "MainPlayList");
    audio.unpausePlaylist("MainPlayList");
    EXPECT_TRUE(audio.isPlaylistStopped());
}

INSTANTIATE_TEST_SUITE_P(Devices, PlaylistStateOf, testing::Values(nullptr, "no such sound device"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // GoogleTest builds the test's name from this string, so it must be
                             // unique and free of spaces, which the device name is not. The null
                             // pointer is tested for first because no std::string may be built
                             // from it.
                             return info.param == nullptr ? std::string("NullOutput") : std::string("NoDevice");
                         });

// Each test gets a manager of its own, so busy voices, variation counters and the playlist do not
// carry over from one test to the next.
class OpenAlOnNullOutput : public testing::Test {
protected:
    void SetUp() override {
        audio = std::make_unique<OpenAlAudioManager>();
        // A skip in SetUp keeps the test body from running, so the bodies below can rely on a
        // device being there.
        if (!audio->hasDevice()) GTEST_SKIP() << "OpenAL Soft's null output could not be opened";
    }
    std::unique_ptr<OpenAlAudioManager> audio;
};

TEST_F(OpenAlOnNullOutput, EffectsPlayStopAndEndByThemselves) {
    audio->addClip("Tick", tone(0.02, 2000));
    // Three seconds is long enough that the hum does not run out between the calls below, so its
    // end must come from the stop.
    audio->addClip("Hum", tone(3.0, 110));
    audio->playSoundGroup("Hum");
    EXPECT_TRUE(audio->isSoundGroupPlaying("Hum"));
    EXPECT_FALSE(audio->isSoundGroupPlaying("Tick"));
    audio->stopSoundGroup("Hum");
    EXPECT_FALSE(audio->isSoundGroupPlaying("Hum"));

    audio->playSoundGroup("Tick");
    audio->playSoundGroup("Tick");  // voices of one group overlap
    EXPECT_TRUE(audio->isSoundGroupPlaying("Tick"));
    // Nothing stops the ticks here; frames run until the voices have run out on their own.
    EXPECT_TRUE(runUntil(*audio, [&] { return !audio->isSoundGroupPlaying("Tick"); }));

    // Names without clips address nothing.
    audio->playSoundGroup("");
    audio->playSoundGroup("NoSuchGroup");
    audio->stopSoundGroup("");
    EXPECT_FALSE(audio->isSoundGroupPlaying(""));
    EXPECT_FALSE(audio->isSoundGroupPlaying("NoSuchGroup"));
}

TEST_F(OpenAlOnNullOutput, ANewSoundTakesOverTheOldestVoiceWhenAllAreBusy) {
    audio->addClip("First", tone(3.0, 220));
    audio->addClip("Crowd", tone(3.0, 330));
    audio->addClip("Last", tone(3.0, 440));
    audio->playSoundGroup("First");
    // One voice for "First" and kVoices - 1 for "Crowd" fill the manager exactly, with "First" the
    // oldest. The clips last three seconds and no frame is run, so no voice comes free before
    // "Last" asks for one.
    for (int i = 0; i < OpenAlAudioManager::kVoices - 1; ++i) audio->playSoundGroup("Crowd");
    EXPECT_TRUE(audio->isSoundGroupPlaying("First"));
    audio->playSoundGroup("Last");
    EXPECT_FALSE(audio->isSoundGroupPlaying("First"));
    EXPECT_TRUE(audio->isSoundGroupPlaying("Crowd"));
    EXPECT_TRUE(audio->isSoundGroupPlaying("Last"));
}

TEST_F(OpenAlOnNullOutput, QuickRepeatsStepThroughTheVariationsAndAPauseStartsOver) {
    // Adding clips under one name gives the group further variations, numbered 0, 1 and 2 in the
    // order added.
    for (double hz : {400.0, 500.0, 600.0}) audio->addClip("Step", tone(0.05, hz));
    EXPECT_EQ(audio->nextVariation("Step"), 0);
    EXPECT_EQ(audio->nextVariation("NoSuchGroup"), -1);
    audio->playSoundGroup("Step");
    EXPECT_EQ(audio->nextVariation("Step"), 1);
    // The second and third plays follow at 0.3 s each, close enough to continue the run: they take
    // variations 1 and 2, and the next one wraps round to 0.
    audio->update(0.3f);
    audio->playSoundGroup("Step");
    audio->update(0.3f);
    audio->playSoundGroup("Step");
    EXPECT_EQ(audio->nextVariation("Step"), 0) << "after the last variation comes the first";
    audio->playSoundGroup("Step");
    EXPECT_EQ(audio->nextVariation("Step"), 1);
    // The run is timed by the clock pushed in through update, so one long step ends it without any
    // sleeping. The extra 0.1 s keeps clear of the limit itself.
    audio->update(float(OpenAlAudioManager::kVariationRun) + 0.1f);
    EXPECT_EQ(audio->nextVariation("Step"), 0);
}

TEST_F(OpenAlOnNullOutput, MusicStartsWhenItsFirstTrackArrivesAndGoesFromTrackToTrack) {
    audio->restartPlaylist("MainPlayList");
    runFor(*audio, 0.05);
    // The restart is remembered although there is nothing to play; -1 stands for no track until
    // one arrives below.
    EXPECT_EQ(audio->stream().currentTrack(), -1);
    audio->addTrack("MainPlayList", 0, tone(0.5, 220));
    audio->addTrack("MainPlayList", 1, tone(0.5, 330));
    std::vector<int> order;
    // The first call comes before any frame, so order[0] is 0 only if the stream reports its track
    // as soon as that has been added. Later calls add an entry when the track changes. The result
    // is not checked here, since a timeout leaves fewer than three entries and fails the size
    // check.
    runUntil(*audio, [&] {
        if (order.empty() || order.back() != audio->stream().currentTrack())
            order.push_back(audio->stream().currentTrack());
        return order.size() >= 3;
    });
    // Half-second tracks: the first, the second, and round again.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 0);
}

TEST_F(OpenAlOnNullOutput, PauseHoldsThePlaceAndUnpauseGoesOnFromIt) {
    audio->addTrack("MainPlayList", 0, tone(5.0, 220));
    audio->restartPlaylist("MainPlayList");
    runFor(*audio, 0.3);
    audio->pausePlaylist("MainPlayList");
    const std::size_t held = audio->stream().position();
    // Updates go on during the pause, so one that kept refilling the stream would show up as a
    // moved position.
    runFor(*audio, 0.4);
    EXPECT_EQ(audio->stream().position(), held);
    audio->unpausePlaylist("MainPlayList");
    // The stream is read ahead in chunks, so its position need not move on the first frame after
    // the unpause; the test waits for it.
    EXPECT_TRUE(runUntil(*audio, [&] { return audio->stream().position() > held; }));
}

TEST_F(OpenAlOnNullOutput, RestartAndStopGoBackToTheStartOfTheFirstTrack) {
    audio->addTrack("MainPlayList", 0, tone(1.0, 220));
    audio->addTrack("MainPlayList", 1, tone(3.0, 330));
    audio->restartPlaylist("MainPlayList");
    ASSERT_TRUE(runUntil(*audio, [&] { return audio->stream().currentTrack() == 1; }));
    // No frame runs between the restart and the check of this figure, so restartPlaylist itself
    // must fill every buffer before it returns.
    const std::size_t primed = OpenAlAudioManager::kStreamBuffers * OpenAlAudioManager::kStreamChunk;
    audio->restartPlaylist("MainPlayList");
    EXPECT_EQ(audio->stream().currentTrack(), 0);
    EXPECT_EQ(audio->stream().position(), primed) << "the stream is read ahead by exactly its buffers";

    audio->stopPlaylist();
    // The position right after the stop is taken as it is; what counts is that frames run while
    // stopped do not move it.
    const std::size_t stoppedAt = audio->stream().position();
    runFor(*audio, 0.3);
    EXPECT_EQ(audio->stream().position(), stoppedAt);
    audio->restartPlaylist("MainPlayList");
    EXPECT_EQ(audio->stream().currentTrack(), 0);
    EXPECT_EQ(audio->stream().position(), primed);
}

TEST_F(OpenAlOnNullOutput, WantsEachEffectOnceAndOfTheMusicOnlyTheTracksAboutToPlay) {
    using Platform::Synth::SoundItem;
    using Platform::Synth::SoundKind;
    const SoundItem rotate{SoundKind::EFFECT, "Rotate", 0};
    auto track = [](int position) { return SoundItem{SoundKind::TRACK, "MainPlayList", position}; };
    // The number of tracks is announced without any audio, which lets the manager say which ones
    // it wants before they are made.
    audio->setTrackCount("MainPlayList", 3);
    EXPECT_TRUE(audio->wants(rotate));
    EXPECT_FALSE(audio->wants(track(0))) << "no music before the game starts it";

    audio->restartPlaylist("MainPlayList");
    EXPECT_TRUE(audio->wants(track(0)));
    EXPECT_TRUE(audio->wants(track(1)));
    // Track 0 is about to play and track 1 follows it; track 2 is neither, so it is not asked for
    // yet.
    EXPECT_FALSE(audio->wants(track(2)));
    audio->add(track(0), tone(0.5, 220));
    EXPECT_FALSE(audio->wants(track(0)));
    EXPECT_TRUE(audio->wants(track(1)));

    audio->add(rotate, tone(0.1, 440));
    EXPECT_FALSE(audio->wants(rotate));
    EXPECT_TRUE(audio->wants({SoundKind::EFFECT, "Rotate", 1})) << "a further variation would be taken";
    audio->stopPlaylist();
    // Track 1 was wanted a moment ago and has not been delivered since, so the change comes from
    // the stop alone.
    EXPECT_FALSE(audio->wants(track(1))) << "a stopped player wants no music";
}

TEST_F(OpenAlOnNullOutput, AGroupAskedForBeforeItIsMadeIsSkippedAndWantedFirst) {
    const Platform::Synth::SoundItem shock{Platform::Synth::SoundKind::EFFECT, "Shock", 0};
    EXPECT_FALSE(audio->isUrgent(shock));
    // The group has no clip yet, so this call starts nothing but marks the group as urgent. Adding
    // the clip below clears the mark.
    audio->playSoundGroup("Shock");
    EXPECT_FALSE(audio->isSoundGroupPlaying("Shock"));
    EXPECT_TRUE(audio->isUrgent(shock));
    audio->add(shock, tone(1.0, 300));
    EXPECT_FALSE(audio->isUrgent(shock));
    audio->playSoundGroup("Shock");
    EXPECT_TRUE(audio->isSoundGroupPlaying("Shock"));
}

TEST(SoundSystem, MakesTheEffectsAndTheFirstTwoTracksInSlicesAndPlaysThem) {
    Platform::OpenAl::SoundSystem sound;
    sound.audio().restartPlaylist("MainPlayList");  // the game starts its music before the device opens
    sound.open();
    if (!sound.hasDevice()) GTEST_SKIP() << "OpenAL Soft's null output could not be opened";
    int frames = 0;
    // Both arguments are zero, yet each call must still move the making on. If it stalled, the cap
    // on frames would end the loop and the check below would fail.
    for (; sound.isMaking() && frames < 100000; ++frames) sound.frame(0.0f, 0.0);
    EXPECT_FALSE(sound.isMaking());
    EXPECT_GT(frames, 100) << "made a piece per frame, not all at once";
    for (const auto& group : Platform::Synth::effectGroups()) {
        sound.audio().playSoundGroup(group.name);
        // Each group is checked straight after its own start, so it does not matter if a later
        // group takes over its voice.
        EXPECT_TRUE(sound.audio().isSoundGroupPlaying(group.name)) << group.name;
    }
    EXPECT_EQ(sound.audio().playlistState(), PlaylistState::PLAYING);
}

TEST_F(OpenAlOnNullOutput, FrameUpdatesAllocateNothing) {
    audio->addClip("Hum", tone(2.0, 110));
    audio->addTrack("MainPlayList", 0, tone(0.4, 220));
    audio->addTrack("MainPlayList", 1, tone(0.4, 330));
    audio->restartPlaylist("MainPlayList");
    audio->playSoundGroup("Hum");
    // These frames run before the count is taken, so anything allocated on first use does not fall
    // into the measured stretch.
    runFor(*audio, 0.1);
    std::array<bool, 2> tracksSeen{};
    const long before = SynthTest::allocationCount();
    runUntil(*audio, [&] {
        // The index is valid because track 0 arrived before the restart; a current track of -1
        // would land far outside the array. Waiting for track 0 to come back after track 1 puts
        // both changes of track inside the measured stretch.
        tracksSeen[std::size_t(audio->stream().currentTrack())] = true;
        return tracksSeen[0] && tracksSeen[1] && audio->stream().currentTrack() == 0;
    });
    // The difference is taken before any further check, so allocations made by a failing check's
    // message are not counted.
    const long during = SynthTest::allocationCount() - before;
    EXPECT_EQ(during, 0);
    EXPECT_TRUE(tracksSeen[0] && tracksSeen[1]) << "the stream went on across tracks meanwhile";
}

}  // namespace
