// The flags every program answers alike.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/cli/ProgramFlags.h"

namespace {

TEST(ProgramFlags, HelpAndVersionWinOverEverythingElse) {
    const Apps::Program program{"pipfold-sim", "Usage: pipfold-sim --bot\n"};
    // Built from Apps::Version(), so a new version number does not break the test.
    const std::string version = "pipfold-sim " + std::string(Apps::Version()) + "\n";
    struct Case {
        std::vector<const char*> args;
        // No value means that neither flag was found and nothing was printed; 0 goes with a
        // printed answer.
        std::optional<int> status;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt, ""},
        {{"--bot", "--games", "3"}, std::nullopt, ""},
        {{"--help"}, 0, "Usage: pipfold-sim --bot\n"},
        {{"-h"}, 0, "Usage: pipfold-sim --bot\n"},
        {{"--version"}, 0, version},
        {{"--bogus", "--version"}, 0, version},                                      // beside a mistake
        {{"--version", "--games", "x", "--help"}, 0, "Usage: pipfold-sim --bot\n"},  // help wins
        {{"--versions"}, std::nullopt, ""},                                          // whole words only
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        // The arguments are passed without the program's own name, unlike those of main. In the
        // empty case the count is 0 and the pointer may be null.
        const auto status = Apps::AnswerHelpOrVersion(program, static_cast<int>(c.args.size()), c.args.data(), out);
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        EXPECT_EQ(status, c.status) << joined;
        EXPECT_EQ(out.str(), c.printed) << joined;
    }
    // Needs its own check: the expected text above is built from the same call, so an empty
    // version would still match there.
    EXPECT_FALSE(Apps::Version().empty());
}

TEST(ProgramFlags, AUsageErrorNamesTheProgramAndItsHelp) {
    std::ostringstream err;
    EXPECT_EQ(Apps::UsageError({"pipfold", ""}, "unknown argument \"--x\"", err), Apps::kUsageStatus);
    // The line is made from the name and the message; the usage text, empty here, is not part of
    // it.
    EXPECT_EQ(err.str(), "pipfold: unknown argument \"--x\" (see pipfold --help)\n");
}

}  // namespace
