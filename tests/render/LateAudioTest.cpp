// The audio stand-in of the first frames: the playlist's state reaches the device once it is open.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/LateAudio.h"
#include "Platform/RecordingAudioManager.h"

namespace {

using Platform::AudioCall;
using Platform::PlaylistState;
using Kind = AudioCall::Kind;

// Each case drives a LateAudio that has no device yet, checks the state it reports, then attaches
// a recording device and compares the calls that arrive with the expected ones.
TEST(LateAudio, APlaylistStartedEarlyStartsWhenTheDeviceOpens) {
    struct Case {
        const char* what;
        // The generic lambdas below capture nothing, so they convert to this plain function
        // pointer; one with a capture would not compile.
        void (*before)(Platform::LateAudio&);
        PlaylistState state;
        // The exact calls, in order, that the device must have received after attach; an empty
        // list means that nothing may be replayed.
        std::vector<AudioCall> handedOver;
    };
    const Case cases[] = {
        {"started",
         [](auto& a) { a.restartPlaylist("MainPlayList"); },
         PlaylistState::PLAYING,
         {{Kind::RESTART_PLAYLIST, "MainPlayList"}}},
        {"started then paused",
         [](auto& a) {
             a.restartPlaylist("MainPlayList");
             // No name is given here, yet the handed-over pause is expected to carry the name of
             // the playlist started before it.
             a.pausePlaylist();
         },
         PlaylistState::PAUSED,
         {{Kind::RESTART_PLAYLIST, "MainPlayList"}, {Kind::PAUSE_PLAYLIST, "MainPlayList"}}},
        {"paused and resumed",
         [](auto& a) {
             a.restartPlaylist("MainPlayList");
             a.pausePlaylist("MainPlayList");
             // The pause and the resume cancel out: the net state is replayed, not the history, so
             // the device sees a single restart.
             a.unpausePlaylist("MainPlayList");
         },
         PlaylistState::PLAYING,
         {{Kind::RESTART_PLAYLIST, "MainPlayList"}}},
        {"another playlist's pause",
         [](auto& a) {
             a.restartPlaylist("MainPlayList");
             // A pause naming a playlist other than the current one must leave the state PLAYING.
             a.pausePlaylist("Other");
         },
         PlaylistState::PLAYING,
         {{Kind::RESTART_PLAYLIST, "MainPlayList"}}},
        {"stopped",
         [](auto& a) {
             a.restartPlaylist("MainPlayList");
             // Stopping drops the earlier start, so the device opens to silence.
             a.stopPlaylist();
         },
         PlaylistState::STOPPED,
         {}},
        {"effects only", [](auto& a) { a.playSoundGroup("Drop"); }, PlaylistState::STOPPED, {}},
    };
    for (const Case& c : cases) {
        Platform::LateAudio late;
        c.before(late);
        EXPECT_EQ(late.playlistState(), c.state) << c.what;
        // This also holds for "effects only", where the group was requested: an early effect is
        // neither reported as playing nor replayed later.
        EXPECT_FALSE(late.isSoundGroupPlaying("Drop")) << c.what;
        Platform::RecordingAudioManager device;
        late.attach(&device);
        EXPECT_EQ(device.calls(), c.handedOver) << c.what;
        // The device must end in the state that was reported before it opened.
        EXPECT_EQ(device.playlistState(), c.state) << c.what;
    }
}

TEST(LateAudio, OnceAttachedEveryCallGoesThrough) {
    Platform::LateAudio late;
    Platform::RecordingAudioManager device;
    // Attaching before any other call leaves nothing to replay, so the list compared at the end
    // holds just the three forwarded calls.
    late.attach(&device);
    late.playSoundGroup("Drop");
    late.restartPlaylist("MainPlayList");
    late.pausePlaylist();
    EXPECT_TRUE(late.isSoundGroupPlaying("Drop"));
    EXPECT_EQ(late.playlistState(), PlaylistState::PAUSED);
    EXPECT_EQ(late.currentPlaylist(), "MainPlayList");
    EXPECT_EQ(device.calls(),
              (std::vector<AudioCall>{
                  {Kind::PLAY_GROUP, "Drop"}, {Kind::RESTART_PLAYLIST, "MainPlayList"}, {Kind::PAUSE_PLAYLIST, ""}}));
}

}  // namespace
