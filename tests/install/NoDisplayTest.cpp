// The desktop program's word when there is no display.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Frontends/Sdl/NoDisplay.h"

namespace {

// Takes the place of the process environment, so the result does not depend on the machine. Global
// because Read receives a name and nothing else.
std::map<std::string, std::string> gEnvironment;

// Like getenv, gives null for an unset name and an empty string for one set to nothing. The
// pointer holds until gEnvironment changes.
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
        // Replaces the whole map, so no variable of the previous case remains.
        gEnvironment = c.environment;
        const std::string message = Frontends::Sdl::NoDisplayMessage(&Read);
        EXPECT_EQ(!message.empty(), c.said) << message;
        if (c.said) {
            EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
            EXPECT_NE(message.find("xvfb-run pipfold"), std::string::npos) << message;
        }
    }
}

}  // namespace
