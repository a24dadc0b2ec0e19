// Runs the simulator as a separate process, as the player's own user when the tests run as root.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../save/TempFolder.h"

namespace ReliabilityTest {

/// What a finished simulator run left: its exit status and what it wrote.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Whether the tests run as root, for whom file permissions do not hold.
inline bool runningAsRoot() { return ::geteuid() == 0; }

/// Runs `pipfold-sim ARGS` with its output in `scratch`. `asPlayer`: as root, the run drops to the
/// unprivileged "nobody" user first, so that the permissions a test set hold for it as for a player.
inline SimRun runSim(const std::string& args, const std::filesystem::path& scratch, bool asPlayer = false) {
    const std::filesystem::path out = scratch / "sim.out";
    const std::filesystem::path err = scratch / "sim.err";
    const std::string prefix = asPlayer && runningAsRoot() ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // A run that hangs fails its test (status 124) instead of holding the whole suite.
    const std::string command = "timeout 60 " + prefix + PIPFOLD_SIM + std::string(" ") + args + " >" + out.string() +
                                " 2>" + err.string() + " </dev/null";
    const int raw = std::system(command.c_str());
    SimRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.out = SaveTest::readFile(out);
    run.err = SaveTest::readFile(err);
    return run;
}

}  // namespace ReliabilityTest
