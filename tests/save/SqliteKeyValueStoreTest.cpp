// The SQLite store on disk: lasting writes, and what it does with files it cannot use.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Engine/Log.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Platform::SqliteKeyValueStore;

// Runs SQL on the store's file from outside the store, as another program would.
void runSql(const fs::path& file, const char* sql) {
    // sqlite3_open creates a missing file, so the damage cases can build a database in an empty
    // folder before a store has been there.
    sqlite3* db = nullptr;
    // A failed assertion leaves this function but not the test that called it.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must go back through sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(error);
    // Closed before returning, so the store under test does not meet a second open connection.
    sqlite3_close(db);
}

// The files in `folder` whose names start with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    // The directory is listed in no fixed order, so callers should rely on the count or expect a
    // single file.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// Opens no store itself, since most tests here first prepare what the store will find on disk.
class SqliteStore : public ::testing::Test {
protected:
    SaveTest::TempFolder folder;
    // Built from the folder's path, so it must stay declared after the folder.
    fs::path file = folder.path() / SqliteKeyValueStore::FileName;
    Engine::LogCapture log;
};

TEST_F(SqliteStore, AWriteIsOnDiskWhenItReturnsAndEveryValueSurvivesReopening) {
    const std::string oddKey = "Spiel\xC3\xA4nde 'x' \"y\"";
    // The explicit length 3 keeps the NUL and the b; from the bare literal the string would end
    // after the a.
    const std::string nulKey("a\0b", 3);
    {
        SqliteKeyValueStore first(folder.str());
        ASSERT_TRUE(first.isPersistent());
        first.setInt("BestScore", 5);
        first.setInt("BestScore", 1234);
        first.setBool("MusicVol", false);
        first.setString("Data1", "{\"score\":3}");
        first.setInt(oddKey, 9);
        first.setInt(nulKey, 10);
        first.setString("", "empty key");

        // A second instance opened while the first is still alive reads the file, not a cache.
        SqliteKeyValueStore second(folder.str());
        EXPECT_EQ(second.getInt("BestScore", 0), 1234);
    }
    SqliteKeyValueStore reopened(folder.str());
    EXPECT_TRUE(reopened.isPersistent());
    EXPECT_EQ(reopened.getInt("BestScore", 0), 1234);
    EXPECT_EQ(reopened.getBool("MusicVol", true), false);
    EXPECT_EQ(reopened.getString("Data1", ""), "{\"score\":3}");
    EXPECT_EQ(reopened.getInt(oddKey, 0), 9);
    EXPECT_EQ(reopened.getInt(nulKey, 0), 10);
    EXPECT_EQ(reopened.getString("", ""), "empty key");
    // BestScore was written twice but counts once; with MusicVol, Data1, the two odd keys and the
    // empty key that makes 6.
    EXPECT_EQ(reopened.entries().size(), 6u);
    EXPECT_TRUE(log.lines().empty());
}

// While open the store writes through a log beside its file; closed, it is one file in rollback mode
// again (a file left in log mode could not even be read from a folder the game may not write).
TEST_F(SqliteStore, AClosedStoreIsOneFileAgain) {
    {
        SqliteKeyValueStore store(folder.str());
        store.setString("Data1", "{\"score\":3}");
        // Shows that the store really was in write-ahead mode, without which the checks after
        // closing would prove nothing.
        EXPECT_TRUE(fs::exists(folder.path() / (std::string(SqliteKeyValueStore::FileName) + "-wal")));
    }
    // The single expected path also rules out a leftover "-wal" or "-shm" file, as both would
    // match the prefix.
    EXPECT_EQ(filesStartingWith(folder.path(), SqliteKeyValueStore::FileName), std::vector<fs::path>{file});
    // Bytes 18 and 19 of an SQLite header are the write and read format versions: 1 stands for
    // rollback mode, 2 for write-ahead mode.
    const std::string header = SaveTest::readFile(file.string()).substr(0, 20);
    EXPECT_EQ(header[18], 1) << "the file is still in write-ahead mode";
    EXPECT_EQ(header[19], 1);
    SqliteKeyValueStore reopened(folder.str());
    EXPECT_EQ(reopened.getString("Data1", ""), "{\"score\":3}");
}

