// Runs a scenario file: one command a line that drives the headless game and checks its state.
#pragma once

#include <iosfwd>
#include <string>

namespace Frontends::Headless {

/// Exit statuses of a scenario run.
enum ScenarioStatus {
    SCENARIO_PASSED = 0,
    SCENARIO_FAILED = 1,     ///< an expectation (or a gesture the scenario relies on) did not hold
    SCENARIO_MALFORMED = 2,  ///< the file cannot be read, or a line is not a valid command
};

/// Reads the whole scenario first (a malformed line stops the run before anything is played), then
/// plays it on a headless frontend whose store lives in `dataDir` (empty: a fresh temporary folder).
/// Dumps go to `out`; failures and malformed lines to `err` as "FILE:LINE: what".
int RunScenario(const std::string& path, const std::string& dataDir, std::ostream& out, std::ostream& err);

/// The scenario language in brief, for the usage text.
const char* ScenarioHelp();

}  // namespace Frontends::Headless
