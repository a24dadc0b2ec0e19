// The desktop program's word when there is no display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Frontends/Sdl/NoDisplay.h"

namespace {

// Checks what the desktop program says when it finds no display, without touching the real
// environment. The tests fill a shared map and hand NoDisplayMessage a lookup function that reads
// it, so the map must be set before each call. The message's advice depends on a build-folder
// flag, and the last test checks how that flag is worked out from a path.
std::map<std::string, std::string> gEnvironment;

// Like getenv, gives null for a name that is absent and an empty string for one set to nothing, so
// the cases can tell the two apart. The pointer belongs to the map entry and dies when
// gEnvironment is next assigned.
const char* Read(const char* name) {
    const auto found = gEnvironment.find(name);
    return found == gEnvironment.end() ? nullptr : found->second.c_str();
}

TEST(NoDisplay, SaysSoOnlyWhenNoDisplayIsNamed) {
    struct Case {
        std::map<std::string, std::string> environment;
        bool said;
    };
    const std::vector<Case> cases = {
        {{}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true},  // empty counts as unset
        {{{"DISPLAY", ":0"}}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {{{"SDL_VIDEODRIVER", "kmsdrm"}}, false},  // a driver chosen on purpose
    };
    for (const Case& c : cases) {
        gEnvironment = c.environment;
        const std::string message = Frontends::Sdl::NoDisplayMessage(&Read, false);
        EXPECT_EQ(!message.empty(), c.said) << message;
        if (c.said) {
            EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
            // The quote mark in the pattern requires the suggested command to end right after the
            // program's name.
            EXPECT_NE(message.find("xvfb-run pipfold\""), std::string::npos) << message;
        }
    }
}

// From a build folder "pipfold" is no command on the PATH: the way that works there is suggested.
TEST(NoDisplay, SuggestsTheBuildFoldersWayFromABuildFolder) {
    gEnvironment = {};
    const std::string message = Frontends::Sdl::NoDisplayMessage(&Read, true);
    EXPECT_NE(message.find("xvfb-run -a ./play"), std::string::npos) << message;
    EXPECT_EQ(message.find("xvfb-run pipfold"), std::string::npos) << message;
}

TEST(NoDisplay, TellsABuildFolderFromAnInstall) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("pipfold-nodisplay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "build/apps/pipfold");
    std::filesystem::create_directories(root / "usr/games");
    // Lies two levels above build/apps/pipfold, so the first case passes only if folders above the
    // given one count too.
    std::ofstream(root / "build/CMakeCache.txt") << "# CMake\n";
    struct Case {
        std::filesystem::path folder;
        bool build;
    };
    const Case cases[] = {
        {root / "build/apps/pipfold/", true},  // as SDL_GetBasePath gives it, with a trailing separator
        {root / "build", true},
        {root / "usr/games/", false},
        {"/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Frontends::Sdl::IsInBuildFolder(c.folder.string()), c.build) << c.folder;
    std::filesystem::remove_all(root);
}

}  // namespace