TEST_F(SqliteStore, TheFolderIsCreatedWhenMissing) {
    // Two levels are missing, so creating just the last folder would not be enough.
    const fs::path nested = folder.path() / "user" / "pipfold";
    {
        SqliteKeyValueStore store(nested.string());
        EXPECT_TRUE(store.isPersistent());
        store.setInt("Scene", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(nested / SqliteKeyValueStore::FileName));
    // The temporary store opens the file anew and is closed again at the end of the statement.
    EXPECT_EQ(SqliteKeyValueStore(nested.string()).getInt("Scene", 2), 1);
}

TEST_F(SqliteStore, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
    const std::string garbage = "this is not a database, just the player's bytes\n" + std::string(3000, '\x7f');
    SaveTest::writeFile(file, garbage);

    SqliteKeyValueStore store(folder.str());
    ASSERT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("BestScore", 0), 0);
    EXPECT_TRUE(store.setInt("BestScore", 77));

    const std::string moved = store.movedAsidePath();
    // An empty path means that nothing was moved.
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(fs::path(moved).parent_path(), folder.path());
    EXPECT_EQ(fs::path(moved).filename().string().rfind("pipfold.sqlite.corrupt-", 0), 0u) << moved;
    // The old file must be kept byte for byte, as it may be the player's only copy.
    EXPECT_EQ(SaveTest::readFile(moved), garbage);

    // One line in total, and it names the new path so that the file can be found.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(moved), std::string::npos) << log.lines()[0].text;
    // Reads through a second instance, which shows that the write reached the fresh file and not
    // just the first store's memory.
    EXPECT_EQ(SqliteKeyValueStore(folder.str()).getInt("BestScore", 0), 77);
}

TEST_F(SqliteStore, ADatabaseWithBrokenPagesIsMovedAside) {
    {
        SqliteKeyValueStore store(folder.str());
        // 200 values of 100 bytes come to 20,000 bytes, enough to fill more than the three pages
        // of 4096 needed below.
        for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
    }
    // Keep the header (a database still) but wreck the pages behind it.
    std::string bytes = SaveTest::readFile(file);
    // Guards the fill, which writes up to byte 12288.
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Overwrites bytes 4096 to 12287 and leaves the first 4096 alone. The header still looks
    // right, so the store has to look beyond it while opening to notice the damage.
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xff');
    SaveTest::writeFile(file, bytes);

    SqliteKeyValueStore store(folder.str());
    ASSERT_TRUE(store.isPersistent());
    ASSERT_FALSE(store.movedAsidePath().empty());
    EXPECT_EQ(SaveTest::readFile(store.movedAsidePath()), bytes);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SqliteStore, AnEarlierMovedAsideFileIsNeverOverwritten) {
    // Two damaged files in a row, within the same second: both must still exist afterwards.
    SaveTest::writeFile(file, std::string(2048, 'A'));
    // The temporary store is closed at the end of the statement, so its fresh file can be
    // overwritten on the next line. The path is kept in a string of its own because the store is
    // gone by then.
    std::string firstMoved = SqliteKeyValueStore(folder.str()).movedAsidePath();
    SaveTest::writeFile(file, std::string(2048, 'B'));
    std::string secondMoved = SqliteKeyValueStore(folder.str()).movedAsidePath();

    ASSERT_FALSE(firstMoved.empty());
    ASSERT_FALSE(secondMoved.empty());
    EXPECT_NE(firstMoved, secondMoved);
    EXPECT_EQ(SaveTest::readFile(firstMoved), std::string(2048, 'A'));
    EXPECT_EQ(SaveTest::readFile(secondMoved), std::string(2048, 'B'));
    // Exactly one file per damaged original, with no extra copies under that prefix.
    EXPECT_EQ(filesStartingWith(folder.path(), "pipfold.sqlite.corrupt-").size(), 2u);
}

