// The real desktop game as a child process of a test: started on SDL's offscreen driver, waited for.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace DesktopTest {

struct GameRun {
    pid_t pid = -1;
    std::filesystem::path err;
};

// Starts the desktop game on SDL's offscreen driver with its data under `dataHome`, stderr to a file,
// with `arguments` after --verbose.
inline GameRun StartGame(const std::filesystem::path& dataHome, const std::vector<std::string>& arguments = {}) {
    GameRun run;
    run.err = dataHome / "game.err";
    std::vector<std::string> words{PIPFOLD_GAME, "--verbose"};
    words.insert(words.end(), arguments.begin(), arguments.end());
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
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        ::execv(PIPFOLD_GAME, argv.data());
        ::_exit(127);
    }
    return run;
}

// The exit status of `pid` once it has ended, or nothing if it is still running after `seconds`.
inline std::optional<int> WaitForExit(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

}  // namespace DesktopTest
