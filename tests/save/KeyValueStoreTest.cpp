// What every key-value store must do, checked on the memory, SQLite and Web Storage stores alike.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeTextItems.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "TempFolder.h"

namespace {

using Platform::KeyValueStore;
using Platform::StoredEntry;
using Platform::StoredValue;

struct StoreKind {
    const char* name;
    // Receives the path of the test's temporary folder. The SQLite store puts its file there; the
    // other two ignore it.
    std::function<std::unique_ptr<KeyValueStore>(const std::string& folder)> make;
};

void PrintTo(const StoreKind& value, std::ostream* out) { *out << value.name; }

// Runs each test below once per row of the Stores list, with a new store each time, so no test
// sees another's values.
class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Declared before the store because members are built in order and destroyed in reverse: the
    // path must exist when the store is made, and the store must be gone before its folder is.
    SaveTest::TempFolder folder;
    std::unique_ptr<KeyValueStore> store = GetParam().make(folder.str());
};

TEST_P(KeyValueStoreContract, AbsentKeysReadAsTheirDefaults) {
    EXPECT_FALSE(store->has("BestScore"));
    EXPECT_EQ(store->getInt("BestScore", 7), 7);
    // Asked with both defaults, so a store that answers with a fixed value fails one of the two.
    EXPECT_EQ(store->getBool("MusicVol", true), true);
    EXPECT_EQ(store->getBool("MusicVol", false), false);
    EXPECT_EQ(store->getString("Data1", "none"), "none");
    // The reads above must not have created entries for the keys they missed.
    EXPECT_TRUE(store->entries().empty());
}

TEST_P(KeyValueStoreContract, EachTypeRoundTripsAndAWriteReplacesTheLastOne) {
    EXPECT_TRUE(store->setInt("n", -2147483647 - 1));
    EXPECT_TRUE(store->setBool("b", false));
    EXPECT_TRUE(store->setString("s", "first"));
    EXPECT_EQ(store->getInt("n", 0), -2147483647 - 1);
    EXPECT_EQ(store->getBool("b", true), false);
    EXPECT_EQ(store->getString("s", ""), "first");

    store->setInt("n", 2147483647);
    store->setString("s", "");
    EXPECT_EQ(store->getInt("n", 0), 2147483647);
    // An empty string is a stored value, not an absent one, so the default is not used for it.
    EXPECT_TRUE(store->has("s"));
    EXPECT_EQ(store->getString("s", "default"), "");
}

TEST_P(KeyValueStoreContract, AValueOfAnotherTypeReadsAsTheDefault) {
    store->setString("Scene", "1");
    EXPECT_TRUE(store->has("Scene"));
    // The text "1" is not converted to a number; the default 2 shows which of the two came back.
    EXPECT_EQ(store->getInt("Scene", 2), 2);
    EXPECT_EQ(store->getBool("Scene", true), true);

    // A later write of another type replaces the value outright.
    store->setInt("Scene", 1);
    EXPECT_EQ(store->getInt("Scene", 2), 1);
    EXPECT_EQ(store->getString("Scene", "x"), "x");
    // The type is not part of the key: writing text and then an int leaves one entry.
    EXPECT_EQ(store->entries().size(), 1u);
}

TEST_P(KeyValueStoreContract, KeysAreTakenAsTheyStandWhateverTheyHold) {
    // Empty, quoted, SQL-like, UTF-8 and NUL-holding keys, then two near twins of "Data1". The
    // explicit length 10 keeps the text behind the NUL. FakeTextItems accepts only bytes 0x20 to
    // 0x7E, so the UTF-8 and NUL keys can reach it only in an escaped form.
    const std::string keys[] = {
        "",
        "it's \"quoted\"",
        "'); DROP TABLE kv; --",
        "Spiel\xC3\xA4nde \xE2\x9A\x80\xF0\x9F\x8E\xB2",
        std::string("nul\0inside", 10),
        "Data1 ",
        "data1",
    };
    // The keys get 1 to 7 in turn, so if two of them were treated as one, the earlier would read
    // back the later one's number.
    int value = 0;
    for (const std::string& key : keys) store->setInt(key, ++value);
    store->setString("Data1", "the record");

    value = 0;
    for (const std::string& key : keys) EXPECT_EQ(store->getInt(key, -1), ++value) << "key " << key;
    EXPECT_EQ(store->getString("Data1", ""), "the record");
    EXPECT_EQ(store->entries().size(), std::size(keys) + 1);
}

TEST_P(KeyValueStoreContract, EntriesListEveryKeyWithItsValueInKeyOrder) {
    store->setString("Data1", "{}");
    store->setInt("BestScore", 40);
    store->setBool("Notify", false);
    // Written out of key order and with BestScore twice: the list must be sorted, and must hold 41
    // once rather than 40 and 41.
    store->setInt("BestScore", 41);

    const std::vector<StoredEntry> entries = store->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "BestScore");
    EXPECT_EQ(entries[0].value, StoredValue(41));
    EXPECT_EQ(entries[1].key, "Data1");
    EXPECT_EQ(entries[1].value, StoredValue(std::string("{}")));
    EXPECT_EQ(entries[2].key, "Notify");
    EXPECT_EQ(entries[2].value, StoredValue(false));
    EXPECT_EQ(Platform::storedValueText(entries[0].value), "41");
    EXPECT_EQ(Platform::storedValueText(entries[2].value), "false");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    ::testing::Values(
        StoreKind{"Memory", [](const std::string&) { return std::make_unique<Platform::MemoryKeyValueStore>(); }},
        StoreKind{"Sqlite",
                  [](const std::string& folder) { return std::make_unique<Platform::SqliteKeyValueStore>(folder); }},
        StoreKind{"WebStorage", [](const std::string&) { return std::make_unique<SaveTest::OwnedWebStore>(); }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
