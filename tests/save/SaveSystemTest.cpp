// The save facade: its keys, types and defaults, the record through a real store, and no store at all.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>

#include "DataRecord.h"
#include "Engine/Log.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "Save/SaveSystem.h"
#include "Save/UnusableValues.h"
#include "TempFolder.h"

namespace {

using Save::Data;
using Save::SaveSystem;
using SaveTest::expectSameData;

// SaveSystem is static and keeps a pointer to its store, so the fixture lends it a fresh memory
// store for each test and takes it back afterwards. Without the reset in TearDown the facade would
// go on pointing at a destroyed fixture.
class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override { SaveSystem::SetStore(&store); }
    void TearDown() override { SaveSystem::SetStore(nullptr); }

    Platform::MemoryKeyValueStore store;
    Engine::LogCapture log;
};

// One row per stored setting: its key, how the facade writes and reads it, its default and
// a value other than the default.
struct Setting {
    const char* key;
    // Both functions work in ints so that one table can hold int and bool settings; the bool rows
    // turn a nonzero value into true, and true back into 1.
    std::function<void(int)> save;
    std::function<int()> load;
    int defaultValue;
    int otherValue;
};

// A new setting belongs in this table: the tests for defaults, for own keys and for a missing
// store all walk it, and the entry count below is taken from its size.
const Setting settings[] = {
    {"BestScore", [](int v) { SaveSystem::SaveBestScore(v); }, [] { return SaveSystem::LoadBestScore(); }, 0, 98765},
    {"MusicVol", [](int v) { SaveSystem::SaveMusicVolume(v != 0); }, [] { return int(SaveSystem::LoadMusicVolume()); },
     1, 0},
    {"SoundVol", [](int v) { SaveSystem::SaveSoundVolume(v != 0); }, [] { return int(SaveSystem::LoadSoundVolume()); },
     1, 0},
    {"Notify", [](int v) { SaveSystem::SaveNotifyState(v != 0); }, [] { return int(SaveSystem::LoadNotifyState()); }, 1,
     0},
    {"Scene", [](int v) { SaveSystem::SaveActiveScene(v); }, [] { return SaveSystem::LoadLastScene(); }, 2, 1},
    {"FirstMode", [](int v) { SaveSystem::SaveFirstMode(v != 0); }, [] { return int(SaveSystem::IsFirstMode()); }, 1,
     0},
};

TEST_F(SaveSystemTest, AFreshStoreGivesEveryDefault) {
    for (const Setting& setting : settings) EXPECT_EQ(setting.load(), setting.defaultValue) << setting.key;
    expectSameData(SaveSystem::LoadData(), Data{});
    EXPECT_EQ(SaveSystem::LoadData().diceMatrix, nullptr);
    // A key that is merely absent is normal for a first run, so nothing is logged for it.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveSystemTest, EachSettingIsKeptUnderItsOwnKeyWithItsType) {
    for (const Setting& setting : settings) {
        // The other value goes first, because saving the default into a fresh store could not be
        // told from saving nothing. The default is written afterwards, which leaves known values
        // for the checks behind the loop.
        setting.save(setting.otherValue);
        EXPECT_EQ(setting.load(), setting.otherValue) << setting.key;
        EXPECT_TRUE(store.has(setting.key)) << setting.key;
        setting.save(setting.defaultValue);
        EXPECT_EQ(setting.load(), setting.defaultValue) << setting.key;
    }
    // The settings do not share a key, and the best score and scene are ints, the rest bools.
    EXPECT_EQ(store.entries().size(), std::size(settings));
    // A value of another type reads as the default passed in, so getting 0 instead of -1 proves
    // that an int is stored. The two checks below work the same way.
    EXPECT_EQ(store.getInt("BestScore", -1), 0);
    EXPECT_EQ(store.getInt("Scene", -1), 2);
    EXPECT_EQ(store.getBool("FirstMode", false), true);
}

