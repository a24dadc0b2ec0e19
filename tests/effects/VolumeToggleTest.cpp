// The settings switches' actions: stored setting, live effect, click sound and the daily reminder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Platform/LocalNotifications.h"
#include "Save/PlayerOptions.h"
#include "UI/AppInfo.h"
#include "UI/VolumeToggleController.h"

namespace EffectsTest {
namespace {

// Records every call of the game to the notification service, in order.
class RecordingNotifications : public Platform::LocalNotifications {
public:
    void initialize() override { calls.push_back("initialize"); }
    void cancelAllPending() override { calls.push_back("cancel"); }
    // Calls gets just the word, while the arguments overwrite those of the previous schedule, so
    // after several calls the fields describe the last one.
    void schedule(Platform::NotificationDelay d, const Platform::NotificationContent& c,
                  Platform::RepeatInterval r) override {
        calls.push_back("schedule");
        delay = d;
        content = c;
        repeat = r;
    }

    // Grows until a test clears it; build() leaves it alone, so calls made while the scene starts
    // stay visible.
    std::vector<std::string> calls;
    Platform::NotificationDelay delay;
    Platform::NotificationContent content;
    // Starts as NONE, so a later EVERY_DAY can only have come from a schedule call.
    Platform::RepeatInterval repeat = Platform::RepeatInterval::NONE;
};

class VolumeToggleTest : public EffectsFixture {
protected:
    // Built as a scene, as the menu is: the settings node comes first, so that the settings start
    // (and give the switches their state) before the switches take their look.
    void build() {
        // The builder assigns the switch and controller pointers, so tests may use them only after
        // build(), and a second build() points them at the new scene's objects.
        app.scenes().registerScene(5, "Settings", [this](Engine::Scene& scene) {
            building = &scene;
            Engine::Node& settings = create("Settings");
            // All three are made switched on, so a switch found off after build() got that state
            // from the stored settings.
            music = &makeSwitch("Music", true);
            sound = &makeSwitch("Sound", true);
            notify = &makeSwitch("Notify", true);
            // Each switch is paired with a pointer to the settings member it shows, so the pairing
            // decides which setting a click changes.
            UI::VolumeToggleController::Design d{{{music, &Save::PlayerSettings::music},
                                                  {sound, &Save::PlayerSettings::sound},
                                                  {notify, &Save::PlayerSettings::reminder}},
                                                 &info,
                                                 &notifications};
            volume = &settings.addComponent<UI::VolumeToggleController>(d);
            building = nullptr;
        });
        app.scenes().loadScene(5);
        Sound::SoundController::instance();
        frame();
        // Drops what was played while the scene started, so that the tests see the sounds of their
        // own clicks alone.
        audio.clearCalls();
    }

