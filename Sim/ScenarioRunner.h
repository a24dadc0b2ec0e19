// Runs a scenario file: one command a line that drives the headless game and checks its state.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

/// Scenario runs can hand their game to a caller (`ScenarioHooks`).
#define PIPFOLD_SCENARIO_HOOKS 1

namespace Frontends::Headless {
class HeadlessFrontend;
}

namespace Sim {

using Frontends::Headless::HeadlessFrontend;

/// Exit statuses of a scenario run.
enum ScenarioStatus {
    SCENARIO_PASSED = 0,
    SCENARIO_FAILED = 1,     ///< an expectation (or a gesture the scenario relies on) did not hold
    SCENARIO_MALFORMED = 2,  ///< the file cannot be read, or a line is not a valid command
};

/// Calls into a scenario run, for tools that look at its game (a renderer taking a picture).
struct ScenarioHooks {
    /// After every start of the application (also by `restart`), before its first frame.
    std::function<void(HeadlessFrontend&)> started;
    /// After every frame the scenario steps.
    std::function<void(HeadlessFrontend&)> frame;
    /// After the last command of a passing run, while its application still runs (not called when the
    /// scenario ended it with `app quit`).
    std::function<void(HeadlessFrontend&)> finished;
};

/// Reads the whole scenario first (a malformed line stops the run before anything is played), then
/// plays it on a headless frontend whose store lives in `dataDir` (empty: a fresh temporary folder).
/// Dumps go to `out`; failures and malformed lines to `err` as "FILE:LINE: what".
int RunScenario(const std::string& path, const std::string& dataDir, std::ostream& out, std::ostream& err,
                const ScenarioHooks& hooks = {});

/// Reads a scenario's text as a run does before it plays, and plays nothing: true when every line is
/// a valid command in its place, else false with the run's ":LINE: what" message in `error`.
bool ReadScenario(std::string_view text, std::string& error);

/// The scenario language for the usage text: every verb and every key with its help (from their tables).
std::string ScenarioHelp();
/// The table of verbs of docs/scenarios.md, made from the table of verbs.
std::string ScenarioVerbTable();
/// The table of keys of docs/scenarios.md, made from the table of dump keys.
std::string DumpKeyTable();

}  // namespace Sim