TEST_F(SaveSystemTest, ASecondSaveOfTheGameReplacesTheFirst) {
    SaveSystem::SaveData(SaveTest::sampleData());
    // Leaves the lists, changeCount and adsCount at their defaults, where the sample has other
    // values, so anything left over from the first save would show.
    Data second;
    second.gameState = Game::State::PAUSE;
    second.diceMatrix = SaveTest::gridOf({{1, 1}, {2, 0}});
    second.scroolBarAmount = 360;
    second.score = 9;
    SaveSystem::SaveData(second);

    expectSameData(SaveSystem::LoadData(), second);
    // The whole record lives under one key; it is not spread over a key per field.
    EXPECT_EQ(store.entries().size(), 1u);
}

TEST_F(SaveSystemTest, ARecordWithEmptyListsLoadsWithEmptyLists) {
    Data data = SaveTest::sampleData();
    data.currentDiceList.clear();
    data.nextDiceList.clear();
    SaveSystem::SaveData(data);
    const Data loaded = SaveSystem::LoadData();
    EXPECT_TRUE(loaded.currentDiceList.empty());
    EXPECT_TRUE(loaded.nextDiceList.empty());
    expectSameData(loaded, data);
}

TEST_F(SaveSystemTest, AnUndecodableRecordLoadsAsTheAllZeroRecordAndTheRestIsKept) {
    // Saved before the record is damaged, to show at the end that a bad record does not take the
    // other keys with it.
    SaveSystem::SaveBestScore(500);
    SaveSystem::SaveMusicVolume(false);
    for (const char* text : {"not json at all", R"({"diceMatrix": [[1, 2], [3]]})"}) {
        // Emptied on each pass so that the count below belongs to this text alone. The first text
        // is not JSON at all; the second parses but has rows of different lengths.
        log.clear();
        store.setString("Data1", text);
        expectSameData(SaveSystem::LoadData(), Data{});
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].text.find("Data1"), std::string::npos) << log.lines()[0].text;
    }
    // A record stored as another type is just as unreadable.
    log.clear();
    // To a typed read a wrong type looks like an absent key, yet here a line must be logged while
    // a fresh store logs none. The facade therefore has to tell the two apart.
    store.setInt("Data1", 3);
    expectSameData(SaveSystem::LoadData(), Data{});
    EXPECT_EQ(log.lines().size(), 1u);

    EXPECT_EQ(SaveSystem::LoadBestScore(), 500);
    EXPECT_FALSE(SaveSystem::LoadMusicVolume());
}

// Each record set aside pushes the older ones down a place; the fourth oldest is dropped.
TEST_F(SaveSystemTest, RecordsSetAsideKeepTheLastThreeEachWithItsDate) {
    long long now = 1830000000;  // 2027-12-28 13:20 UTC
    Save::UnusableValues::SetClock([&now] { return now; });
    for (int round = 1; round <= 4; ++round, now += 86400) {
        store.setString("Data1", "bad " + std::to_string(round));
        EXPECT_TRUE(SaveSystem::SetAsideData()) << round;
    }
    Save::UnusableValues::SetClock(nullptr);
    const struct {
        const char* key;
        const char* value;
    } expected[] = {
        {"Data1.unusable", "bad 4"},   {"Data1.unusable.date", "2027-12-31 13:20 UTC"},
        {"Data1.unusable.2", "bad 3"}, {"Data1.unusable.2.date", "2027-12-30 13:20 UTC"},
        {"Data1.unusable.3", "bad 2"}, {"Data1.unusable.3.date", "2027-12-29 13:20 UTC"},
    };
    for (const auto& e : expected) EXPECT_EQ(store.getString(e.key, "(absent)"), e.value) << e.key;
    EXPECT_FALSE(store.has("Data1.unusable.4"));

    // Without a clock the date says so rather than inventing one.
    store.setString("Data1", "bad 5");
    SaveSystem::SetAsideData();
    EXPECT_EQ(store.getString("Data1.unusable.date", ""), "unknown");
    EXPECT_EQ(store.getString("Data1.unusable.3", ""), "bad 3");
}

