// Tests of the audio manager over our own mixer: on a test card whose thread the test plays, on a card
// with a thread of its own, and with no card at all.
#include "Platform/Audio/MixerAudioManager.h"
#include "Platform/Audio/SoundSystem.h"
#include "Platform/Synth/MusicSynth.h"
#include "Platform/Synth/SoundBank.h"

#include "Engine/Log.h"
#include "tests/synth/AllocationCounter.h"
#include "tests/synth/SignalAnalysis.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Platform::PlaylistState;
using Platform::Audio::Mixer;
using Platform::Audio::MixerAudioManager;
using Platform::Audio::MixerDevice;
using Platform::Synth::PcmBuffer;

// Plays effects and music through MixerAudioManager and checks what its mixer puts out. In most of
// the tests the card is a TestCard, which only notes the mixer handed to start(); the test then
// calls Card::play() itself, so mixing happens at exact, repeatable points between the manager's
// calls. What the test looks at is kept in Card, outside the device the manager owns, and so can
// still be read once the manager is gone. ThreadCard mixes on a real thread under a mutex instead,
// and a null device stands for having no card.
constexpr int kRate = 44100;

// The length is cut to whole samples: 0.1 s at 44100 Hz gives 4410. The RMS of a tone is its
// amplitude divided by the square root of 2, about 5657 for the default 8000.
PcmBuffer tone(double seconds, double hz, int rate = kRate, double amplitude = 8000) {
    PcmBuffer pcm{rate, {}};
    const auto n = std::size_t(seconds * rate);
    for (std::size_t i = 0; i < n; ++i)
        pcm.samples.push_back(std::int16_t(amplitude * std::sin(2 * 3.14159265 * hz * double(i) / rate)));
    return pcm;
}

// A constant level makes sums exact, so a single mixed sample tells which voices are sounding.
PcmBuffer level(double seconds, std::int16_t value) {
    return {kRate, std::vector<std::int16_t>(std::size_t(seconds * kRate), value)};
}

// What the test sees of its card: the mixer the manager gave it, and whether the lock is held.
struct Card {
    // Not owned. It is null before start() and again after the device is destroyed, and play()
    // then returns the zeros its buffer began with.
    Mixer* mixer = nullptr;
    // A plain bool is enough, because with TestCard the manager and play() run on the same thread;
    // it only checks that lock() and unlock() pair up.
    bool locked = false;
    bool closed = false;

    // One buffer the card asks for, as its own thread would: never while the main thread holds the lock.
    std::vector<std::int16_t> play(std::size_t samples) {
        std::vector<std::int16_t> out(samples);
        EXPECT_FALSE(locked) << "the lock is left held";
        if (mixer != nullptr) mixer->mix(out);
        return out;
    }
};

class TestCard final : public MixerDevice {
public:
    explicit TestCard(Card& card) : _card(card) {}
    ~TestCard() override {
        _card.mixer = nullptr;
        _card.closed = true;
    }
    int sampleRate() const override { return kRate; }
    void start(Mixer& mixer) override { _card.mixer = &mixer; }
    void lock() override {
        // Locking twice from one thread would be undefined behaviour with the std::mutex of
        // ThreadCard; here it shows up as a failed expectation.
        EXPECT_FALSE(_card.locked) << "locked twice";
        _card.locked = true;
    }
    void unlock() override { _card.locked = false; }

private:
    // Must outlive the device, whose destructor still writes to it.
    Card& _card;
};

class MixerManager : public testing::Test {
protected:
    // Declared before audio so that it is destroyed after it: the TestCard that audio owns writes
    // to card as it goes.
    Card card;
    std::unique_ptr<MixerAudioManager> audio = std::make_unique<MixerAudioManager>(std::make_unique<TestCard>(card));
};

