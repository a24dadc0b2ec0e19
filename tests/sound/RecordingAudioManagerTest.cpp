// The recording audio manager: the played-group list it hands out, and its playlist player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/RecordingAudioManager.h"

namespace {

using Platform::PlaylistState;
using Platform::RecordingAudioManager;

// The played groups and the call log are kept apart. Three plays and one stop give a list of three
// names, repeats included and in order, but a log of four calls, which taking the list does not
// shorten.
TEST(RecordingAudioManagerTest, TakingThePlayedGroupsEmptiesTheListButKeepsTheCalls) {
    RecordingAudioManager audio;
    audio.playSoundGroup("Rotate");
    audio.stopSoundGroup("Rotate");
    audio.playSoundGroup("Rotate");
    audio.playSoundGroup("DiceUp");

    EXPECT_EQ(audio.takePlayedGroups(), (std::vector<std::string>{"Rotate", "Rotate", "DiceUp"}));
    EXPECT_TRUE(audio.takePlayedGroups().empty());
    EXPECT_EQ(audio.calls().size(), 4u);
    // "Rotate" was stopped and then played again, so the later play decides; taking the list does
    // not end a sound.
    EXPECT_TRUE(audio.isSoundGroupPlaying("Rotate"));

    // Ends the sounds as if they had run out: "DiceUp" never got a stop call.
    audio.finishVoices();
    EXPECT_FALSE(audio.isSoundGroupPlaying("DiceUp"));
}

// All steps act on one manager, each starting from the state the step before left, so their order
// matters. A pause or unpause that names a playlist works only on the current one, and an unpause
// never starts a stopped player.
TEST(RecordingAudioManagerTest, ThePlaylistPlayerFollowsStoppedPlayingAndPaused) {
    RecordingAudioManager audio;
    struct Step {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing and work only on
        // the manager passed in.
        void (*call)(RecordingAudioManager&);
        PlaylistState after;
    };
    const Step steps[] = {
        {"pause before playing", [](RecordingAudioManager& a) { a.pausePlaylist("A"); }, PlaylistState::STOPPED},
        {"unpause before playing", [](RecordingAudioManager& a) { a.unpausePlaylist("A"); }, PlaylistState::STOPPED},
        {"restart", [](RecordingAudioManager& a) { a.restartPlaylist("A"); }, PlaylistState::PLAYING},
        {"pause another", [](RecordingAudioManager& a) { a.pausePlaylist("B"); }, PlaylistState::PLAYING},
        {"pause it", [](RecordingAudioManager& a) { a.pausePlaylist("A"); }, PlaylistState::PAUSED},
        {"unpause another", [](RecordingAudioManager& a) { a.unpausePlaylist("B"); }, PlaylistState::PAUSED},
        {"unpause it", [](RecordingAudioManager& a) { a.unpausePlaylist("A"); }, PlaylistState::PLAYING},
        {"pause the player", [](RecordingAudioManager& a) { a.pausePlaylist(); }, PlaylistState::PAUSED},
        {"stop", [](RecordingAudioManager& a) { a.stopPlaylist(); }, PlaylistState::STOPPED},
        {"unpause when stopped", [](RecordingAudioManager& a) { a.unpausePlaylist("A"); }, PlaylistState::STOPPED},
    };
    for (const Step& step : steps) {
        step.call(audio);
        EXPECT_EQ(audio.playlistState(), step.after) << step.what;
    }
    // Neither the calls naming "B" nor the stop change which playlist is current.
    EXPECT_EQ(audio.currentPlaylist(), "A");
    // Calls without effect are logged too: ten steps, ten calls.
    EXPECT_EQ(audio.calls().size(), std::size(steps));
}

}  // namespace
