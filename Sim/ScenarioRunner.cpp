// Runs a scenario file: one command a line that drives the headless game and checks its state.
#include "Sim/ScenarioRunner.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "Frontends/Headless/HeadlessFrontend.h"
#include "Sim/DumpKeys.h"
#include "Sim/GameProbe.h"
#include "Sim/ScenarioValues.h"
#include "Sim/ScenarioVerbs.h"
#include "Sim/TouchDriver.h"

namespace Sim {

namespace {

using Frontends::Headless::HeadlessFrontend;
using Frontends::Headless::HeadlessOptions;

// Far beyond any scenario a person writes (the longest in the tests is a few kilobytes).
constexpr size_t kLargestScenarioBytes = 4u << 20;

// Runs of whitespace count as one separator, so no word is ever empty. Quotes mean nothing here:
// "a b" in quotes is two words, which matters for the word count in Admits.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Strips a comment: '#' outside a JSON string starts one.
std::string StripComment(const std::string& line) {
    // The state starts afresh on each line, so an unclosed quote protects a '#' only to the end of
    // its own line.
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and a '#' after it
            // is still kept.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '#') {
            return line.substr(0, i);
        }
    }
    return line;
}

// Whether the verb may stand here: its number of words first, then its place in the run.
bool Admits(const ScenarioVerb& verb, const ScenarioCommand& c, ScenarioReading& reading) {
    const ScenarioArguments& a = verb.arguments;
    const int count = static_cast<int>(c.words.size());
    const std::string name = "\"" + std::string(verb.verb) + "\"";
    // kAny lifts only the upper limit; the minimum still holds. As this comes before `parse`, a
    // verb's parser can rely on the number of words.
    if (count < a.min || (a.max != ScenarioArguments::kAny && count > a.max))
        return reading.refuse(name + " takes " + std::string(a.takes));
    // These flags describe the run as it would stand at this line of the file, since no game
    // exists yet while the file is read.
    switch (verb.when) {
        case ScenarioWhen::BEFORE_FIRST_START:
            if (reading.started) return reading.refuse(name + " must come before the first start");
            break;
        case ScenarioWhen::STOPPED:
            if (reading.running) return reading.refuse(name + " must come before start (or after app quit)");
            break;
        case ScenarioWhen::RUNNING:
            if (!reading.running) return reading.refuse(name + " needs a running game (start it first)");
            break;
        case ScenarioWhen::ANY: break;
    }
    return true;
}

// Works in two passes: `read` turns the whole text into `_commands`, then `run` plays them, so a
// mistake on the last line stops the scenario before its first command. `read` appends and never
// clears, so use one Runner per scenario. The streams and hooks are held by reference and must
// outlive it.
class Runner {
public:
    Runner(std::string path, std::string dataDir, std::ostream& out, std::ostream& err, const ScenarioHooks& hooks)
        : _path(std::move(path)), _out(out), _err(err), _hooks(hooks) {
        _options.dataDir = std::move(dataDir);
    }