TEST(MixerManagerWithoutDevice, RunsSilentWantsNothingAndSaysSoInOneLine) {
    Engine::LogCapture log;
    MixerAudioManager audio(nullptr);
    EXPECT_FALSE(audio.hasDevice());
    // An ASSERT, since the next line reads the first entry and must not run on an empty log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::WARNING);
    EXPECT_TRUE(log.contains("without sound"));

    // With no device no sound is asked for, and one handed over anyway is not kept:
    // nextVariation() is still -1 after addClip().
    EXPECT_FALSE(audio.wants({Platform::Synth::SoundKind::EFFECT, "Rotate", 0}));
    audio.addClip("Rotate", tone(0.1, 440));
    audio.addTrack("MainPlayList", 0, tone(1.0, 220));
    audio.playSoundGroup("Rotate");
    EXPECT_FALSE(audio.isSoundGroupPlaying("Rotate"));
    EXPECT_EQ(audio.nextVariation("Rotate"), -1) << "nothing is held";
    audio.stopSoundGroup("Rotate");
    audio.restartPlaylist("MainPlayList");
    audio.update(0.016f);
    // The playlist state follows the calls even though nothing can be heard.
    EXPECT_EQ(audio.playlistState(), PlaylistState::PLAYING);
    EXPECT_EQ(audio.currentPlaylist(), "MainPlayList");
    audio.pausePlaylist();
    EXPECT_EQ(audio.playlistState(), PlaylistState::PAUSED);
    audio.unpausePlaylist("MainPlayList");
    audio.stopPlaylist();
    EXPECT_TRUE(audio.isPlaylistStopped());
    EXPECT_EQ(log.lines().size(), 1u) << "nothing more is said";
}

TEST(MixerManagerWithoutDevice, TheSoundSystemMakesNothing) {
    Engine::LogCapture quiet;
    Platform::Audio::SoundSystem sound;
    // Asked for before start() brings in the manager. The last line of the test expects PLAYING,
    // so the request has to survive the change.
    sound.audio().restartPlaylist("MainPlayList");
    sound.start(std::make_unique<MixerAudioManager>(nullptr));
    EXPECT_TRUE(sound.isOpen());
    EXPECT_FALSE(sound.hasDevice());
    EXPECT_FALSE(sound.isMaking());
    sound.frame(0.016f);
    sound.audio().playSoundGroup("Rotate");
    EXPECT_FALSE(sound.isMaking());
    EXPECT_EQ(sound.audio().playlistState(), PlaylistState::PLAYING);
}

TEST_F(MixerManager, EffectsSoundOnTheCardEndByThemselvesAndStop) {
    audio->addClip("Tick", tone(0.01, 2000));
    audio->addClip("Hum", tone(3.0, 110));
    audio->playSoundGroup("Tick");
    audio->playSoundGroup("Hum");
    EXPECT_TRUE(audio->isSoundGroupPlaying("Tick"));
    // 441 samples are the whole of Tick, and the 10 after them take its voice past the end, while
    // Hum still has almost 3 s to go.
    auto out = card.play(kRate / 100 + 10);
    EXPECT_GT(SynthTest::rms(out), 3000.0);
    EXPECT_FALSE(audio->isSoundGroupPlaying("Tick")) << "its 10 ms have played";
    EXPECT_TRUE(audio->isSoundGroupPlaying("Hum"));

    audio->stopSoundGroup("Hum");
    EXPECT_FALSE(audio->isSoundGroupPlaying("Hum"));
    // These 10 ms leave room for the fade and are thrown away; the 100 samples after them must be
    // exactly 0.
    card.play(kRate / 100);
    out = card.play(100);
    EXPECT_EQ(SynthTest::peak(out), 0) << "faded out and gone";
}

TEST_F(MixerManager, ANewSoundTakesOverTheOldestVoiceOnTheCard) {
    audio->addClip("First", level(3.0, 1000));
    audio->addClip("Crowd", level(3.0, 100));
    audio->addClip("Last", level(3.0, 3000));
    audio->playSoundGroup("First");
    // Together with First this takes every voice, so the next sound finds none free.
    for (int i = 0; i < MixerAudioManager::kVoices - 1; ++i) audio->playSoundGroup("Crowd");
    // With 16 voices this is First at 1000 and 15 times Crowd at 100, 2500 in all.
    EXPECT_EQ(card.play(10)[5], 1000 + 15 * 100);
    audio->playSoundGroup("Last");
    EXPECT_FALSE(audio->isSoundGroupPlaying("First"));
    EXPECT_TRUE(audio->isSoundGroupPlaying("Crowd"));
    EXPECT_TRUE(audio->isSoundGroupPlaying("Last"));
    // After 20 ms the 1000 of First has gone and the 3000 of Last has come in: 1500 + 3000 = 4500.
    EXPECT_EQ(card.play(kRate / 50).back(), 15 * 100 + 3000) << "the first sound has faded out under the last";
}

