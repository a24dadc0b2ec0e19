// Bad saves a player may have on disk: each gives one clear log line, a game that plays, and keeps the bad file.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "Save/DataJson.h"
#include "SimProcess.h"

namespace {

namespace fs = std::filesystem;
using Platform::SqliteKeyValueStore;
using ReliabilityTest::runSim;

// A game in progress with the top-left cell free and a single die to place there.
constexpr const char* GoodRecord =
    R"({"gameState":0,"diceMatrix":[[0,0,0,0,0],[0,0,0,0,0],[0,0,3,0,0],[0,0,0,0,0],[0,0,0,0,2]],)"
    R"("currentDiceList":[0],"nextDiceList":[1],"scroolBarAmount":300,"score":40,"changeCount":0,"adsCount":1})";

fs::path storeFile(const fs::path& data) { return data / SqliteKeyValueStore::FileName; }

// A store as the game leaves it after the tutorial, holding `record` under "Data1".
void writeStore(const fs::path& data, const std::string& record) {
    SqliteKeyValueStore store(data.string());
    ASSERT_TRUE(store.isPersistent());
    store.setBool("FirstMode", false);
    store.setInt("Scene", 2);
    store.setInt("BestScore", 40);
    store.setString("Data1", record);
}

void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string randomBytes(size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// A write killed half-way, as a power cut or kill -9 leaves it: changed pages in the file and the
// journal that undoes them beside it.
void leaveHotJournal(const fs::path& data) {
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(storeFile(data).c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA cache_size = 2; BEGIN; UPDATE kv SET value = 'x' WHERE key = 'Data1';"
                     "INSERT INTO kv VALUES ('filler', 'string', zeroblob(200000));",
                     nullptr, nullptr, nullptr);
        _exit(0);  // no commit, no close
    }
    int status = 0;
    waitpid(child, &status, 0);
}

// Where the bad thing is to be found after the run.
enum class Kept {
    MOVED_ASIDE,   // a pipfold.sqlite.corrupt-* file beside the new store holds the bad bytes
    IN_PLACE,      // the bad file itself is where it was, untouched
    RECORD_ASIDE,  // the new store holds the bad record under "Data1.unusable"
    USED,          // nothing bad is left: the store mended itself (a journal played back)
};

struct BadSave {
    const char* name;
    std::function<void(const fs::path& data)> make;
    const char* says;  // a part of the one line the player is told
    Kept kept;
    bool savesGame = true;       // false: the store cannot be written, so the game lives for this run only
    bool asPlayer = false;       // permissions: run as an unprivileged user even when the tests run as root
    bool mountsDisk = false;     // the data folder is a small disk of its own, which only root can mount
    bool saidByTheGame = false;  // the line comes from the game as it starts, not from opening the store
};

// A full disk: the data folder becomes a small tmpfs holding a good store and then nothing more.
void fillSmallDisk(const fs::path& data) {
    // A container may deny even root the mount; the row cannot be tried there.
    if (::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << std::strerror(errno) << "): no full disk to try";
    writeStore(data, GoodRecord);
    std::ofstream filler(data / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) filler.flush();
}

void PrintTo(const BadSave& value, std::ostream* out) { *out << value.name; }

const std::string deep = std::string(100000, '[') + std::string(100000, ']');

const BadSave badSaves[] = {
    {"ZeroLengthFile",
     [](const fs::path& d) {
         SaveTest::writeFile(storeFile(d), "");
         fs::last_write_time(storeFile(d), fs::file_time_type::clock::now() - std::chrono::hours(1));
     },
     "is empty", Kept::USED},
    {"RandomBytes", [](const fs::path& d) { SaveTest::writeFile(storeFile(d), randomBytes(8192)); },
     "is damaged (it is not a database)", Kept::MOVED_ASIDE},
    {"TruncatedFile",
     [](const fs::path& d) {
         writeStore(d, std::string(GoodRecord));
         runSql(storeFile(d), "INSERT INTO kv VALUES ('filler', 'string', zeroblob(50000))");
         fs::resize_file(storeFile(d), fs::file_size(storeFile(d)) / 2);
     },
     "is damaged", Kept::MOVED_ASIDE},
    {"DatabaseWithoutTheGamesTable", [](const fs::path& d) { runSql(storeFile(d), "CREATE TABLE notes (text)"); },
     "holds no table of the game's values", Kept::MOVED_ASIDE},
    {"TableWithOtherColumns",
     [](const fs::path& d) { runSql(storeFile(d), "CREATE TABLE kv (name TEXT, number INTEGER)"); },
     "its table of values is malformed", Kept::MOVED_ASIDE},
    {"RecordNotJson", [](const fs::path& d) { writeStore(d, "{\"score\": 12, oops"); }, "cannot be read",
     Kept::RECORD_ASIDE},
    {"RecordOfWrongTypes", [](const fs::path& d) { writeStore(d, R"({"score":"many","diceMatrix":{}})"); },
     "cannot be read", Kept::RECORD_ASIDE},
    {"CellOutOfRange",
     [](const fs::path& d) {
         std::string record = GoodRecord;
         record.replace(record.find("3"), 1, "9");
         writeStore(d, record);
     },
     "cannot be restored (cell (2, 2) holds 9", Kept::RECORD_ASIDE},
    {"ListOutOfRange",
     [](const fs::path& d) {
         std::string record = GoodRecord;
         record.replace(record.find("[0],"), 3, "[7]");
         writeStore(d, record);
     },
     "cannot be restored (the current dice group holds template index 7", Kept::RECORD_ASIDE},
    {"CountOutOfRange",
     [](const fs::path& d) {
         std::string record = GoodRecord;
         record.replace(record.find("\"adsCount\":1"), 12, "\"adsCount\":-3");
         writeStore(d, record);
     },
     "cannot be restored (its advert exchange count -3 is outside", Kept::RECORD_ASIDE},
    {"BoardOfAnotherSize", [](const fs::path& d) { writeStore(d, R"({"diceMatrix":[[0,0],[0,0]]})"); },
     "its board is 2 x 2 cells", Kept::RECORD_ASIDE},
    {"NestedAHundredThousandDeep", [](const fs::path& d) { writeStore(d, "{\"diceMatrix\":" + deep + "}"); },
     "cannot be read", Kept::RECORD_ASIDE},
    {"FiftyMegabyteString",
     [](const fs::path& d) { writeStore(d, "{\"score\":\"" + std::string(50u << 20, 'z') + "\"}"); }, "cannot be read",
     Kept::RECORD_ASIDE},
    {"BestScoreNotANumber",
     [](const fs::path& d) {
         writeStore(d, GoodRecord);
         runSql(storeFile(d), "UPDATE kv SET value = 'lots' WHERE key = 'BestScore'");
     },
     "unreadable values under \"BestScore\"", Kept::USED},
    {"BestScoreNegative",
     [](const fs::path& d) {
         writeStore(d, GoodRecord);
         runSql(storeFile(d), "UPDATE kv SET value = -5 WHERE key = 'BestScore'");
     },
     "best score -5 is negative", Kept::USED, true, false, false, true},
    {"LeftoverHotJournal",
     [](const fs::path& d) {
         writeStore(d, GoodRecord);
         leaveHotJournal(d);
         ASSERT_TRUE(fs::exists(d / "pipfold.sqlite-journal"));
     },
     "unfinished write", Kept::USED},
    {"LeftoverJunkJournal",
     [](const fs::path& d) {
         writeStore(d, GoodRecord);
         SaveTest::writeFile(d / "pipfold.sqlite-journal", randomBytes(3000));
     },
     "unfinished write", Kept::USED},
    {"DataFolderIsAFile", [](const fs::path& d) { SaveTest::writeFile(d, "the player's notes"); }, "cannot be created",
     Kept::IN_PLACE, false},
    {"DataFolderNotWritable",
     [](const fs::path& d) {
         writeStore(d, GoodRecord);
         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
     },
     "cannot be written (its folder", Kept::IN_PLACE, false, true},
    {"StoreNotReadable",
     [](const fs::path& d) {
         writeStore(d, GoodRecord);
         fs::permissions(storeFile(d), fs::perms::none);
     },
     "cannot be used (it cannot be read: Permission denied); it is left as it is", Kept::IN_PLACE, false, true},
    {"DiskFull", fillSmallDisk, "cannot be written (the disk is full)", Kept::IN_PLACE, false, false, true},
};

bool saidInGame(const BadSave& row) { return row.kept == Kept::RECORD_ASIDE || row.saidByTheGame; }

// Plays one turn on the store in `data`, saves and quits, as a player would on the next start.
std::string playScenario(const BadSave& row) {
    std::ostringstream text;
    text << "set FirstMode false\n"
            "start\n"
            "until diceState == IDLE\n"
            "place 0 0\n"
            "until diceState == IDLE\n"
            "expect board.0 != [0, 0, 0, 0, 0]\n";
    // A bad record is found by the game as it restores, so the line is in the game's log.
    if (saidInGame(row)) text << "expect log contains \"" << row.says << "\"\n";
    text << "app pause\n"
         << "expect log " << (row.savesGame ? "contains" : "!contains") << " \"Game Saved\"\n"
         << "app quit\n";
    return text.str();
}

class BadSaveTable : public ::testing::TestWithParam<BadSave> {
protected:
    void SetUp() override {
        // The unprivileged user of a permission row must reach the folder and write the run's output.
        fs::permissions(scratch.path(), fs::perms::all);
    }
    void TearDown() override {
        giveFilesBack();
        if (GetParam().mountsDisk && !IsSkipped()) ::umount2(data.c_str(), MNT_DETACH);
    }
    // Undoes a row's permissions, so that the test can look at its files and remove them.
    void giveFilesBack() {
        std::error_code ignored;
        if (fs::is_directory(data)) fs::permissions(data, fs::perms::owner_all, ignored);
        if (fs::exists(storeFile(data))) fs::permissions(storeFile(data), fs::perms::owner_all, ignored);
    }

    SaveTest::TempFolder scratch;
    fs::path data = scratch.path() / "data";
};

// The bytes of every file in `data` whose name starts with `prefix`.
std::vector<std::string> filesStartingWith(const fs::path& data, const std::string& prefix) {
    std::vector<std::string> found;
    if (!fs::is_directory(data)) return found;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind(prefix, 0) == 0 &&
            entry.path().filename().string().find("-journal") == std::string::npos)
            found.push_back(SaveTest::readFile(entry.path()));
    return found;
}

TEST_P(BadSaveTable, OneClearLineAPlayableGameAndTheBadFileKept) {
    const BadSave& row = GetParam();
    if (row.asPlayer && ReliabilityTest::runningAsRoot() && std::system("setpriv --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "running as root without setpriv: the permissions cannot be tried";
    if (row.mountsDisk && !ReliabilityTest::runningAsRoot())
        GTEST_SKIP() << "a full disk is tried on a small tmpfs, which only root can mount: run the tests as root";
    if (!fs::exists(data) && std::string(row.name) != "DataFolderIsAFile") fs::create_directory(data);
    row.make(data);
    ASSERT_FALSE(HasFatalFailure());
    if (IsSkipped()) return;
    const bool folderIsFile = fs::is_regular_file(data);
    const std::string badBytes = folderIsFile                  ? SaveTest::readFile(data)
                                 : fs::exists(storeFile(data)) ? SaveTest::readFile(storeFile(data))
                                                               : "";
    std::string badRecord;
    if (row.kept == Kept::RECORD_ASIDE) badRecord = SqliteKeyValueStore(data.string()).getString("Data1", "");

    SaveTest::writeFile(scratch.path() / "play.scn", playScenario(row));
    const auto run = runSim("--scenario " + (scratch.path() / "play.scn").string() + " --data-dir " + data.string(),
                            scratch.path(), row.asPlayer);
    EXPECT_EQ(run.status, 0) << run.out << run.err;

    // The one line: said when the store opens (on the error stream), or by the game as it restores
    // (the scenario checked its log), with nothing else on the error stream.
    std::vector<std::string> lines;
    std::istringstream err(run.err);
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    if (saidInGame(row)) {
        EXPECT_TRUE(lines.empty()) << run.err;
    } else {
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(row.says), std::string::npos) << lines[0];
    }

    // Looked at as the tests' own user: the store must open cleanly now, holding the game just played.
    giveFilesBack();
    switch (row.kept) {
        case Kept::MOVED_ASIDE: {
            const auto moved = filesStartingWith(data, "pipfold.sqlite.corrupt-");
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_TRUE(moved[0] == badBytes) << "the moved-aside file differs from the bad one";
            break;
        }
        case Kept::IN_PLACE:
            EXPECT_TRUE((folderIsFile ? SaveTest::readFile(data) : SaveTest::readFile(storeFile(data))) == badBytes)
                << "the bad file was changed";
            EXPECT_TRUE(filesStartingWith(data, "pipfold.sqlite.corrupt-").empty());
            break;
        case Kept::RECORD_ASIDE:
            EXPECT_TRUE(SqliteKeyValueStore(data.string()).getString("Data1.unusable", "") == badRecord)
                << "the bad record is not kept beside the new one";
            break;
        case Kept::USED: EXPECT_TRUE(filesStartingWith(data, "pipfold.sqlite.corrupt-").empty()); break;
    }
    if (row.savesGame) {
        Engine::LogCapture quiet;
        SqliteKeyValueStore store(data.string());
        EXPECT_TRUE(store.movedAsidePath().empty());
        const auto saved = Save::DataJson::Decode(store.getString("Data1", ""));
        ASSERT_TRUE(saved && saved->diceMatrix) << store.getString("Data1", "").substr(0, 200);
        EXPECT_NE(saved->diceMatrix->at(0, 0), 0) << "the turn played is not in the store";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadSaveTable, ::testing::ValuesIn(badSaves),
                         [](const ::testing::TestParamInfo<BadSave>& info) { return std::string(info.param.name); });

}  // namespace