// A best score stored as text (or a switch as a number) would read as its default and be written
// over unseen at the next save: the store's opening keeps it aside once, with one line each.
TEST_F(SaveSystemTest, SettingsOfTheWrongTypeAreKeptAsideOnceWhenTheStoreIsSet) {
    store.setString("BestScore", "108");
    store.setInt("MusicVol", 7);
    store.setString("notes", "someone else's");
    SaveSystem::SetStore(&store);
    EXPECT_EQ(store.getString("BestScore.unusable", ""), "108");
    EXPECT_EQ(store.getString("MusicVol.unusable", ""), "7");
    EXPECT_FALSE(store.has("notes.unusable"));
    EXPECT_EQ(store.getInt("BestScore", -1), 0);
    EXPECT_TRUE(store.getBool("MusicVol", false));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text,
              "The saved value under \"BestScore\" is not a whole number (it holds \"108\"); it is kept under "
              "\"BestScore.unusable\" and the game goes on without it.");

    SaveSystem::SetStore(&store);
    EXPECT_EQ(log.lines().size(), 2u) << "kept aside once, not at every start";
    EXPECT_FALSE(store.has("BestScore.unusable.2"));
}

TEST_F(SaveSystemTest, ANegativeBestScoreReadsAsZeroWithOneLine) {
    store.setInt("BestScore", -40);
    // Three reads but one line: the warning must not be repeated on each read.
    for (int read = 0; read < 3; ++read) EXPECT_EQ(SaveSystem::LoadBestScore(), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "The stored best score -40 is negative; it counts as 0 until a game beats it.");
}

TEST(SaveSystemWithoutStore, ReadsGiveDefaultsAndWritesAreDroppedWithOneLine) {
    // Comes before the log capture, so the single line counted at the end stems from the calls
    // below.
    SaveSystem::SetStore(nullptr);
    Engine::LogCapture log;
    SaveSystem::SaveData(SaveTest::sampleData());
    SaveSystem::SaveActiveScene(1);
    SaveSystem::SaveBestScore(10);
    for (const Setting& setting : settings) EXPECT_EQ(setting.load(), setting.defaultValue) << setting.key;
    expectSameData(SaveSystem::LoadData(), Data{});
    // Three dropped writes and all the reads share one line.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SaveSystemOnDisk, ASavedGameComesBackWholeInTheNextRun) {
    SaveTest::TempFolder folder;
    const Data data = SaveTest::sampleData();
    {
        // The inner block ends this store's life, which closes its file. The second store then has
        // to get the values from disk.
        Platform::SqliteKeyValueStore store(folder.str());
        SaveSystem::SetStore(&store);
        // The game's own order of writes when it saves.
        SaveSystem::SaveData(data);
        SaveSystem::SaveActiveScene(1);
        SaveSystem::SaveBestScore(123456);
        SaveSystem::SaveFirstMode(false);
        // The facade must let go of the store before the block destroys it.
        SaveSystem::SetStore(nullptr);
    }
    Platform::SqliteKeyValueStore store(folder.str());
    SaveSystem::SetStore(&store);
    expectSameData(SaveSystem::LoadData(), data);
    EXPECT_EQ(SaveSystem::LoadLastScene(), 1);
    EXPECT_EQ(SaveSystem::LoadBestScore(), 123456);
    EXPECT_FALSE(SaveSystem::IsFirstMode());
    // This setting was not saved in the first run, so it still gives its default.
    EXPECT_TRUE(SaveSystem::LoadSoundVolume());
    // The store is local to the test, so the facade has to drop it before the function returns.
    SaveSystem::SetStore(nullptr);
}

// A row that the store cannot read at all (a record written as a blob by another program) is not
// loaded, so the game would write its next record over it: it is kept aside as text first.
TEST(SaveSystemOnDisk, ARecordStoredAsABlobIsKeptAsideBeforeItIsReplaced) {
    SaveTest::TempFolder folder;
    { Platform::SqliteKeyValueStore(folder.str()).setString("Data1", "{}"); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / "pipfold.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = x'7b00ff' WHERE key = 'Data1'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Engine::LogCapture log;
    Platform::SqliteKeyValueStore store(folder.str());
    SaveSystem::SetStore(&store);
    EXPECT_EQ(store.getString("Data1.unusable", ""), "x'7b00ff'");
    expectSameData(SaveSystem::LoadData(), Data{});
    SaveSystem::SetStore(nullptr);
    EXPECT_EQ(Platform::SqliteKeyValueStore(folder.str()).getString("Data1.unusable", ""), "x'7b00ff'");
}

}  // namespace
