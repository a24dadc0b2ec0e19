// The flags every program answers alike.
#include "apps/cli/ProgramFlags.h"

#include <ostream>

namespace Apps {

// Answers the flags shared by the programs and words their usage errors; an empty result from
// AnswerHelpOrVersion tells the caller to carry on with its own arguments.
std::string_view Version() { return PIPFOLD_VERSION; }

std::optional<int> AnswerHelpOrVersion(const Program& program, int argc, const char* const* argv, std::ostream& out) {
    bool version = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out << program.usage;
            return 0;
        }
        // Only remembered, so that a later --help still wins.
        version = version || arg == "--version";
    }
    if (!version) return std::nullopt;
    out << program.name << ' ' << Version() << '\n';
    return 0;
}

int UsageError(const Program& program, std::string_view message, std::ostream& err) {
    err << program.name << ": " << message << " (see " << program.name << " --help)\n";
    return kUsageStatus;
}

}  // namespace Apps
