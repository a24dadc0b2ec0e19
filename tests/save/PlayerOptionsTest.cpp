// The player's settings: read from their stored keys, written through one call, announced once per change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Save/PlayerOptions.h"
#include "Save/SaveSystem.h"

namespace {

using Save::PlayerOptions;
using Save::PlayerSettings;

// A store whose disk is full: it keeps every value for the run and says none was made lasting.
class FullStore : public Platform::MemoryKeyValueStore {
public:
    // The base call comes first so that later reads give the new value; only the answer is changed
    // to false.
    bool setBool(std::string_view key, bool value) override {
        MemoryKeyValueStore::setBool(key, value);
        return false;
    }
};

class PlayerOptionsTest : public ::testing::Test {
protected:
    // The store is set before the load so that the current settings come from it, and the listener
    // is added last so that it hears only what the test itself does.
    void SetUp() override {
        Save::SaveSystem::SetStore(&store);
        PlayerOptions::Load();
        PlayerOptions::Changed.add(this, [this](const PlayerSettings& s) { heard.push_back(s); });
    }
    // The listener holds this fixture, so it must go before the fixture does. Loading after the
    // store is detached returns the shared settings to their defaults for the next test.
    void TearDown() override {
        PlayerOptions::Changed.remove(this);
        Save::SaveSystem::SetStore(nullptr);
        PlayerOptions::Load();
    }

    Platform::MemoryKeyValueStore store;
    std::vector<PlayerSettings> heard;
    Engine::LogCapture log;
};

// Starts from the defaults and sets the one member pointed to, so each expectation names just its
// difference.
PlayerSettings With(bool PlayerSettings::*field, bool value) {
    PlayerSettings settings;
    settings.*field = value;
    return settings;
}

TEST_F(PlayerOptionsTest, LoadReadsEachSettingUnderItsStoredKeyAndAnythingElseAsItsDefault) {
    struct Case {
        const char* what;
        std::function<void(Platform::KeyValueStore&)> stored;
        PlayerSettings expected;
    };
    // The wrongly typed rows hold values that would flip the default if converted: 0 would turn
    // music off and "true" would reduce motion. Expecting plain defaults shows that no conversion
    // happens.
    const Case cases[] = {
        {"a fresh install", [](auto&) {}, PlayerSettings{}},
        {"music off", [](auto& s) { s.setBool("MusicVol", false); }, With(&PlayerSettings::music, false)},
        {"sound off", [](auto& s) { s.setBool("SoundVol", false); }, With(&PlayerSettings::sound, false)},
        {"reminder off", [](auto& s) { s.setBool("Notify", false); }, With(&PlayerSettings::reminder, false)},
        {"less motion", [](auto& s) { s.setBool("ReduceMotion", true); }, With(&PlayerSettings::reduceMotion, true)},
        {"larger text", [](auto& s) { s.setBool("LargerText", true); }, With(&PlayerSettings::largerText, true)},
        {"a number for a switch", [](auto& s) { s.setInt("MusicVol", 0); }, PlayerSettings{}},
        {"a text for a switch", [](auto& s) { s.setString("ReduceMotion", "true"); }, PlayerSettings{}},
        {"a key in another case", [](auto& s) { s.setBool("largertext", true); }, PlayerSettings{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, keys stored by earlier rows would carry over into the next.
        store.clear();
        c.stored(store);
        PlayerOptions::Load();
        EXPECT_EQ(PlayerOptions::Current(), c.expected);
    }
    EXPECT_TRUE(heard.empty()) << "loading announces nothing";
    Save::SaveSystem::SetStore(nullptr);
    PlayerOptions::Load();
    EXPECT_EQ(PlayerOptions::Current(), PlayerSettings{}) << "no store gives every default";
}

TEST_F(PlayerOptionsTest, AWriteStoresOnlyWhatChangedAndIsHeardOncePerChange) {
    PlayerSettings next;
    next.music = false;
    next.largerText = true;
    EXPECT_TRUE(PlayerOptions::Write(next));
    EXPECT_EQ(PlayerOptions::Current(), next);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], next);
    // Two settings differ from their defaults, so two keys are stored; the unchanged three leave
    // none.
    EXPECT_EQ(store.entries().size(), 2u);
    EXPECT_FALSE(store.getBool("MusicVol", true));
    EXPECT_TRUE(store.getBool("LargerText", false));
    // Reads from the store itself, where the check on the current settings could pass from memory
    // alone.
    EXPECT_EQ(PlayerOptions::Read(&store), next) << "the next run reads what was written";

    EXPECT_TRUE(PlayerOptions::Write(next));
    EXPECT_EQ(heard.size(), 1u) << "writing the same settings again is no change";
}

TEST_F(PlayerOptionsTest, AWriteThatIsNotKeptSaysSoAndStillHoldsForTheRun) {
    FullStore full;
    // No load follows, so the write is compared with the defaults left by the setup.
    Save::SaveSystem::SetStore(&full);
    const PlayerSettings next = With(&PlayerSettings::reduceMotion, true);
    EXPECT_FALSE(PlayerOptions::Write(next));
    EXPECT_EQ(PlayerOptions::Current(), next);
    EXPECT_EQ(heard.size(), 1u);

    // Also detaches the local store before it goes out of scope.
    Save::SaveSystem::SetStore(nullptr);
    EXPECT_FALSE(PlayerOptions::Write(PlayerSettings{}));
    EXPECT_EQ(PlayerOptions::Current(), PlayerSettings{});
    EXPECT_FALSE(PlayerOptions::Write(With(&PlayerSettings::sound, false)));
    // Three changes are heard: motion reduced, back to the defaults, then sound off. A failed
    // write is announced like a kept one.
    EXPECT_EQ(heard.size(), 3u);
    // Two writes were made without a store, yet one line is logged.
    ASSERT_EQ(log.lines().size(), 1u) << "the missing store is said once a run";
    EXPECT_NE(log.lines()[0].text.find("this run only"), std::string::npos) << log.lines()[0].text;
}

}  // namespace
