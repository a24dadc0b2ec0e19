// The sound controller: the effect tables, the effect switch and the music rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Node.h"
#include "Sound/UISoundController.h"
#include "SoundFixture.h"

namespace {

using Platform::AudioCall;
using Platform::PlaylistState;
using Sound::SoundController;
using Sound::SoundName;
using Kind = AudioCall::Kind;

// Checks which calls the sound controller makes on a recording audio manager, and where the
// playlist ends up, as the effect and music switches change. Stored switches reach a controller in
// three steps: written to the store, loaded into the player options, then taken over in the
// controller's start, one frame after its node is made. That start already makes a playlist call,
// so tests that compare exact calls clear the record first. Resuming and restarting both end in
// PLAYING; the restart count tells them apart.
class SoundControllerTest : public SoundTest::SoundFixture {};

// One row of the effect table. The value is a plain int, cast to SoundName in the test, so that
// rows can also lie outside the enumeration, such as -1 and 14.
struct EffectCase {
    int value;
    const char* played;
    const char* stopped;
};

// Values outside the enumeration address the empty group name, which plays and stops nothing.
const EffectCase effectCases[] = {
    {0, "ClickOpen", "ClickOpen"},
    {1, "ClickClose", "ClickClose"},
    {2, "InsertDice", "InsertDice"},
    {3, "Pipfold", "Pipfold"},
    {4, "PlayDice", "PlayDice"},
    {5, "ReturnFirstPos", "ReturnFirstPos"},
    {6, "DiceUp", "DiceUp"},
    {7, "GameOver", "GameOver"},
    {8, "BestScore", "BestScore"},
    {9, "Rotate", "Rotate"},
    {10, "Shock", "Shock"},
    {11, "ChangeDice", "ChangeDice"},
    {12, "Unlock", "Unlock"},
    {13, "IncreaseScore", "IncreaseScore"},
    {-1, "", ""},
    {14, "", ""},
    {1000, "", ""},
};

TEST_F(SoundControllerTest, EachEffectPlaysAndStopsItsOwnGroup) {
    startedController();
    for (const EffectCase& c : effectCases) {
        // Drops the calls of the previous row, and for the first row the playlist call of the
        // controller's start; the comparison below is with the whole record.
        audio.clearCalls();
        const auto name = static_cast<SoundName>(c.value);
        SoundController::PlaySound(name);
        SoundController::StopSound(name);
        // Both calls are expected for the out-of-range rows too: the controller still passes them
        // on to the manager, with the row's group name.
        const std::vector<AudioCall> expected = {{Kind::PLAY_GROUP, c.played}, {Kind::STOP_GROUP, c.stopped}};
        EXPECT_EQ(audio.calls(), expected) << "SoundName " << c.value;
    }
}

// The effect switch holds back stops as well as plays. A sound that was running when effects went
// off therefore runs on, and can be stopped through the controller only once the switch is on
// again.
TEST_F(SoundControllerTest, EffectsOffPlayNothingAndLeaveRunningSoundsPlaying) {
    SoundController& controller = startedController();
    SoundController::PlaySound(SoundName::INCREASESCORE);
    controller.SetSoundVolume(false);
    audio.clearCalls();

    SoundController::PlaySound(SoundName::MERGE);
    SoundController::StopSound(SoundName::INCREASESCORE);

    EXPECT_TRUE(audio.calls().empty());
    EXPECT_TRUE(audio.isSoundGroupPlaying("IncreaseScore"));
    EXPECT_FALSE(audio.isSoundGroupPlaying("Pipfold"));

    controller.SetSoundVolume(true);
    SoundController::StopSound(SoundName::INCREASESCORE);
    EXPECT_FALSE(audio.isSoundGroupPlaying("IncreaseScore"));
}

TEST_F(SoundControllerTest, SwitchingEffectsLeavesTheMusicAlone) {
    SoundController& controller = startedController();
    audio.clearCalls();
    controller.SetSoundVolume(false);
    controller.SetSoundVolume(true);
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(audio.playlistState(), PlaylistState::PLAYING);
}

// What the start of the component does with each stored state of the two switches.
struct StartCase {
    const char* what;
    bool storeSound;  // false: the key is absent
    // Serves as both the stored value and the value expected after the start. With the key absent
    // it is just the expected default, which is on; the music pair below works the same way.
    bool sound;
    bool storeMusic;
    bool music;
    PlaylistState playlist;
    std::vector<AudioCall> calls;
};

TEST_F(SoundControllerTest, StartTakesTheStoredSwitchesAndAppliesTheMusic) {
    // In the "music off" row the start pauses a playlist that has never played, which leaves it
    // STOPPED, not PAUSED.
    const StartCase cases[] = {
        {"fresh install", false, true, false, true, PlaylistState::PLAYING, {{Kind::RESTART_PLAYLIST, "MainPlayList"}}},
        {"both on", true, true, true, true, PlaylistState::PLAYING, {{Kind::RESTART_PLAYLIST, "MainPlayList"}}},
        {"music off", true, true, true, false, PlaylistState::STOPPED, {{Kind::PAUSE_PLAYLIST, "MainPlayList"}}},
        {"effects off", true, false, false, true, PlaylistState::PLAYING, {{Kind::RESTART_PLAYLIST, "MainPlayList"}}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The store outlives each round, so a key left from the row before would spoil a row that
        // expects it absent.
        store.clear();
        if (c.storeSound) store.setBool("SoundVol", c.sound);
        if (c.storeMusic) store.setBool("MusicVol", c.music);
        Save::PlayerOptions::Load();  // a new run
        // A new manager for each row, since playlist state and recorded calls would otherwise
        // carry over.
        Platform::RecordingAudioManager fresh;
        SoundController::SetAudioManager(&fresh);
        Engine::Node& node = app.createNode("Sound");
        SoundController& controller = node.addComponent<SoundController>();

        // Before its start the controller has the switches it was made with.
        EXPECT_TRUE(controller.IsSoundOn());
        EXPECT_TRUE(controller.IsMusicOn());
        EXPECT_TRUE(fresh.calls().empty());

        frame();
        EXPECT_EQ(controller.IsSoundOn(), c.sound);
        EXPECT_EQ(controller.IsMusicOn(), c.music);
        EXPECT_EQ(fresh.playlistState(), c.playlist);
        EXPECT_EQ(fresh.calls(), c.calls);

        // The controller has to go before the next row: while one is registered, a second destroys
        // its own node.
        node.destroy();
        frame();
        // Must come before the end of the round, where `fresh` is destroyed and the controller
        // class would be left with a dangling pointer.
        SoundController::SetAudioManager(&audio);
    }
}

// A playlist that is STOPPED has no place to resume from, so switching the music on restarts it.
// The single restart counted here is the switch's, as the start made none.
TEST_F(SoundControllerTest, MusicOffAtStartThenOnPlaysFromTheFirstTrack) {
    store.setBool("MusicVol", false);
    // Needed because the fixture's set-up loaded the options before this key was written.
    Save::PlayerOptions::Load();
    SoundController& controller = startedController();
    ASSERT_EQ(audio.playlistState(), PlaylistState::STOPPED);

    controller.SetMusicVolume(true);
    EXPECT_EQ(audio.playlistState(), PlaylistState::PLAYING);
    EXPECT_EQ(audio.currentPlaylist(), "MainPlayList");
    EXPECT_EQ(audio.restartCount(), 1);
}

TEST_F(SoundControllerTest, MusicOffThenOnResumesWhereItWas) {
    SoundController& controller = startedController();
    controller.SetMusicVolume(false);
    EXPECT_EQ(audio.playlistState(), PlaylistState::PAUSED);
    EXPECT_FALSE(controller.IsMusicOn());

    controller.SetMusicVolume(true);
    EXPECT_EQ(audio.playlistState(), PlaylistState::PLAYING);
    EXPECT_EQ(audio.restartCount(), 1);  // only the start's
    EXPECT_EQ(audio.calls().back(), (AudioCall{Kind::UNPAUSE_PLAYLIST, "MainPlayList"}));
}

// Neither asking for music again nor setting a switch that is already on may throw the playlist
// back to its first track; the count stays at the start's 1.
TEST_F(SoundControllerTest, PlayMusicKeepsAPlayingPlaylistPlaying) {
    SoundController& controller = startedController();
    controller.PlayMusic();
    controller.SetMusicVolume(true);
    EXPECT_EQ(audio.playlistState(), PlaylistState::PLAYING);
    EXPECT_EQ(audio.restartCount(), 1);
}

TEST_F(SoundControllerTest, PlayMusicAfterTheMusicWasStoppedStartsAgainFromTheFirstTrack) {
    SoundController& controller = startedController();
    // Stops the playlist behind the controller's back, with the music switch still on. PlayMusic
    // then goes by the manager's state and restarts: 1 from the start plus 1 here makes 2.
    audio.stopPlaylist();
    controller.PlayMusic();
    EXPECT_EQ(audio.playlistState(), PlaylistState::PLAYING);
    EXPECT_EQ(audio.restartCount(), 2);
}

TEST_F(SoundControllerTest, AnAdvertPausesTheMusicAndItsEndResumesIt) {
    SoundController& controller = startedController();
    // Pauses without turning the music switch off, which is why PlayMusic can resume below.
    controller.PauseMusic();
    EXPECT_EQ(audio.playlistState(), PlaylistState::PAUSED);

    controller.PlayMusic();  // the advert completed or was skipped
    EXPECT_EQ(audio.playlistState(), PlaylistState::PLAYING);
    EXPECT_EQ(audio.restartCount(), 1);
}

// PlayMusic obeys the music switch, so the end of an advert can't bring back music the player has
// turned off.
TEST_F(SoundControllerTest, WithMusicOffAnAdvertsEndKeepsThePlaylistPaused) {
    SoundController& controller = startedController();
    controller.SetMusicVolume(false);
    controller.PauseMusic();
    controller.PlayMusic();
    EXPECT_EQ(audio.playlistState(), PlaylistState::PAUSED);
}

TEST_F(SoundControllerTest, PauseMusicPausesWhateverTheSwitch) {
    SoundController& controller = startedController();
    audio.clearCalls();
    controller.PauseMusic();
    // The pause is recorded without a playlist name, unlike the one made by a start with music
    // off, which names "MainPlayList".
    EXPECT_EQ(audio.calls(), (std::vector<AudioCall>{{Kind::PAUSE_PLAYLIST, ""}}));
}

TEST_F(SoundControllerTest, WithoutAnAudioManagerNothingFails) {
    // Taken away before the controller is made, so its start also runs without a manager.
    SoundController::SetAudioManager(nullptr);
    SoundController& controller = startedController();
    SoundController::PlaySound(SoundName::MERGE);
    SoundController::StopSound(SoundName::MERGE);
    controller.SetMusicVolume(false);
    controller.PauseMusic();
    controller.PlayMusic();
    EXPECT_TRUE(audio.calls().empty());
}

// A controller made on demand begins with both switches on, so the first effect is heard although
// the store says off. The stored value counts only from its start, in the next frame.
TEST_F(SoundControllerTest, PlaySoundWithNoControllerMakesOneThatPlaysUntilItsStartReadsTheSettings) {
    store.setBool("SoundVol", false);
    Save::PlayerOptions::Load();
    ASSERT_FALSE(SoundController::isInstanceAlive());

    SoundController::PlaySound(SoundName::DICEUP);
    ASSERT_TRUE(SoundController::isInstanceAlive());
    EXPECT_NE(app.find("Sound::SoundController"), nullptr);
    // Taking the groups also empties the list; otherwise "DiceUp" would still be there at the
    // second check.
    EXPECT_EQ(audio.takePlayedGroups(), std::vector<std::string>{"DiceUp"});

    frame();  // its start takes the stored switches
    SoundController::PlaySound(SoundName::DICEUP);
    EXPECT_TRUE(audio.takePlayedGroups().empty());
    EXPECT_FALSE(SoundController::instance()->IsSoundOn());
}

TEST_F(SoundControllerTest, UIButtonsPlayTheClickSoundsThroughTheEffectSwitch) {
    SoundController& controller = startedController();
    // The button component is given no reference to the controller, yet its clicks follow that
    // controller's switch.
    auto& ui = app.createNode("Button").addComponent<Sound::UISoundController>();

    ui.PlayClickOpenSound();
    ui.PlayClickCloseSound();
    EXPECT_EQ(audio.takePlayedGroups(), (std::vector<std::string>{"ClickOpen", "ClickClose"}));

    controller.SetSoundVolume(false);
    ui.PlayClickOpenSound();
    ui.PlayClickCloseSound();
    EXPECT_TRUE(audio.takePlayedGroups().empty());
}

}  // namespace