TEST_F(SqliteStore, TheJournalOrLogOfADamagedFileMovesWithIt) {
    // Either belongs to the old file; beside the fresh one it would be lost or, worse, replayed.
    for (const char* companion : {"-journal", "-wal"}) {
        // On the second pass this replaces the good database left by the first, whose store was
        // closed when that pass ended.
        SaveTest::writeFile(file, std::string(4096, 'x'));
        SaveTest::writeFile(folder.path() / (std::string("pipfold.sqlite") + companion), "old pages");

        SqliteKeyValueStore store(folder.str());
        ASSERT_TRUE(store.isPersistent()) << companion;
        // The companion gets the moved file's name plus its own suffix, which is how SQLite pairs
        // the two.
        EXPECT_EQ(SaveTest::readFile(store.movedAsidePath() + companion), "old pages") << companion;
        // This check has to come before the write below: an open store has a "-wal" file of its
        // own once it has written.
        EXPECT_FALSE(fs::exists(folder.path() / (std::string("pipfold.sqlite") + companion))) << companion;
        EXPECT_TRUE(store.setBool("Notify", false));
        EXPECT_EQ(SqliteKeyValueStore(folder.str()).getBool("Notify", true), false);
    }
}

struct DamagedCase {
    const char* name;
    const char* sql;  // what another program did to the file
};

void PrintTo(const DamagedCase& value, std::ostream* out) { *out << value.name; }

// Uses WithParamInterface because SqliteStore already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class SqliteStoreDamage : public SqliteStore, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SqliteStoreDamage, AMalformedTableMovesTheFileAside) {
    runSql(file, GetParam().sql);
    // Taken before the store opens the file, so the comparison below shows that the moved file was
    // not altered on the way.
    const std::string before = SaveTest::readFile(file);

    SqliteKeyValueStore store(folder.str());
    ASSERT_TRUE(store.isPersistent());
    // These files are valid databases, so it is the shape of kv that must be checked on opening,
    // not just the file format.
    ASSERT_FALSE(store.movedAsidePath().empty());
    EXPECT_EQ(SaveTest::readFile(store.movedAsidePath()), before);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(store.setInt("Scene", 1));
    EXPECT_EQ(SqliteKeyValueStore(folder.str()).getInt("Scene", 2), 1);
}

