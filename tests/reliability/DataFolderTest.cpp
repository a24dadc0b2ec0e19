// The desktop's data folder from the environment, and the one-time move of a save from its old place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../save/TempFolder.h"
#include "Frontends/Sdl/DataFolder.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using Frontends::Sdl::DataFolderPlaces;
using Frontends::Sdl::FindDataFolder;
using Frontends::Sdl::MoveOldSave;

// One row of the table: the two environment values to pass in and the places expected back. `name`
// only labels a failure.
struct EnvironmentCase {
    const char* name;
    const char* xdgDataHome;  // null: unset
    const char* home;
    // Empty when neither variable gives a usable base, as in the "nothing known" row.
    std::string folder;
    // Compared as a vector, so order counts: the place under `xdgDataHome` comes before the one
    // under `home`.
    std::vector<std::string> oldFolders;
};

TEST(DataFolder, ComesFromTheEnvironmentAsTheXdgRulesSay) {
    const EnvironmentCase cases[] = {
        {"unset", nullptr, "/home/ann", "/home/ann/.local/share/pipfold", {"/home/ann/.local/share/Pipfold/Pipfold"}},
        // Empty counts as unset; the old place is where SDL put it then, at the root.
        {"empty",
         "",
         "/home/ann",
         "/home/ann/.local/share/pipfold",
         {"/Pipfold/Pipfold", "/home/ann/.local/share/Pipfold/Pipfold"}},
        {"set",
         "/data/ann",
         "/home/ann",
         "/data/ann/pipfold",
         {"/data/ann/Pipfold/Pipfold", "/home/ann/.local/share/Pipfold/Pipfold"}},
        {"relative, so ignored",
         "data",
         "/home/ann",
         "/home/ann/.local/share/pipfold",
         {"/home/ann/.local/share/Pipfold/Pipfold"}},
        {"set, no home", "/data/ann", nullptr, "/data/ann/pipfold", {"/data/ann/Pipfold/Pipfold"}},
        {"nothing known", "", nullptr, "", {"/Pipfold/Pipfold"}},
    };
    for (const EnvironmentCase& c : cases) {
        // The values go in as arguments, so the cases run without changing the process's own
        // environment.
        const DataFolderPlaces places = FindDataFolder(c.xdgDataHome, c.home);
        EXPECT_EQ(places.folder, c.folder) << c.name;
        EXPECT_EQ(places.oldFolders, c.oldFolders) << c.name;
    }
}

// Each test gets a fresh fixture, so a move made in one test can't affect the next.
class OldSave : public ::testing::Test {
protected:
    // A store in the old place with its journal and a file set aside earlier.
    void SetUp() override {
        {
            // The inner block closes this store before a test moves its files. If the assertion
            // fails, SetUp returns early and the test body is skipped.
            Platform::SqliteKeyValueStore store(old.string());
            ASSERT_TRUE(store.isPersistent());
            store.setInt("BestScore", 812);
            store.setString("Data1", "{\"score\":5}");
        }
        SaveTest::writeFile(old / "pipfold.sqlite.corrupt-20260101-000000", "an older damaged file");
    }

    // Must stay declared first: `old` and `places` are built from its path, and members initialize
    // in declaration order.
    SaveTest::TempFolder home;
    fs::path old = home.path() / ".local/share/Pipfold/Pipfold";
    DataFolderPlaces places{(home.path() / ".local/share/pipfold").string(), {old.string()}};
};

TEST_F(OldSave, MovesOverOnceWithEverythingBesideIt) {
    std::string use;
    std::string said;
    MoveOldSave(places, use, said);
    EXPECT_EQ(use, places.folder);
    EXPECT_NE(said.find("moved from " + old.string()), std::string::npos) << said;
    // Opened only after the move, since a store already in the new folder stops the move. It stays
    // open during the second call below.
    Platform::SqliteKeyValueStore moved(places.folder);
    EXPECT_EQ(moved.getInt("BestScore", 0), 812);
    EXPECT_EQ(moved.getString("Data1", ""), "{\"score\":5}");
    EXPECT_EQ(SaveTest::readFile(fs::path(places.folder) / "pipfold.sqlite.corrupt-20260101-000000"),
              "an older damaged file");
    // Checks the outer of the two nested Pipfold folders, so both levels must be gone.
    EXPECT_FALSE(fs::exists(old.parent_path())) << "the emptied old folders stay behind";

    // The next start finds the store in its place and moves nothing.
    MoveOldSave(places, use, said);
    EXPECT_EQ(use, places.folder);
    // `said` still held the first call's message, so this also shows that a call with nothing to
    // move clears it.
    EXPECT_EQ(said, "");
}

TEST_F(OldSave, StaysWhereItIsWhenTheNewPlaceHoldsAStoreAlready) {
    {
        Platform::SqliteKeyValueStore newer(places.folder);
        // Differs from the old store's 812, so the checks below can tell a kept store from an
        // overwritten or merged one.
        newer.setInt("BestScore", 3);
    }
    std::string use;
    std::string said;
    MoveOldSave(places, use, said);
    EXPECT_EQ(use, places.folder);
    EXPECT_EQ(said, "");
    EXPECT_EQ(Platform::SqliteKeyValueStore(old.string()).getInt("BestScore", 0), 812);
    EXPECT_EQ(Platform::SqliteKeyValueStore(places.folder).getInt("BestScore", 0), 3);
}

TEST_F(OldSave, ThatCannotMoveIsUsedWhereItIsAndNothingIsLost) {
    // A file where the new folder should be: nothing can move there.
    fs::create_directories(fs::path(places.folder).parent_path());
    // A plain file blocks the folder even when the tests run as root, where permissions would not.
    SaveTest::writeFile(places.folder, "in the way");
    std::string use;
    std::string said;
    MoveOldSave(places, use, said);
    // The fallback is the old folder itself, so the game keeps its save at 812 instead of starting
    // empty.
    EXPECT_EQ(use, old.string());
    EXPECT_NE(said.find("cannot be moved"), std::string::npos) << said;
    EXPECT_EQ(Platform::SqliteKeyValueStore(old.string()).getInt("BestScore", 0), 812);
    EXPECT_EQ(SaveTest::readFile(old / "pipfold.sqlite.corrupt-20260101-000000"), "an older damaged file");
}

}  // namespace
