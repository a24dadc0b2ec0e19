// Games killed with SIGKILL at random moments: the next process finds a whole record no more than a turn old.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/BaseManager.h"
#include "Save/DataJson.h"
#include "SimProcess.h"
#include "Vocabulary/CellSettings.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Starts `pipfold-sim ARGS` with its output in files; the pid, to be killed or waited for.
pid_t spawnSim(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || errFd < 0) ::_exit(126);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        std::vector<char*> argv{const_cast<char*>(PIPFOLD_SIM)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(PIPFOLD_SIM, argv.data());
        ::_exit(127);
    }
    return pid;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::uint32_t bigEndian(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether the kill landed inside a write: the store's log holds frames of this log's generation
// after its last commit frame, or a rollback journal was left behind.
bool killedInsideATransaction(const fs::path& data) {
    const std::string journal = SaveTest::readFile(data / "pipfold.sqlite-journal");
    if (!journal.empty()) return true;
    const std::string log = SaveTest::readFile(data / "pipfold.sqlite-wal");
    if (log.size() < 32) return false;
    const std::uint32_t pageSize = bigEndian(log, 8);
    const std::uint32_t salt1 = bigEndian(log, 16);
    const std::uint32_t salt2 = bigEndian(log, 20);
    bool afterCommit = true;
    for (size_t frame = 32; frame + 24 <= log.size(); frame += 24 + pageSize) {
        if (bigEndian(log, frame + 8) != salt1 || bigEndian(log, frame + 12) != salt2) break;
        afterCommit = bigEndian(log, frame + 4) != 0;  // a commit frame carries the database's size
    }
    return !afterCommit;
}

// What a killed run showed last: the bot's stored record after its last turn, or the store in a
// scenario's last dump. Null when it showed none.
json lastShownRecord(const std::string& out, bool bot) {
    const auto lines = linesOf(out);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        json parsed = json::parse(*line, nullptr, false);
        if (parsed.is_discarded()) continue;  // the line the kill cut short
        if (bot) return parsed;
        if (parsed.contains("store") && parsed["store"].contains("Data1")) return parsed["store"]["Data1"];
    }
    return nullptr;
}

struct KillFigures {
    int kills = 0;
    int insideTransaction = 0;
    int endedBeforeTheKill = 0;
    int newerByTheTurnInFlight = 0;  // the store held the turn that ended after the last one shown
    int turnsLost = 0;               // the store held something older than the last turn shown
    int failures = 0;
};

int killCount() {
    const char* asked = std::getenv("PIPFOLD_KILLS");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 40;
}

TEST(KillNine, EveryKillLeavesAWholeRecordAtMostATurnOldThatPlaysOn) {
    SaveTest::TempFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path out = scratch.path() / "run.out";
    const fs::path err = scratch.path() / "run.err";
    const std::string scenario = PIPFOLD_KILL_SCENARIO;
    SaveTest::writeFile(scratch.path() / "look.scn", "dump\nstart\nframes 90\ndump\n");
    {
        // The store starts with a saved game, so that the first kill, which may land before its run's
        // first save (a loaded machine starts a process slowly), still has a game to find.
        SaveTest::writeFile(scratch.path() / "first.scn", "set FirstMode false\nstart\nframes 60\n");
        ASSERT_EQ(ReliabilityTest::runSim(
                      "--scenario " + (scratch.path() / "first.scn").string() + " --data-dir " + data.string(),
                      scratch.path())
                      .status,
                  0);
    }

    std::mt19937 random(20261225);
    KillFigures figures;
    const Cell::CellSettings board(5, 5);
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        const bool bot = kill % 2 == 0;
        const std::vector<std::string> args =
            bot ? std::vector<std::string>{"--bot",
                                           "--games",
                                           "1000000",
                                           "--seed",
                                           std::to_string(kill),
                                           "--data-dir",
                                           data.string(),
                                           "--print-records"}
                : std::vector<std::string>{"--scenario", scenario, "--data-dir", data.string()};
        const pid_t pid = spawnSim(args, out, err);
        ASSERT_GT(pid, 0);
        // A moment anywhere in the run: its start, its first turns, a long game.
        const int delayMicros = std::uniform_int_distribution<int>(0, bot ? 250'000 : 30'000)(random);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (killed) {
            ++figures.kills;
            if (killedInsideATransaction(data)) ++figures.insideTransaction;
        } else {
            ++figures.endedBeforeTheKill;
        }
        const std::string runOut = SaveTest::readFile(out);
        const std::string runErr = SaveTest::readFile(err);
        // Every record the run showed, the last one last.
        std::vector<json> shownRecords;
        for (const std::string& line : linesOf(runOut)) {
            const json record = bot ? json::parse(line, nullptr, false) : lastShownRecord(line, false);
            if (!record.is_discarded() && !record.is_null()) shownRecords.push_back(record);
        }

        // A fresh process opens the store: not a word of damage, a record that the game takes, and
        // a game that goes on (started and played for a while).
        const auto look = ReliabilityTest::runSim(
            "--scenario " + (scratch.path() / "look.scn").string() + " --data-dir " + data.string(), scratch.path());
        const auto dumps = linesOf(look.out);
        // A line about a write undone is the store telling the truth; a warning or an error is not whole.
        const bool quiet =
            look.err.find("warning:") == std::string::npos && look.err.find("error:") == std::string::npos;
        bool whole = look.status == 0 && quiet && dumps.size() == 2;
        json stored;
        if (whole) {
            const json before = json::parse(dumps[0], nullptr, false);
            const json after = json::parse(dumps[1], nullptr, false);
            whole = !before.is_discarded() && !after.is_discarded() && before["store"].contains("Data1");
            if (whole) {
                stored = before["store"]["Data1"];
                std::string why;
                const auto record = Save::DataJson::Decode(stored.dump());
                // A record without a board is the new game a clear saves.
                whole = record && Game::BaseManager::IsUsableRecord(*record, board, why) &&
                        after["log"].dump().find("cannot be restored") == std::string::npos;
            }
        }
        if (!whole) {
            ++figures.failures;
            ADD_FAILURE() << "kill " << kill << " (" << (bot ? "bot" : "scenario") << ", after " << delayMicros
                          << " us): the next start found no whole game\n"
                          << look.err << "stored: " << stored.dump() << "\nkilled run's errors: " << runErr;
            continue;
        }
        // At most a turn old: the last record shown, or one written after it (never one shown before it).
        if (!shownRecords.empty() && stored != shownRecords.back()) {
            const bool older =
                std::find(shownRecords.begin(), shownRecords.end() - 1, stored) != shownRecords.end() - 1;
            if (older) {
                ++figures.turnsLost;
                ++figures.failures;
                ADD_FAILURE() << "kill " << kill << ": the store went back to an earlier turn";
            } else {
                ++figures.newerByTheTurnInFlight;
            }
        }
        // The killed run itself saw nothing wrong up to its end (the bot checks the game at every turn).
        EXPECT_EQ(runErr.find("violation"), std::string::npos) << "kill " << kill << ": " << runErr;
    }
    std::cout << "kill -9: " << figures.kills << " kills, " << figures.insideTransaction << " inside a transaction, "
              << figures.endedBeforeTheKill << " runs ended before their kill, " << figures.newerByTheTurnInFlight
              << " found the turn in flight already saved, " << figures.turnsLost << " turns lost, " << figures.failures
              << " failures\n";
    EXPECT_EQ(figures.failures, 0);
}

}  // namespace