TEST_F(MixerManager, MusicIsReadAheadOnTheMainThreadAndPausedOnTheCard) {
    const PcmBuffer track = tone(4.0, 220, 32000, 6000);
    audio->restartPlaylist("MainPlayList");
    EXPECT_EQ(SynthTest::peak(card.play(512)), 0) << "no track has arrived yet";
    audio->addTrack("MainPlayList", 0, track);
    EXPECT_EQ(audio->stream().position(), Mixer::kMusicRing) << "read ahead at once by the whole ring";

    auto out = card.play(kRate / 5);
    EXPECT_NEAR(SynthTest::rms(out), 6000 / std::sqrt(2.0), 150.0);
    EXPECT_EQ(audio->stream().position(), Mixer::kMusicRing) << "the card's thread never reads the stream";
    audio->update(0.2f);
    // The card played 8820 samples at 44100 Hz, which is 0.2 s and uses up 6400 music samples at
    // 32000 Hz. The stream position counts in the latter, and the tolerance of 2 covers the
    // fraction left by the rate conversion.
    EXPECT_NEAR(double(audio->stream().position()), double(Mixer::kMusicRing) + 0.2 * 32000, 2.0)
        << "the frame tops the ring up by what the card played";

    audio->pausePlaylist();
    card.play(kRate / 100);  // the music fades out
    EXPECT_EQ(SynthTest::peak(card.play(kRate / 10)), 0);
    audio->update(0.1f);
    // Taken after update() has replaced what the fade used up, so a later rise in the position can
    // only come from resuming.
    const std::size_t held = audio->stream().position();
    audio->unpausePlaylist("MainPlayList");
    EXPECT_GT(SynthTest::rms(card.play(kRate / 10)), 3000.0);
    // Allows 161 samples, 5 ms of music. Had the pause emptied the ring, refilling it would have
    // moved the position much further.
    EXPECT_LE(audio->stream().position(), held + 32000 / 200 + 1)
        << "the ring was held through the pause, but for the few milliseconds of its fade";

    audio->stopPlaylist();
    card.play(kRate / 100);
    EXPECT_EQ(SynthTest::peak(card.play(512)), 0);
    audio->update(0.1f);
    audio->restartPlaylist("MainPlayList");
    EXPECT_EQ(audio->stream().currentTrack(), 0);
    // The same position as after the very first fill, so the track is read again from its
    // beginning and not from where it was stopped.
    EXPECT_EQ(audio->stream().position(), Mixer::kMusicRing);
}

TEST_F(MixerManager, FramesAndTheCardAllocateNothing) {
    audio->addClip("Hum", tone(2.0, 110, 22050));
    audio->addTrack("MainPlayList", 0, tone(0.6, 220, 32000));
    audio->addTrack("MainPlayList", 1, tone(0.6, 330, 32000));
    audio->restartPlaylist("MainPlayList");
    // Made before the count is taken. The loop passes it straight to the mixer, because
    // Card::play() would allocate a new vector on each call.
    std::vector<std::int16_t> buffer(512);
    const long before = SynthTest::allocationCount();
    std::array<bool, 2> tracksSeen{};
    // Ends once both tracks have been current and the stream is back at track 0, so the change
    // from the last track to the first is counted too. A frame is 512 samples, 11.6 ms, as in the
    // update() below; 200 of them make 2.3 s, enough for two tracks of 0.6 s.
    for (int frame = 0; frame < 200 && !(tracksSeen[0] && tracksSeen[1] && audio->stream().currentTrack() == 0);
         ++frame) {
        // Starting an effect must not allocate either, so one is started about every 0.23 s.
        if (frame % 20 == 0) audio->playSoundGroup("Hum");
        card.mixer->mix(buffer);
        audio->update(0.0116f);
        tracksSeen[std::size_t(audio->stream().currentTrack())] = true;
    }
    EXPECT_EQ(SynthTest::allocationCount() - before, 0);
    EXPECT_TRUE(tracksSeen[0] && tracksSeen[1]) << "the stream went on across tracks meanwhile";
}