// The view has the right three column names and is refused all the same, so comparing names alone
// would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Tables, SqliteStoreDamage,
    ::testing::Values(DamagedCase{"WrongColumns", "CREATE TABLE kv (name TEXT, number INTEGER)"},
                      DamagedCase{"KeyNotPrimary", "CREATE TABLE kv (key TEXT, type TEXT, value)"},
                      DamagedCase{"ExtraColumn", "CREATE TABLE kv (key TEXT PRIMARY KEY, type TEXT, value, extra)"},
                      DamagedCase{"AViewInItsPlace", "CREATE VIEW kv AS SELECT 1 AS key, 2 AS type, 3 AS value"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, APathThatCannotBeOpenedAtAllIsMovedAside) {
    // A folder bearing the database's name cannot be opened as a file. It must be moved whole,
    // with its contents, rather than deleted.
    fs::create_directory(file);
    SaveTest::writeFile(file / "inside", "kept");

    SqliteKeyValueStore store(folder.str());
    ASSERT_TRUE(store.isPersistent());
    ASSERT_FALSE(store.movedAsidePath().empty());
    EXPECT_EQ(SaveTest::readFile(fs::path(store.movedAsidePath()) / "inside"), "kept");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SqliteStore, AnUnreadableRowReadsAsItsDefaultAndTheOthersAreKept) {
    {
        SqliteKeyValueStore store(folder.str());
        store.setInt("BestScore", 300);
        store.setBool("Notify", false);
        store.setInt("Scene", 1);
    }
    // Four kinds of bad row: text marked as an int, a bool of 5, an int beyond 32 bits and an
    // unknown type. The store above is closed by now, so the edit meets no open connection.
    runSql(file,
           "UPDATE kv SET value = 'lots' WHERE key = 'BestScore';"
           "UPDATE kv SET value = 5 WHERE key = 'Notify';"
           "INSERT INTO kv VALUES ('Huge', 'int', 9000000000), ('Odd', 'float', 1.5)");

    SqliteKeyValueStore store(folder.str());
    // Bad rows in a well-formed table do not condemn the file; moving it aside would lose the good
    // Scene row as well.
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_EQ(store.getInt("BestScore", 0), 0);
    EXPECT_EQ(store.getBool("Notify", true), true);
    EXPECT_EQ(store.getInt("Huge", -1), -1);
    EXPECT_EQ(store.getInt("Scene", 2), 1);
    // The four bad rows share one line, which must name each key.
    ASSERT_EQ(log.lines().size(), 1u);
    for (const char* key : {"BestScore", "Notify", "Huge", "Odd"})
        EXPECT_NE(log.lines()[0].text.find(key), std::string::npos) << log.lines()[0].text;

    // Saving the key again mends it.
    store.setInt("BestScore", 301);
    EXPECT_EQ(SqliteKeyValueStore(folder.str()).getInt("BestScore", 0), 301);
}

TEST_F(SqliteStore, WithoutAUsableFolderTheValuesLiveInMemoryForTheRun) {
    // A regular file where the folder should be: neither the folder nor the database can be made.
    SaveTest::writeFile(folder.path() / "blocked", "a file, not a folder");
    // A path below a regular file fails whatever the user's rights are, whereas a folder without
    // write permission would not stop root.
    const std::string blocked = (folder.path() / "blocked" / "pipfold").string();

    SqliteKeyValueStore store(blocked);
    EXPECT_FALSE(store.isPersistent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("will be kept"), std::string::npos) << log.lines()[0].text;

    // False means the value will not outlast the run, not that it was dropped: the next read still
    // finds 12.
    EXPECT_FALSE(store.setInt("BestScore", 12));
    EXPECT_EQ(store.getInt("BestScore", 0), 12);
    // The warning given on opening is enough; a failed write adds no line of its own.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(SaveTest::readFile(folder.path() / "blocked"), "a file, not a folder");
}

TEST_F(SqliteStore, TwoCopiesStartingAtOnceOnAFreshFolderBothKeepEveryWrite) {
    // Two processes released together on a folder with no store yet, many times over: before the
    // fix about half the pairs had one copy fail to make its table and keep nothing for the run.
    for (int round = 0; round < 30; ++round) {
        // A new folder for each round, because the race is over making the file and its table and
        // can happen just once per folder.
        const fs::path data = folder.path() / ("round" + std::to_string(round));
        // Nothing is ever written to this pipe. Both copies wait in read until the last write end
        // is closed, and the end of file releases them together.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        pid_t copies[2];
        for (int copy = 0; copy < 2; ++copy) {
            copies[copy] = fork();
            if (copies[copy] == 0) {
                // Without this the copy would hold a write end itself, and its own read would not
                // reach the end of file.
                close(gate[1]);
                char go;
                if (read(gate[0], &go, 1) != 0) _exit(3);  // end of file: the gate opened
                // The log is captured inside the copy, since the parent cannot see the child's
                // memory.
                Engine::LogCapture quiet;
                SqliteKeyValueStore store(data.string());
                // Each copy writes under its own key, so neither can hide the loss of the other's
                // write.
                const bool kept = store.isPersistent() && store.setInt("copy" + std::to_string(copy), 1);
                // The result travels as an exit status because test failures in a child do not
                // reach the parent. _exit also keeps the child from running on into the remaining
                // tests and destructors. The store is therefore not closed, and the value must
                // already be on disk when setInt returns.
                _exit(kept && quiet.lines().empty() ? 0 : 1);
            }
        }
        close(gate[0]);
        close(gate[1]);  // both copies go at this moment
        for (pid_t copy : copies) {
            int status = 0;
            // Both copies must have ended before the parent opens the store and counts. A copy
            // killed by a signal fails the WIFEXITED check.
            waitpid(copy, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        SqliteKeyValueStore store(data.string());
        // Each copy stored a 1, so 2 means both writes lasted and 1 means that one was lost.
        EXPECT_EQ(store.getInt("copy0", 0) + store.getInt("copy1", 0), 2) << "round " << round;
    }
}

}  // namespace
