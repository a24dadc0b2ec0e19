// The scenario language: one table of verbs, each with its arguments, when it may run, how it is read and how it is
// played.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Math.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Sim/ScenarioValues.h"

namespace Sim {

class GameProbe;
class TouchDriver;
struct ScenarioHooks;
struct ScenarioVerb;

/// When in a scenario a verb may stand.
enum class ScenarioWhen {
    BEFORE_FIRST_START,  ///< before the first `start` (it sets up the run)
    STOPPED,             ///< while no game runs (before `start`, or after `app quit`)
    RUNNING,             ///< while a game runs
    ANY,                 ///< anywhere (the verb checks anything more itself)
};

/// A verb's words after it: as the help shows them, and how many there may be; a line with another
/// number of words is refused with "\"VERB\" takes TAKES".
struct ScenarioArguments {
    static constexpr int kAny = -1;
    std::string_view shown;  ///< "X Y", "" for none
    int min = 0;
    int max = 0;             ///< kAny: no check here (the verb's `parse` checks)
    std::string_view takes;  ///< "X and Y (world position)"
};

/// One line of a scenario, read and checked; `parse` fills in what `run` needs.
struct ScenarioCommand {
    int line = 0;
    std::string text;  // the line as written (without comment)
    const ScenarioVerb* verb = nullptr;
    std::vector<std::string> words;  // the words after the verb
    std::string rest;                // everything after the verb
    Expectation expectation;         // expect, until
    double seconds = 0.0;            // wait, until
    long long count = 0;             // frames
    Engine::Vector2 point;           // down, move, tap X Y, raise ... DiceChanged X Y
    int row = 0, col = 0;            // place, hover
    int number = 0;                  // button DICE's value, raise ... DiceChanged's template index
    nlohmann::json value;            // set's value
};

/// What a verb's `parse` reads and changes: whether a game would be running at this line, and the
/// options of the run (`seed` and `design` apply there).
struct ScenarioReading {
    Frontends::Headless::HeadlessOptions& options;
    bool running = false;
    bool started = false;
    /// Why the line is refused (set by `refuse`).
    std::string error;

    /// Refuses the line; returns false.
    bool refuse(std::string why);
};

/// What a verb's `run` plays on.
struct ScenarioPlay {
    Frontends::Headless::HeadlessFrontend& frontend;
    GameProbe& probe;
    TouchDriver& driver;
    std::ostream& out;
    std::ostream& err;
    const std::string& path;
    const ScenarioHooks& hooks;

    /// Reports the command as failed ("FILE:LINE: the line: what"); returns SCENARIO_FAILED.
    int fail(const ScenarioCommand& command, const std::string& what) const;
    /// Starts the application and tells the hooks.
    void start() const;
};

/// One verb of the scenario language.
struct ScenarioVerb {
    std::string_view verb;
    ScenarioArguments arguments;
    ScenarioWhen when;
    /// Checks the words (the count and `when` are checked before); false after `reading.refuse`.
    bool (*parse)(ScenarioCommand& command, ScenarioReading& reading);
    /// Plays the command; a scenario status. None for a verb that applies while the file is read.
    int (*run)(const ScenarioCommand& command, ScenarioPlay& play);
    std::string_view help;
};

/// `text` without the spaces, tabs and carriage returns at either end.
std::string Trim(std::string_view text);

/// Every verb, in the order the help lists them.
std::span<const ScenarioVerb> ScenarioVerbs();
/// The verb named `name`, or none.
const ScenarioVerb* FindScenarioVerb(std::string_view name);
/// Where a verb may stand, in words ("while a game runs").
std::string_view WhenText(ScenarioWhen when);

}  // namespace Sim
