// pipfold-sim: runs a scenario file or lets the bot play whole games, all without a screen.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "Sim/Bot.h"
#include "Sim/ScenarioNumbers.h"
#include "Sim/ScenarioRunner.h"
#include "apps/cli/ProgramFlags.h"

namespace {

// Parses the command line and hands over to either the scenario runner or the bot. Help and
// version are answered first, then one loop collects the options, and only after it is the choice
// of mode checked, so options may come in any order and a repeated one that takes a value keeps
// its last. Usage errors end with status 2, and a bot run ends with 0 or 1 from its summary.
std::string Usage() {
    return "Usage: pipfold-sim --scenario FILE [--data-dir DIR]\n"
           "   or: pipfold-sim --bot [--games N] [--seed S] [--data-dir DIR] [--verbose] [--print-records]\n"
           "\n"
           "  --scenario FILE  play a scenario file; exit 0 when every expectation holds, 1 when one\n"
           "                   fails, 2 when the file is malformed\n"
           "  --bot            play N whole games (default 1) from seed S (default 1), check the game's\n"
           "                   invariants after every turn, print one summary line; exit 1 on a violation\n"
           "  --data-dir DIR   keep the save store in DIR (default: a new temporary folder)\n"
           "  --print-records  (with --bot) print the stored game record after every turn, one line each\n"
           "  --help           print this text\n"
           "  --version        print the version\n"
           "\n" +
           Sim::ScenarioHelp();
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenario;
    std::string dataDir;
    bool bot = false;
    Sim::BotOptions botOptions;
    const std::string usage = Usage();
    // Program holds only string views, so the text lives in the local usage; a temporary passed
    // here would leave the view dangling.
    const Apps::Program program{"pipfold-sim", usage};
    if (const auto answered = Apps::AnswerHelpOrVersion(program, argc - 1, argv + 1, std::cout)) return *answered;
    // No arguments at all: the usage goes to standard output, but the status is still that of a
    // usage error.
    if (argc <= 1) {
        std::cout << usage;
        return Apps::kUsageStatus;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Steps i past the value, so the loop doesn't read it as a flag. The next argument is
        // taken whatever it looks like: "--scenario --bot" names a file called "--bot". With
        // nothing left, the program exits here.
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                std::exit(Apps::UsageError(program, std::string(flag) + " needs a value", std::cerr));
            }
            return argv[++i];
        };
        long long n = 0;
        if (arg == "--scenario") {
            scenario = value("--scenario");
        } else if (arg == "--data-dir") {
            dataDir = value("--data-dir");
        } else if (arg == "--bot") {
            bot = true;
        } else if (arg == "--games") {
            // n is a long long, so the upper limit has to be checked before the cast to int below.
            if (!Sim::ParseCount(value("--games"), 1, n) || n > INT_MAX) {
                return Apps::UsageError(program, "--games takes a whole number from 1 to 2147483647", std::cerr);
            }
            botOptions.games = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!Sim::ParseCount(value("--seed"), 0, n)) {
                return Apps::UsageError(program, "--seed takes a whole number of 0 or more", std::cerr);
            }
            botOptions.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--verbose") {
            botOptions.verbose = true;
        } else if (arg == "--print-records") {
            botOptions.storedRecords = &std::cout;
        } else {
            return Apps::UsageError(program, "unknown argument \"" + std::string(arg) + "\"", std::cerr);
        }
    }
    // True when both modes or neither are given: with no arguments for either it compares false
    // with false, with both true with true. An empty file name counts as no scenario.
    if (bot == !scenario.empty()) {
        return Apps::UsageError(program, "give either --scenario FILE or --bot", std::cerr);
    }
    if (bot) {
        botOptions.dataDir = dataDir;
        // The bot gets standard error for its messages, while the summary line goes to standard
        // output, after any records printed there.
        const Sim::BotSummary summary = Sim::RunBot(botOptions, std::cerr);
        std::cout << Sim::SummaryLine(summary) << '\n';
        return summary.ok() ? 0 : 1;
    }
    return Sim::RunScenario(scenario, dataDir, std::cout, std::cerr);
}