    UI::AppInfo info{{"first", "second", "third"}, "https://a", "com.x", "https://i", "1"};
    RecordingNotifications notifications;
    UI::ToggleController* music = nullptr;
    UI::ToggleController* sound = nullptr;
    UI::ToggleController* notify = nullptr;
    UI::VolumeToggleController* volume = nullptr;
};

// What the store holds now, as the next run would read it.
Save::PlayerSettings Stored() { return Save::PlayerOptions::Read(Save::SaveSystem::Store()); }

TEST_F(VolumeToggleTest, StoredSettingsAreShownAtStartAndNothingIsScheduled) {
    struct Case {
        bool musicOn, soundOn, notifyOn;
        std::vector<std::string> calls;
    };
    // Between them the two cases give every setting both values. With the reminder on, the start
    // initializes the service but neither cancels nor schedules.
    for (const Case& c : {Case{false, true, false, {}}, Case{true, false, true, {"initialize"}}}) {
        store.setBool("MusicVol", c.musicOn);
        store.setBool("SoundVol", c.soundOn);
        store.setBool("Notify", c.notifyOn);
        // The values above went straight into the store, past the loaded options, so they must be
        // read again before the scene starts.
        Save::PlayerOptions::Load();  // a new run
        notifications.calls.clear();
        build();
        EXPECT_EQ(music->isOn, c.musicOn);
        EXPECT_EQ(sound->isOn, c.soundOn);
        EXPECT_EQ(notify->isOn, c.notifyOn);
        EXPECT_FLOAT_EQ(handleOf(*music).localPosition().x, c.musicOn ? 0.4f : -0.4f) << "the look follows the store";
        EXPECT_EQ(notifications.calls, c.calls);
    }
}

TEST_F(VolumeToggleTest, MusicOffIsStoredPausesTheMusicAndSoundsTheCloseClick) {
    build();
    volume->ClickMusicVolumeButton();
    EXPECT_FALSE(Stored().music);
    EXPECT_FALSE(Sound::SoundController::instance()->IsMusicOn());
    EXPECT_EQ(audio.playlistState(), Platform::PlaylistState::PAUSED);
    EXPECT_EQ(audio.takePlayedGroups(), (std::vector<std::string>{"ClickClose"}));
    EXPECT_TRUE(music->isOn) << "the switch flips only at the end of its animation";
}

TEST_F(VolumeToggleTest, SoundOffIsSilentAndSoundOnPlaysTheOpenClick) {
    build();
    volume->ClickSoundVolumeButton();
    EXPECT_FALSE(Stored().sound);
    EXPECT_TRUE(audio.takePlayedGroups().empty());
    // No frame runs between the two clicks, so the test sets the state that the end of the
    // animation would leave.
    sound->isOn = false;  // its animation ended
    volume->ClickSoundVolumeButton();
    EXPECT_TRUE(Stored().sound);
    EXPECT_EQ(audio.takePlayedGroups(), (std::vector<std::string>{"ClickOpen"}));
}

TEST_F(VolumeToggleTest, ReminderOnSchedulesOneDailyReminderTwelveHoursAheadAndOffCancels) {
    // The reminder begins off, so the click below turns it on.
    store.setBool("Notify", false);
    Save::PlayerOptions::Load();
    build();
    notifications.calls.clear();
    volume->ClickNotifyStateButton();
    EXPECT_TRUE(Stored().reminder);
    // Cancelling before scheduling keeps a single reminder pending; without it, each turn-on would
    // add another daily one.
    EXPECT_EQ(notifications.calls, (std::vector<std::string>{"initialize", "cancel", "schedule"}));
    // Twelve hours are 43200 seconds.
    EXPECT_EQ(notifications.delay.totalSeconds(), 12 * 3600);
    EXPECT_EQ(notifications.repeat, Platform::RepeatInterval::EVERY_DAY);
    EXPECT_EQ(notifications.content.title, "Pipfold");
    EXPECT_EQ(notifications.content.subtitle, "");
    EXPECT_EQ(notifications.content.categoryIdentifier, "notification.usercategory.everyone");
    EXPECT_EQ(notifications.content.smallIcon, "YOUR_CUSTOM_SMALL_ICON");
    EXPECT_EQ(notifications.content.largeIcon, "YOUR_CUSTOM_LARGE_ICON");
    EXPECT_EQ(notifications.content.badge, -1);
    EXPECT_EQ(audio.takePlayedGroups(), (std::vector<std::string>{"ClickOpen"}));

    // The body is drawn from the descriptions each time it is turned on, every one of them in time.
    std::vector<std::string> bodies;
    // Each round turns the reminder off and on again, and the body is read after the turn-on. If
    // the three descriptions are equally likely, 60 draws miss a given one with a chance of
    // (2/3)^60, about 3 in 10^11.
    for (int i = 0; i < 60; ++i) {
        notify->isOn = true;  // its animation ended
        volume->ClickNotifyStateButton();
        notify->isOn = false;
        volume->ClickNotifyStateButton();
        bodies.push_back(notifications.content.body);
    }
    for (const std::string& d : info.Descriptions())
        EXPECT_NE(std::find(bodies.begin(), bodies.end(), d), bodies.end()) << d;
    // The reverse check: no body may come from outside the descriptions.
    for (const std::string& b : bodies)
        EXPECT_NE(std::find(info.Descriptions().begin(), info.Descriptions().end(), b), info.Descriptions().end());

    // The last round left the reminder stored as on but the switch showing off; this brings them
    // together before the final turn-off.
    notify->isOn = true;  // its animation ended
    // The rounds above filled both logs, and the exact comparisons below need them empty.
    notifications.calls.clear();
    audio.clearCalls();
    volume->ClickNotifyStateButton();
    EXPECT_FALSE(Stored().reminder);
    EXPECT_EQ(notifications.calls, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(audio.takePlayedGroups(), (std::vector<std::string>{"ClickClose"}));
}

}  // namespace
}  // namespace EffectsTest
