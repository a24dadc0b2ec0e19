// The flags every program of the game answers alike: --help, --version, and a usage error.
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

namespace Apps {

/// A program's name and its usage text (what --help prints).
struct Program {
    std::string_view name;
    std::string_view usage;
};

/// Exit status for a command line that makes no sense.
inline constexpr int kUsageStatus = 2;

/// The game's version, as the build names it.
std::string_view Version();

/// With --help (or -h) anywhere among the arguments (without the program name): prints the usage to
/// `out` and gives 0; else with --version: prints "NAME VERSION" and gives 0; else nothing. These two
/// win over every other argument, so they answer even beside a mistake.
std::optional<int> AnswerHelpOrVersion(const Program& program, int argc, const char* const* argv, std::ostream& out);

/// Prints "NAME: MESSAGE (see NAME --help)" to `err` and gives kUsageStatus.
int UsageError(const Program& program, std::string_view message, std::ostream& err);

}  // namespace Apps
