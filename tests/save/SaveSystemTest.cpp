// The save facade: its keys, types and defaults, the record through a real store, and no store at all.
#include <gtest/gtest.h>

#include <functional>

#include "DataRecord.h"
#include "Engine/Log.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "Save/SaveSystem.h"
#include "TempFolder.h"

namespace {

using Save::Data;
using Save::SaveSystem;
using SaveTest::expectSameData;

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
    std::function<void(int)> save;
    std::function<int()> load;
    int defaultValue;
    int otherValue;
};

const Setting settings[] = {
    {"BestScore", [](int v) { SaveSystem::SaveBestScore(v); }, [] { return SaveSystem::LoadBestScore(); }, 0, 98765},
    {"Scene", [](int v) { SaveSystem::SaveActiveScene(v); }, [] { return SaveSystem::LoadLastScene(); }, 2, 1},
    {"FirstMode", [](int v) { SaveSystem::SaveFirstMode(v != 0); }, [] { return int(SaveSystem::IsFirstMode()); }, 1,
     0},
};

TEST_F(SaveSystemTest, AFreshStoreGivesEveryDefault) {
    for (const Setting& setting : settings) EXPECT_EQ(setting.load(), setting.defaultValue) << setting.key;
    expectSameData(SaveSystem::LoadData(), Data{});
    EXPECT_EQ(SaveSystem::LoadData().diceMatrix, nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveSystemTest, EachSettingIsKeptUnderItsOwnKeyWithItsType) {
    for (const Setting& setting : settings) {
        setting.save(setting.otherValue);
        EXPECT_EQ(setting.load(), setting.otherValue) << setting.key;
        EXPECT_TRUE(store.has(setting.key)) << setting.key;
        setting.save(setting.defaultValue);
        EXPECT_EQ(setting.load(), setting.defaultValue) << setting.key;
    }
    // The settings do not share a key, and the best score and scene are ints, the rest bools.
    EXPECT_EQ(store.entries().size(), std::size(settings));
    EXPECT_EQ(store.getInt("BestScore", -1), 0);
    EXPECT_EQ(store.getInt("Scene", -1), 2);
    EXPECT_EQ(store.getBool("FirstMode", false), true);
}

TEST_F(SaveSystemTest, ASecondSaveOfTheGameReplacesTheFirst) {
    SaveSystem::SaveData(SaveTest::sampleData());
    Data second;
    second.gameState = Game::State::PAUSE;
    second.diceMatrix = SaveTest::gridOf({{1, 1}, {2, 0}});
    second.scroolBarAmount = 360;
    second.score = 9;
    SaveSystem::SaveData(second);

    expectSameData(SaveSystem::LoadData(), second);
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
    SaveSystem::SaveBestScore(500);
    SaveSystem::SaveFirstMode(false);
    for (const char* text : {"not json at all", R"({"diceMatrix": [[1, 2], [3]]})"}) {
        log.clear();
        store.setString("Data1", text);
        expectSameData(SaveSystem::LoadData(), Data{});
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].text.find("Data1"), std::string::npos) << log.lines()[0].text;
    }
    // A record stored as another type is just as unreadable.
    log.clear();
    store.setInt("Data1", 3);
    expectSameData(SaveSystem::LoadData(), Data{});
    EXPECT_EQ(log.lines().size(), 1u);

    EXPECT_EQ(SaveSystem::LoadBestScore(), 500);
    EXPECT_FALSE(SaveSystem::IsFirstMode());
}

TEST_F(SaveSystemTest, ANegativeBestScoreReadsAsZeroWithOneLine) {
    store.setInt("BestScore", -40);
    for (int read = 0; read < 3; ++read) EXPECT_EQ(SaveSystem::LoadBestScore(), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "The stored best score -40 is negative; it counts as 0 until a game beats it.");
}

TEST(SaveSystemWithoutStore, ReadsGiveDefaultsAndWritesAreDroppedWithOneLine) {
    SaveSystem::SetStore(nullptr);
    Engine::LogCapture log;
    SaveSystem::SaveData(SaveTest::sampleData());
    SaveSystem::SaveActiveScene(1);
    SaveSystem::SaveBestScore(10);
    for (const Setting& setting : settings) EXPECT_EQ(setting.load(), setting.defaultValue) << setting.key;
    expectSameData(SaveSystem::LoadData(), Data{});
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SaveSystemOnDisk, ASavedGameComesBackWholeInTheNextRun) {
    SaveTest::TempFolder folder;
    const Data data = SaveTest::sampleData();
    {
        Platform::SqliteKeyValueStore store(folder.str());
        SaveSystem::SetStore(&store);
        // The game's own order of writes when it saves.
        SaveSystem::SaveData(data);
        SaveSystem::SaveActiveScene(1);
        SaveSystem::SaveBestScore(123456);
        SaveSystem::SaveFirstMode(false);
        SaveSystem::SetStore(nullptr);
    }
    Platform::SqliteKeyValueStore store(folder.str());
    SaveSystem::SetStore(&store);
    expectSameData(SaveSystem::LoadData(), data);
    EXPECT_EQ(SaveSystem::LoadLastScene(), 1);
    EXPECT_EQ(SaveSystem::LoadBestScore(), 123456);
    EXPECT_FALSE(SaveSystem::IsFirstMode());
    SaveSystem::SetStore(nullptr);
}

}  // namespace
