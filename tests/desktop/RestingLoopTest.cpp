// The real window's loop at rest sleeps until something is due, and wakes for it in time.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "tests/desktop/GameProcess.h"
#include "tests/save/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// When each drawn frame of a frame log began (seconds since the loop began).
std::vector<double> DrawnAt(const fs::path& log) {
    std::vector<double> at;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t t = line.find(" t=");
        if (t != std::string::npos) at.push_back(std::stod(line.substr(t + 3)));
    }
    return at;
}

// A new game with its exchange used up: nothing moves once it is on screen, and the button's advert
// badge comes up when the rewarded advert gets ready, 5 s after the start, with no input at all. The
// loop, asleep since the picture rested, must wake for it.
TEST(RestingLoop, WakesForTheAdvertBadgeWithNoInput) {
    SaveTest::TempFolder dataHome;
    const fs::path folder = dataHome.path() / "pipfold";
    Platform::SqliteKeyValueStore(folder.string()).setBool("FirstMode", false);
    const fs::path frames = dataHome.path() / "frames.log";

    const DesktopTest::GameRun run = DesktopTest::StartGame(dataHome.path(), {"--frame-log", frames.string()});
    ASSERT_GT(run.pid, 0);
    std::this_thread::sleep_for(std::chrono::seconds(8));
    ::kill(run.pid, SIGTERM);
    const std::optional<int> status = DesktopTest::WaitForExit(run.pid, 20);
    if (!status) ::kill(run.pid, SIGKILL), ::waitpid(run.pid, nullptr, 0);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(*status, 0) << SaveTest::readFile(run.err);

    const std::vector<double> drawn = DrawnAt(frames);
    ASSERT_FALSE(drawn.empty()) << SaveTest::readFile(run.err);
    std::ostringstream seen;
    for (double t : drawn) seen << t << ' ';
    // The board settles within the first second; then nothing is drawn until the badge.
    bool rested = false, badge = false;
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        if (drawn[i] - drawn[i - 1] > 2.0) rested = true;
        if (rested && drawn[i] >= 4.9) badge = true;
    }
    EXPECT_TRUE(rested) << "frames drawn at " << seen.str();
    EXPECT_TRUE(badge) << "frames drawn at " << seen.str();
}

}  // namespace
