// The quit signals: each is only noted by its handler, and the game it reaches saves and exits with 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "Frontends/Sdl/QuitSignals.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "Save/DataJson.h"
#include "tests/save/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Frontends::Sdl::QuitSignals;

TEST(QuitSignals, EachSignalIsNotedInsteadOfEndingTheProcess) {
    for (int signal : QuitSignals::Signals) {
        QuitSignals signals;
        EXPECT_EQ(signals.requested(), 0) << strsignal(signal);
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_EQ(signals.requested(), signal) << strsignal(signal);
    }
}

// The value stored under `key` in the store file at `path`, read as another program would while the
// game holds it; nothing when the file or the key is not there yet.
std::optional<std::string> StoredText(const fs::path& path, const char* key) {
    if (!fs::exists(path)) return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

struct GameRun {
    pid_t pid = -1;
    fs::path err;
};

// Starts the desktop game on SDL's offscreen driver with its data under `dataHome`, stderr to a file.
GameRun StartGame(const fs::path& dataHome) {
    GameRun run;
    run.err = dataHome / "game.err";
    run.pid = ::fork();
    if (run.pid == 0) {
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // In a sanitizer build the GL driver's own leftovers at exit would turn the status this test
        // reads into 1; the desktop process's leaks are the leak runs' to judge, not this test's.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        if (!std::freopen(run.err.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) ::_exit(126);
        // --verbose: "Game Saved" is an information line, which the game prints only when asked.
        ::execl(PIPFOLD_GAME, PIPFOLD_GAME, "--verbose", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return run;
}

// The exit status of `pid` once it has ended, or nothing if it is still running after `seconds`.
std::optional<int> WaitForExit(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// The real game, signalled once its game (or tutorial) is under way: it saves and ends as on a close.
TEST(QuitSignals, TheGameSavesAndExitsCleanlyOnEachSignal) {
    struct Case {
        int signal;
        bool tutorial;  // the very first start, whose tutorial must save too
    };
    const Case cases[] = {{SIGHUP, true}, {SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}};
    for (const Case& c : cases) {
        const std::string what = std::string(strsignal(c.signal)) + (c.tutorial ? " in the tutorial" : " in the game");
        SaveTest::TempFolder dataHome;
        const fs::path folder = dataHome.path() / "pipfold";
        const fs::path file = folder / Platform::SqliteKeyValueStore::FileName;
        if (!c.tutorial) Platform::SqliteKeyValueStore(folder.string()).setBool("FirstMode", false);

        const GameRun run = StartGame(dataHome.path());
        ASSERT_GT(run.pid, 0);
        // The game writes its first whole moment at once; then it is surely running its scene.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!StoredText(file, "Data1") && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(StoredText(file, "Data1")) << what << ": the game never stored its game\n"
                                               << SaveTest::readFile(run.err);

        ASSERT_EQ(::kill(run.pid, c.signal), 0);
        const std::optional<int> status = WaitForExit(run.pid, 20);
        if (!status) ::kill(run.pid, SIGKILL), ::waitpid(run.pid, nullptr, 0);
        ASSERT_TRUE(status) << what << ": still running";
        EXPECT_EQ(*status, 0) << what;
        const std::string err = SaveTest::readFile(run.err);
        EXPECT_NE(err.find("Game Saved"), std::string::npos) << what << "\n" << err;
        // Closed as on a quit: one file again, holding a whole game.
        EXPECT_FALSE(fs::exists(folder / (std::string(Platform::SqliteKeyValueStore::FileName) + "-wal"))) << what;
        const std::optional<std::string> stored = StoredText(file, "Data1");
        const std::optional<Save::Data> data = stored ? Save::DataJson::Decode(*stored) : std::nullopt;
        ASSERT_TRUE(data) << what;
        EXPECT_NE(data->diceMatrix, nullptr) << what;
        EXPECT_FALSE(data->currentDiceList.empty()) << what;
    }
}

}  // namespace
