// The scenario verbs' table: what a malformed line is told (before anything is played), and the scenario page
// (docs/scenarios.md) holding the tables as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "Engine/Log.h"
#include "Sim/ScenarioRunner.h"

namespace {

// Plays `text` as a scenario file; the status, with the file's name taken out of what went to err.
int Play(const std::string& text, std::string& err) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pipfold-verbs-" + std::to_string(::getpid()) + ".scn");
    std::ofstream(file) << text;
    std::ostringstream out, errors;
    const int status = Sim::RunScenario(file.string(), "", out, errors);
    std::filesystem::remove(file);
    err = errors.str();
    for (size_t at; (at = err.find(file.string())) != std::string::npos;) err.erase(at, file.string().size());
    return status;
}

TEST(ScenarioVerbs, AMalformedLineIsRefusedWithItsReasonBeforeAnythingPlays) {
    struct Case {
        std::string scenario;
        std::string told;
    };
    // What a refusal quotes of a word or value is its first 40 bytes, however long the line.
    const std::string huge(1 << 20, 'k');
    const std::string shown = "\"" + std::string(40, 'k') + "...\"";
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // The last line of each is at fault; the lines before it set the place (a game running or not).
    const Case cases[] = {
        {"nosuch 1", ":1: unknown command \"nosuch\""},
        // The number of words, then the place in the run, then the words themselves.
        {"frames", ":1: \"frames\" takes a number of frames"},
        {"frames 5", ":1: \"frames\" needs a running game (start it first)"},
        {"set FirstMode false\nstart\nset A 1", ":3: \"set\" must come before start (or after app quit)"},
        {"set FirstMode false\nstart\nseed 3", ":3: \"seed\" must come before the first start"},
        {"set FirstMode false\nstart\napp quit\nseed 3", ":4: \"seed\" must come before the first start"},
        {"set FirstMode false\nstart\napp quit\nframes 1", ":4: \"frames\" needs a running game (start it first)"},
        {"set FirstMode false\nstart\nframes -1", ":3: the number of frames must be a whole number of 0 or more"},
        {"set A 99999999999", ":1: the value does not fit a 32-bit int"},
        {"expect nosuch == 1", ":1: unknown key \"nosuch\""},
        {"expect " + huge + " == 1", ":1: unknown key " + shown},
        {"expect score " + huge + " 1", ":1: unknown operator " + shown + " (use == != < <= > >= contains !contains)"},
        {"expect score == {" + huge, ":1: the value is not JSON: \"{" + std::string(39, 'k') + "...\""},
        {"expect board == " + deep, ":1: the value nests too deep (more than 256 levels)"},
        {"design layout.gap {" + huge, ":1: the design value is not JSON: \"{" + std::string(39, 'k') + "...\""},
        {"design layout.gap " + deep, ":1: the design value nests too deep (more than 256 levels)"},
        {"n" + huge, ":1: unknown command \"n" + std::string(39, 'k') + "...\""},
        // Readiness may be set before a game; completing an advert needs one.
        {"ad rewarded complete", ":1: \"ad\" needs a running game (start it first)"},
        {"ad interstitial skip", ":1: \"ad interstitial\" takes ready, unready or complete"},
        {"set FirstMode false\nstart\nraise",
         ":3: \"raise\" takes GameOverCanvasController.PlayButtonClicked, PauseCanvasController.RefreshButtonClicked "
         "or BonusCanvasController.DiceChanged X Y TEMPLATE_INDEX"},
        {"set FirstMode false\nstart\nbutton Pause",
         ":3: \"button\" takes a button type (PAUSE, BACK, CHANGE, GOTIT, PREVIEW, CLOSE, DICE) "
         "and, for DICE, a value"},
        // Numbers that their command cannot hold are refused as they are read, not met mid-game.
        {"set FirstMode false\nstart\nbutton DICE 99999999999", ":3: \"button DICE\" takes the die's value"},
        {"set FirstMode false\nstart\ndown 1e300 0", ":3: X and Y must be numbers"},
        {"set FirstMode false\nstart\nplace 99999999999 0", ":3: the row and column must be whole numbers"},
        {"set FirstMode false\nstart\nwait inf", ":3: the seconds must be a number from 0 to 100000"},
    };
    Engine::LogCapture log;
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(Play(c.scenario, err), Sim::SCENARIO_MALFORMED) << c.scenario.substr(0, 60);
        EXPECT_EQ(err, std::string(c.told) + "\n") << c.scenario.substr(0, 60);
    }
}

TEST(ScenarioVerbs, TheScenarioPageHoldsTheTablesOfVerbsAndKeys) {
    std::ifstream file(PIPFOLD_SOURCE_DIR "/docs/scenarios.md");
    ASSERT_TRUE(file) << "no docs/scenarios.md";
    std::stringstream page;
    page << file.rdbuf();
    for (const std::string& table : {Sim::ScenarioVerbTable(), Sim::DumpKeyTable()})
        EXPECT_NE(page.str().find(table), std::string::npos)
            << "docs/scenarios.md should hold this table as it stands (it is made from the table in Sim/):\n"
            << table;
}

}  // namespace