    // A file, line or preparation that fails gives SCENARIO_MALFORMED; after that the result is
    // the first command status other than SCENARIO_PASSED.
    int run() {
        std::string text;
        if (!load(text)) return SCENARIO_MALFORMED;
        std::istringstream lines(std::move(text));
        if (!read(lines)) return SCENARIO_MALFORMED;

        // Declared before the probe and the driver, which refer to it, so that it is destroyed
        // after them.
        HeadlessFrontend frontend(_options);
        std::string why;
        if (!frontend.prepare(why)) {
            _err << _path << ": " << why << '\n';
            return SCENARIO_MALFORMED;
        }
        GameProbe probe(frontend);
        // Collecting comes first, so the frame hook runs with the latest sounds already in the
        // probe's records.
        TouchDriver driver(frontend, [&] {
            probe.collect();
            if (_hooks.frame) _hooks.frame(frontend);
        });
        ScenarioPlay play{frontend, probe, driver, _out, _err, _path, _hooks};
        // The first command that does not pass ends the run, and the `finished` hook is then not
        // called.
        for (const ScenarioCommand& command : _commands) {
            const int status = command.verb->run(command, play);
            if (status != SCENARIO_PASSED) return status;
        }
        // Called before `quit`, while the hook can still look at the running game. A scenario that
        // ends with the application stopped gets no call.
        if (_hooks.finished && frontend.isRunning()) _hooks.finished(frontend);
        frontend.quit();
        return SCENARIO_PASSED;
    }

private:
    // The whole file, refused in one line when it is a folder or anything but a regular file (a FIFO
    // with no writer would block the read for ever, a device may never end), cannot be read, or is far
    // larger than any scenario.
    bool load(std::string& text) {
        const std::string shown = Printable(_path);
        std::error_code error;
        // With an error code this does not throw. Links are followed, so a link to a regular file
        // is accepted.
        const std::filesystem::file_status status = std::filesystem::status(_path, error);
        if (std::filesystem::is_directory(status)) {
            _err << shown << ": is a folder, not a scenario file\n";
            return false;
        }
        // A missing path is let through here, so that the failed open below can report the
        // system's reason.
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            _err << shown << ": is not a regular file, so not a scenario file\n";
            return false;
        }
        std::ifstream file(_path, std::ios::binary);
        if (!file) {
            _err << shown << ": cannot open the scenario file (" << std::strerror(errno) << ")\n";
            return false;
        }
        // One byte over the limit tells a full-size file from one that is too large: 4194304 bytes
        // pass, while a longer file fills all 4194305 and is refused without being read to its
        // end.
        text.resize(kLargestScenarioBytes + 1);
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Reaching the end early sets the fail and end flags, which is the normal case for this
        // oversized buffer; only the bad flag means a read error.
        if (file.bad()) {
            _err << shown << ": the scenario file cannot be read (" << std::strerror(errno) << ")\n";
            return false;
        }
        // Cuts the buffer to what was really read. An empty file leaves empty text, which yields
        // no commands and is not an error.
        text.resize(static_cast<size_t>(file.gcount()));
        if (text.size() > kLargestScenarioBytes) {
            _err << shown << ": is larger than " << kLargestScenarioBytes / (1 << 20)
                 << " MB, which no scenario file is\n";
            return false;
        }
        return true;
    }

public:
    // Reads every line, following whether an application would be running at each, so that a command
    // that needs one (or needs none) is refused before anything is played.
    bool read(std::istream& in) {
        // One reading serves all lines, so what a verb's `parse` changes in it is seen by the
        // checks on later lines.
        ScenarioReading reading{_options, false, false, {}};
        std::string raw;
        int line = 0;
        while (std::getline(in, raw)) {
            // Blank and comment lines count too, so a message gives the line number an editor
            // shows.
            ++line;
            const std::string text = Trim(StripComment(raw));
            if (text.empty()) continue;
            ScenarioCommand c;
            c.line = line;
            c.text = text;
            // For "place 1 2" the verb is "place", `rest` is "1 2" and `words` holds "1" and "2".
            // Without a space the whole text is the verb and `rest` is empty.
            const size_t space = text.find_first_of(" \t");
            const std::string verb = text.substr(0, space);
            c.rest = space == std::string::npos ? "" : Trim(std::string_view(text).substr(space));
            c.words = Words(c.rest);
            c.verb = FindScenarioVerb(verb);
            // This only sets the message; the condition below tests for null first, so the verb is
            // never dereferenced.
            if (c.verb == nullptr) reading.refuse("unknown command " + Quoted(verb));
            if (c.verb == nullptr || !Admits(*c.verb, c, reading) || !c.verb->parse(c, reading)) {
                _err << Printable(_path) << ":" << line << ": " << Printable(reading.error) << '\n';
                return false;
            }
            // A verb without a `run` function has done its work in `parse`. Leaving it out of the
            // list lets the playing loop call `run` without a null check.
            if (c.verb->run != nullptr) _commands.push_back(std::move(c));
        }
        return true;
    }

