// The browser's store: what it leaves in Web Storage, what it reads back, and how it plays on when storage fails.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Log.h"
#include "FakeTextItems.h"
#include "Platform/WebStorageKeyValueStore.h"

namespace {

using Platform::StoredValue;
using Platform::WebStorageKeyValueStore;
using SaveTest::FakeTextItems;

// The comparison adds 1 for a WARNING line and 0 for any other level, so a test can tell one
// warning from one per failure.
int warnings(const Engine::LogCapture& log) {
    int count = 0;
    for (const auto& line : log.lines()) count += line.level == Engine::LogLevel::WARNING;
    return count;
}

TEST(WebStorageKeyValueStore, EveryValueReadsBackByteForByteInANewRun) {
    FakeTextItems storage;
    static constexpr char kKey[] = "Spiel\xC3\xA4nde %41\0\x7F";
    static constexpr char kText[] = "{\"a\":\"\xE2\x9A\x80\"}\n%\0end";
    // The length is passed because both texts hold a zero byte, where construction from a bare
    // pointer would stop; the 1 taken off is the closing zero of the literal.
    const std::string oddKey(kKey, sizeof kKey - 1);
    const std::string oddText(kText, sizeof kText - 1);
    {
        WebStorageKeyValueStore store(storage);
        // The lowest int is written as a subtraction because 2147483648 does not fit an int before
        // the minus sign applies.
        EXPECT_TRUE(store.setInt("BestScore", -2147483647 - 1));
        EXPECT_TRUE(store.setBool("MusicVol", false));
        EXPECT_TRUE(store.setString(oddKey, oddText));
    }
    // The browser holds plain text items under the store's prefix.
    EXPECT_EQ(storage.items.at("pipfold:BestScore"), "i:-2147483648");
    EXPECT_EQ(storage.items.at("pipfold:MusicVol"), "b:false");
    // Spaces, quotes and braces stay as they are, while the percent sign itself is escaped. The
    // key's literal "%41" is therefore stored as "%2541" and comes back as "%41", not as "A".
    EXPECT_EQ(storage.items.at("pipfold:Spiel%C3%A4nde %2541%00%7F"), "s:{\"a\":\"%E2%9A%80\"}%0A%25%00end");

    // The first store went out of scope with the block above, so what this one returns can come
    // only from the text items.
    WebStorageKeyValueStore again(storage);
    EXPECT_TRUE(again.isPersistent());
    EXPECT_EQ(again.getInt("BestScore", 0), -2147483647 - 1);
    EXPECT_EQ(again.getBool("MusicVol", true), false);
    EXPECT_EQ(again.getString(oddKey, ""), oddText);
    EXPECT_EQ(again.entries().size(), 3u);
}

TEST(WebStorageKeyValueStore, ItemsThatDoNotDecodeReadAsAbsentWithOneLogLine) {
    FakeTextItems storage;
    storage.items = {
        {"pipfold:Good", "i:7"},
        {"pipfold:NoTag", "7"},
        {"pipfold:Overflow", "i:2147483648"},
        {"pipfold:Trailing", "i:7x"},
        {"pipfold:EmptyInt", "i:"},
        {"pipfold:Flag", "b:yes"},
        {"pipfold:BadEscape", "s:100%"},
        {"pipfold:LowerHex", "s:%e2"},
        {"pipfold:Bad%G1Key", "s:x"},
        {"another-page:Data1", "not ours"},
    };
    Engine::LogCapture log;
    WebStorageKeyValueStore store(storage);

    EXPECT_EQ(store.getInt("Good", 0), 7);
    EXPECT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(warnings(log), 1);
    EXPECT_TRUE(log.contains("\"NoTag\"", Engine::LogLevel::WARNING));
    EXPECT_TRUE(log.contains("\"Bad%G1Key\"", Engine::LogLevel::WARNING));
    EXPECT_FALSE(log.contains("another-page"));
    // Each one whose key reads is handed on as it stands, for the game to keep aside.
    std::vector<std::string> unreadable;
    for (const Platform::StoredEntry& entry : store.unreadableEntries())
        unreadable.push_back(entry.key + "=" + Platform::storedValueText(entry.value));
    EXPECT_EQ(unreadable, (std::vector<std::string>{"BadEscape=s:100%", "EmptyInt=i:", "Flag=b:yes", "LowerHex=s:%e2",
                                                    "NoTag=7", "Overflow=i:2147483648", "Trailing=i:7x"}));

    // Saving the key again mends it; the other page's item is never touched.
    store.setInt("NoTag", 3);
    EXPECT_EQ(storage.items.at("pipfold:NoTag"), "i:3");
    EXPECT_EQ(storage.items.at("another-page:Data1"), "not ours");
}

TEST(WebStorageKeyValueStore, RefusedStorageKeepsTheRunInMemoryWithOneLogLine) {
    FakeTextItems storage;
    storage.refused = true;
    Engine::LogCapture log;
    WebStorageKeyValueStore store(storage);

    EXPECT_FALSE(store.isPersistent());
    // The false result says only that the value will not outlive the run; the reads below still
    // find it.
    EXPECT_FALSE(store.setString("Data1", "{}"));
    EXPECT_FALSE(store.setInt("BestScore", 12));
    EXPECT_EQ(store.getString("Data1", ""), "{}");
    EXPECT_EQ(store.getInt("BestScore", 0), 12);
    EXPECT_EQ(storage.writes, 0);  // nothing is tried against storage that refused to open
    EXPECT_EQ(warnings(log), 1);
    EXPECT_TRUE(log.contains("nothing is kept", Engine::LogLevel::WARNING));
}

TEST(WebStorageKeyValueStore, AFullQuotaKeepsTheValueForTheRunAndLogsOnce) {
    FakeTextItems storage;
    // "pipfold:BestScore" with "i:5" comes to 20 characters and fits. "s:" with 64 characters is
    // 66 for the value alone and does not.
    storage.quota = 40;
    Engine::LogCapture log;
    WebStorageKeyValueStore store(storage);

    EXPECT_TRUE(store.setInt("BestScore", 5));
    EXPECT_FALSE(store.setString("Data1", std::string(64, 'x')));
    // A different length and letter here show that the newest refused value is the one held in
    // memory, and that a second refusal adds no warning.
    EXPECT_FALSE(store.setString("Data1", std::string(65, 'y')));
    EXPECT_EQ(store.getString("Data1", ""), std::string(65, 'y'));
    EXPECT_EQ(warnings(log), 1);
    EXPECT_TRUE(log.contains("QuotaExceededError", Engine::LogLevel::WARNING));

    // Writes that fit still reach the storage, and the last one kept is what a new run reads.
    EXPECT_TRUE(store.setInt("BestScore", 6));
    WebStorageKeyValueStore again(storage);
    EXPECT_EQ(again.getInt("BestScore", 0), 6);
    // The refused text lived only in the first store's memory, so a store opened on the same items
    // does not have it.
    EXPECT_FALSE(again.has("Data1"));
}

}  // namespace
