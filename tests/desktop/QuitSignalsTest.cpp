// The quit signals: each is only noted by its handler, and the game it reaches saves and exits with 0.
#include <gtest/gtest.h>

#include <SDL.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "Frontends/Sdl/QuitSignalWakeUp.h"
#include "Frontends/Sdl/QuitSignals.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "Save/DataJson.h"
#include "tests/desktop/GameProcess.h"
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

// A loop asleep until its next event (nothing due at rest) hears a quit signal as an event: the handler
// only notes it, and the wake-up puts SDL's quit on the queue.
TEST(QuitSignals, ASignalWakesALoopWaitingForItsNextEvent) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        QuitSignals signals;
        Frontends::Sdl::QuitSignalWakeUp wakeUp(signals);
        ASSERT_EQ(::raise(SIGTERM), 0);
        SDL_Event event{};
        // Long enough for any machine; without the wake-up nothing would come at all.
        ASSERT_EQ(SDL_WaitEventTimeout(&event, 30000), 1);
        EXPECT_EQ(event.type, static_cast<Uint32>(SDL_QUIT));
        EXPECT_EQ(signals.requested(), SIGTERM);
    }
    SDL_Quit();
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

        const DesktopTest::GameRun run = DesktopTest::StartGame(dataHome.path());
        ASSERT_GT(run.pid, 0);
        // The game writes its first whole moment at once; then it is surely running its scene.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!StoredText(file, "Data1") && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(StoredText(file, "Data1")) << what << ": the game never stored its game\n"
                                               << SaveTest::readFile(run.err);

        ASSERT_EQ(::kill(run.pid, c.signal), 0);
        const std::optional<int> status = DesktopTest::WaitForExit(run.pid, 20);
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