private:
    std::string _path;
    std::ostream& _out;
    std::ostream& _err;
    const ScenarioHooks& _hooks;
    HeadlessOptions _options;
    std::vector<ScenarioCommand> _commands;
};

// Fills lines greedily up to 100 bytes, indent included. With the column at 96 a three-letter word
// still fits (96 + 1 + 3 = 100), and a four-letter one starts a new line. Empty text prints just
// the indent and a line break.
void Wrap(std::ostream& out, std::string_view text, std::string_view indent) {
    constexpr size_t kWidth = 100;
    size_t column = indent.size();
    out << indent;
    std::istringstream words{std::string(text)};
    std::string word;
    bool first = true;
    while (words >> word) {
        // The test of `first` lets a word longer than the width stand whole on its line, instead
        // of leaving an empty line before it.
        if (!first && column + 1 + word.size() > kWidth) {
            out << '\n' << indent;
            column = indent.size();
            first = true;
        }
        if (!first) {
            out << ' ';
            ++column;
        }
        out << word;
        column += word.size();
        first = false;
    }
    out << '\n';
}

// A verb as it is written: "place ROW COL".
std::string Form(const ScenarioVerb& verb) {
    std::string form(verb.verb);
    if (!verb.arguments.shown.empty()) form += " " + std::string(verb.arguments.shown);
    return form;
}

// A table cell: a '|' inside it would end the cell.
std::string Cell(std::string_view text) {
    // Turns a|b into a\|b. Line breaks pass through unchanged, so the text must be a single line
    // to stay in its table row.
    std::string out;
    for (char c : text) {
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

int RunScenario(const std::string& path, const std::string& dataDir, std::ostream& out, std::ostream& err,
                const ScenarioHooks& hooks) {
    Runner runner(path, dataDir, out, err, hooks);
    return runner.run();
}

// Checks the text without creating a frontend or playing anything. `error` is overwritten in both
// cases and is empty on success; on failure it holds the message for the first refused line only,
// with its line break.
bool ReadScenario(std::string_view text, std::string& error) {
    std::ostringstream out;
    std::ostringstream err;
    const ScenarioHooks none;
    Runner runner("", "", out, err, none);
    std::istringstream lines{std::string(text)};
    const bool ok = runner.read(lines);
    error = err.str();
    return ok;
}

std::string ScenarioHelp() {
    std::ostringstream out;
    out << "Scenario files: one command a line; '#' starts a comment.\n";
    for (const ScenarioVerb& verb : ScenarioVerbs()) {
        out << "  " << Form(verb) << "   (" << WhenText(verb.when) << ")\n";
        Wrap(out, verb.help, "      ");
    }
    // The verbs and keys come from their tables, but this list of operators is plain text and must
    // be kept in step by hand.
    out << "Expectations: KEY OP VALUE, OP one of == != < <= > >= contains !contains. Keys:\n";
    for (const DumpKey& key : DumpKeys()) {
        out << "  " << key.key << '\n';
        Wrap(out, key.description, "      ");
    }
    return out.str();
}

std::string ScenarioVerbTable() {
    std::ostringstream out;
    out << "| command | when | what it does |\n|---|---|---|\n";
    for (const ScenarioVerb& verb : ScenarioVerbs()) {
        // The form is escaped after it is put together, so a '|' in the shown arguments is covered
        // as well.
        out << "| `" << Cell(Form(verb)) << "` | " << WhenText(verb.when) << " | " << Cell(verb.help) << " |\n";
    }
    return out.str();
}

std::string DumpKeyTable() {
    std::ostringstream out;
    out << "| key | what it gives |\n|---|---|\n";
    // Rows follow the order of `DumpKeys`, and only the description is escaped; the key is written
    // as it is.
    for (const DumpKey& key : DumpKeys()) out << "| `" << key.key << "` | " << Cell(key.description) << " |\n";
    return out.str();
}

}  // namespace Sim