TEST_F(MixerManager, ClosesTheCardBeforeItsMixerGoes) {
    audio.reset();
    EXPECT_TRUE(card.closed);
    EXPECT_EQ(card.mixer, nullptr);
}

TEST_F(MixerManager, AMadeTrackKeepsTheCardFedThroughSlowFramesAndAStall) {
    auto track = Platform::Synth::startTrack(Platform::Synth::mainPlayListTracks()[0].seed);
    // prepare() returns false while there is more to do, so this finishes the track before the
    // manager takes it over.
    while (!track->prepare()) {}
    audio->restartPlaylist("MainPlayList");
    audio->addTrack({Platform::Synth::SoundKind::TRACK, "MainPlayList", 0}, std::move(track));
    // The steps of a resting window, ten a second, and once a frame that stalls for a quarter second.
    for (int frame = 0; frame < 40; ++frame) {
        const double seconds = frame == 20 ? 0.25 : 0.1;
        // The card plays on in steps of 10 ms with no update() in between, as it would while the
        // main thread is busy: 10 steps in a usual frame, 25 in the stalled one. What is queued
        // must last through the longest of them.
        for (std::size_t played = 0; played < std::size_t(seconds * kRate); played += 441) {
            card.play(441);
            ASSERT_GT(card.mixer->musicQueued(), 0u) << "the music ran dry in frame " << frame;
        }
        audio->update(float(seconds));
    }
}

// A card that mixes from a thread of its own, as SDL's does, with a mutex for its lock.
class ThreadCard final : public MixerDevice {
public:
    explicit ThreadCard(std::atomic<long>& loudSamples) : _loudSamples(loudSamples) {}
    ~ThreadCard() override {
        // Cleared before the join, or the loop would never end. The join has to come before the
        // members go, since the thread uses _lock and _loudSamples; it is skipped if start() was
        // never called.
        _running = false;
        if (_thread.joinable()) _thread.join();
    }
    int sampleRate() const override { return kRate; }
    void start(Mixer& mixer) override {
        _thread = std::thread([this, &mixer] {
            std::vector<std::int16_t> out(256);
            while (_running) {
                {
                    // Held for the mix alone. Counting and sleeping happen outside it, which gives
                    // the main thread its chance to take the lock.
                    std::lock_guard<std::mutex> hold(_lock);
                    mixer.mix(out);
                }
                for (std::int16_t v : out)
                    if (std::abs(int(v)) > 1000) ++_loudSamples;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    void lock() override { _lock.lock(); }
    void unlock() override { _lock.unlock(); }

private:
    std::atomic<long>& _loudSamples;
    // Atomic, because the destructor clears it on one thread while the loop reads it on another.
    std::atomic<bool> _running{true};
    std::mutex _lock;
    std::thread _thread;
};

TEST(MixerManagerOnAThread, TheCardMixesWhileTheGamePlaysAndStops) {
    std::atomic<long> loud{0};
    {
        // The inner scope destroys the manager, and with it the card, before loud is read. The
        // card's thread has been joined by then, so the count no longer changes.
        MixerAudioManager audio(std::make_unique<ThreadCard>(loud));
        for (double hz : {300.0, 400.0, 500.0}) audio.addClip("Step", tone(0.02, hz));
        audio.addTrack("MainPlayList", 0, tone(0.3, 220, 32000));
        audio.addTrack("MainPlayList", 1, tone(0.3, 330, 32000));
        audio.restartPlaylist("MainPlayList");
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
            audio.playSoundGroup("Step");
            if (i % 3 == 0) audio.stopSoundGroup("Step");
            // Pauses at turns 0, 50, 100 and resumes at 25, 75, 125, so the changes meet the
            // mixing thread at ever different moments.
            if (i % 50 == 0) audio.pausePlaylist();
            if (i % 50 == 25) audio.unpausePlaylist("MainPlayList");
            // The answer depends on timing, so only the call itself is exercised.
            audio.isSoundGroupPlaying("Step");
            audio.update(0.001f);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    EXPECT_GT(loud.load(), 1000) << "the card's thread heard the effects and the music";
}

}  // namespace
