// The scenario language: one table of verbs, each with its arguments, when it may run, how it is read and how it is
// played.
#include "Sim/ScenarioVerbs.h"

#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>

#include "Dice/DiceComponent.h"
#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Physics2D.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Platform/KeyValueStore.h"
#include "Platform/ScriptedAdvertService.h"
#include "Save/DataJson.h"
#include "Save/SaveSystem.h"
#include "Scenes/DesignReader.h"
#include "Scenes/PanelButton.h"
#include "Sim/GameProbe.h"
#include "Sim/ScenarioNumbers.h"
#include "Sim/ScenarioRunner.h"
#include "Sim/TouchDriver.h"
#include "UI/ClickAction.h"
#include "UI/ClickableBtnType.h"
#include "UI/ClickableButton.h"
#include "UI/GameOverCanvasController.h"
#include "UI/PauseCanvasController.h"
#include "Vocabulary/BonusCanvasChannels.h"

namespace Sim {

namespace {

using Frontends::Headless::HeadlessFrontend;
using nlohmann::json;
// As the upper word count in a row of `kVerbs` it leaves the end open, which a JSON value with
// spaces in it needs.
constexpr int kAny = ScenarioArguments::kAny;

// The text after the first word (a key), for the verbs whose value may hold spaces.
std::string AfterFirstWord(const ScenarioCommand& c) {
    // Relies on `rest` beginning with the first word, because it cuts by that word's length: from
    // `board.cols 7` ten characters go, and Trim drops the space before the 7. The row of the
    // calling verb must ask for at least one word.
    return Trim(std::string_view(c.rest).substr(c.words[0].size()));
}

// Rounds up to whole frames: at 60 frames a second 0.51 s is 30.6 frames and becomes 31. The small
// subtraction keeps a division that lands a hair above 30 from costing a 31st frame; 0 seconds
// stay 0 frames.
int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds / HeadlessFrontend::FrameTime - 1e-6)); }

// The counter is 64 bits wide like the count of a `frames` line; a count of 0 steps nothing.
void Frames(ScenarioPlay& play, long long frames) {
    for (long long i = 0; i < frames; ++i) play.driver.frame();
}

// The shown interface button named `name` that a tap on its centre reaches; otherwise none, and
// `why` says what stands in the way (no such node, hidden, not a button, covered by another).
Engine::NodeRef FindInterfaceButton(HeadlessFrontend& frontend, const std::string& name, std::string& why) {
    // Checked first, because everything below reads the running application's scene.
    if (!frontend.isRunning()) {
        why = "no game is running";
        return {};
    }
    Engine::Application& app = frontend.app();
    const int sceneIndex = app.scenes().activeSceneIndex();
    // Either component makes a node an interface button. In-world buttons carry
    // UI::ClickableButton instead and are found by FindButton.
    auto isButton = [](const Engine::Node& node) {
        return node.getComponent<Scenes::PanelButton>() != nullptr || node.getComponent<UI::ClickAction>() != nullptr;
    };
    Engine::Node* shown = nullptr;
    // These remember near misses, so that the refusal can tell a hidden button from a node of that
    // name that is no button at all.
    bool named = false, hidden = false;
    // Depth first, ending at the first shown button of that name. A std::function is used because
    // the lambda has to call itself. Inactive nodes are searched as well, since otherwise a hidden
    // button would be reported as missing.
    std::function<void(Engine::Node&)> visit = [&](Engine::Node& node) {
        if (shown != nullptr) return;
        if (node.name() == name) {
            named = true;
            if (isButton(node)) {
                if (node.isActiveInHierarchy()) {
                    shown = &node;
                    return;
                }
                hidden = true;
            }
        }
        // Reached also after a node that has the name but does not qualify, so a shown button of
        // the same name further down still wins.
        for (Engine::Node* child : node.children()) visit(*child);
    };
    for (Engine::Node* root : app.scene().roots()) visit(*root);
    if (shown == nullptr) {
        // Hidden comes before named: a hidden button sets both flags, and "not shown" is the more
        // exact reason.
        if (hidden) why = "the interface button \"" + name + "\" is not shown";
        else if (named) why = "\"" + name + "\" is not an interface button";
        else why = "scene " + std::to_string(sceneIndex) + " has no interface button \"" + name + "\"";
        return {};
    }
    // The tap lands on the node's centre; whatever collider is hit there takes it.
    const Engine::Collider2D* hit = app.physics().overlapPoint(shown->position().xy());
    // The collider hit must sit on the button's own node; one on a child or on a panel in front
    // counts as covering it. This makes the line fail with a reason instead of pressing something
    // else.
    if (hit == nullptr || &hit->node() != shown) {
        why = "the interface button \"" + name + "\" is shown but a tap on it would reach " +
              (hit == nullptr ? std::string("nothing") : "\"" + hit->node().name() + "\"");
        return {};
    }
    return shown->ref();
}

// The shown in-world button of this type (for DICE, of the die with this value).
Engine::NodeRef FindButton(HeadlessFrontend& frontend, UI::ClickableBtnType type, int value) {
    // An empty reference is the only sign of failure here; RunButton words the message.
    if (!frontend.isRunning()) return {};
    Engine::NodeRef found;
    std::function<void(Engine::Node&)> visit = [&](Engine::Node& node) {
        // A node under an inactive parent is inactive too, so leaving the whole branch loses no
        // shown button. The test of `found` ends the search at the first match.
        if (found || !node.isActiveInHierarchy()) return;
        if (auto* button = node.getComponent<UI::ClickableButton>()) {
            bool match = button->Type() == type;
            // All dice share the type DICE, so the die's own Id decides: `button DICE 3` passes
            // over a die with Id 5. A DICE button without a DiceComponent on the same node never
            // matches, and for other types `value` is ignored.
            if (match && type == UI::ClickableBtnType::DICE) {
                auto* die = node.getComponent<Dice::DiceComponent>();
                match = die != nullptr && die->Id() == value;
            }
            if (match) {
                found = node.ref();
                return;
            }
        }
        for (Engine::Node* child : node.children()) visit(*child);
    };
    for (Engine::Node* root : frontend.app().scene().roots()) visit(*root);
    return found;
}

// ---- reading: each checks the words once their number and place are known to be right ----

bool Accept(ScenarioCommand&, ScenarioReading&) { return true; }

// Like every reading function it returns true after storing what it read, or false through
// `refuse`. The seed goes into the run's options rather than the command, so the row needs no
// function for playing.
bool ParseSeed(ScenarioCommand& c, ScenarioReading& r) {
    long long n = 0;
    // Refusing negative numbers keeps the cast below from turning -1 into a huge seed.
    if (!ParseInt(c.words[0], n) || n < 0) return r.refuse("the seed must be a whole number of 0 or more");
    r.options.seed = static_cast<std::uint64_t>(n);
    return true;
}

// Each line lays its value over `designOverrides`, which gathers them while reading; nothing is
// left to play. ParseValue also takes a bare word here, so a string without spaces needs no
// quotes.
bool ParseDesign(ScenarioCommand& c, ScenarioReading& r) {
    const std::string value = AfterFirstWord(c);
    json parsed;
    if (!ParseValue(value, parsed)) return r.refuse(ValueRefusal("the design value", value));
    // The path is tested by setting it, so a key that cannot be followed is refused at reading.
    if (!Scenes::DesignReader::setPath(r.options.designOverrides, c.words[0], std::move(parsed)))
        return r.refuse(Quoted(c.words[0]) + " is not a design key path");
    return true;
}

// Stricter than `design`: the text must be real JSON, so a string needs its quotes and a bare word
// is refused.
bool ParseSet(ScenarioCommand& c, ScenarioReading& r) {
    const std::string value = AfterFirstWord(c);
    // Has to come before the parse, which throws on bad text.
    if (!json::accept(value)) return r.refuse("the value is not an int, true, false or a JSON string");
    c.value = json::parse(value);
    // 1.5 is refused, and so is 1.0, because JSON with a decimal point reads as a floating-point
    // number.
    if (!c.value.is_number_integer() && !c.value.is_boolean() && !c.value.is_string())
        return r.refuse("the value must be an int, true, false or a JSON string");
    if (c.value.is_number_integer() && (c.value.get<long long>() < INT32_MIN || c.value.get<long long>() > INT32_MAX))
        return r.refuse("the value does not fit a 32-bit int");
    return true;
}

// Decodes only to find errors and drops the result; RunRecord decodes the same text again when the
// line is played.
bool ParseRecord(ScenarioCommand& c, ScenarioReading& r) {
    std::string why;
    if (!Save::DataJson::Decode(c.rest, &why)) return r.refuse("not a game record: " + why);
    return true;
}

// Nothing is started here. The flags follow the state the game will be in at this point of the
// file, so that later lines can be checked against it before anything plays.
bool ParseStart(ScenarioCommand&, ScenarioReading& r) {
    r.running = r.started = true;
    return true;
}

// Ten million frames of 1/60 s are about 46 hours of game time, the most that one line may ask
// for.
bool ParseFrames(ScenarioCommand& c, ScenarioReading& r) {
    if (!ParseInt(c.words[0], c.count) || c.count < 0 || c.count > 10'000'000)
        return r.refuse("the number of frames must be a whole number of 0 or more");
    return true;
}

// Accepts 0 to 100,000 days; RunDays turns them into seconds.
bool ParseDays(ScenarioCommand& c, ScenarioReading& r) {
    if (!ParseInt(c.words[0], c.count) || c.count < 0 || c.count > 100'000)
        return r.refuse("the number of days must be a whole number of 0 or more");
    return true;
}

// The upper bound also keeps the frame count that FramesFor makes of the seconds limited.
bool ParseWait(ScenarioCommand& c, ScenarioReading& r) {
    if (!ParseNumber(c.words[0], c.seconds) || c.seconds < 0 || c.seconds > kLongestSeconds)
        return r.refuse("the seconds must be a number from 0 to " + Format(kLongestSeconds));
    return true;
}

// Shared by `until` and `expect`; `until` decides whether a last number may be a time-out, so
// `expect score == 9 5` is refused. The key is checked as well, and a misspelt one stops the run
// before anything is played.
bool ParseCheck(ScenarioCommand& c, ScenarioReading& r, bool until) {
    std::string why;
    if (!ParseExpectation(c.rest, until, c.expectation, c.seconds, why)) return r.refuse(why);
    if (!GameProbe::IsKey(c.expectation.key)) return r.refuse("unknown key " + Quoted(c.expectation.key));
    return true;
}
// The table stores plain function pointers of one signature, so these two wrappers fix the flag.
bool ParseUntil(ScenarioCommand& c, ScenarioReading& r) { return ParseCheck(c, r, true); }
bool ParseExpect(ScenarioCommand& c, ScenarioReading& r) { return ParseCheck(c, r, false); }

// The row of the verb demands exactly two words, so both indexes exist.
bool ParsePoint(ScenarioCommand& c, ScenarioReading& r) {
    if (!ParseFloat(c.words[0], c.point.x) || !ParseFloat(c.words[1], c.point.y))
        return r.refuse("X and Y must be numbers");
    return true;
}

// The row sets no word count, so the sizes are tested here before any word is read. The point is
// filled in as part of the test; for `tap spawn` it stays as it was and RunTap does not use it.
bool ParseTap(ScenarioCommand& c, ScenarioReading& r) {
    const auto& w = c.words;
    if (!(w.size() == 1 && w[0] == "spawn") &&
        !(w.size() == 2 && ParseFloat(w[0], c.point.x) && ParseFloat(w[1], c.point.y)))
        return r.refuse("\"tap\" takes \"spawn\" or X and Y");
    return true;
}

// Checks the form only. Whether the board has that cell is known when the line is played, where
// PlaceOrHover fails the run if not.
bool ParseCell(ScenarioCommand& c, ScenarioReading& r) {
    if (!ParseInt32(c.words[0], c.row) || !ParseInt32(c.words[1], c.col))
        return r.refuse("the row and column must be whole numbers");
    return true;
}

bool ParseApp(ScenarioCommand& c, ScenarioReading& r) {
    const std::string& a = c.words[0];
    if (a != "pause" && a != "resume" && a != "quit") return r.refuse("\"app\" takes pause, resume or quit");
    // After `quit` no game runs for the lines that follow, until a `start` sets the flag again.
    if (a == "quit") r.running = false;
    return true;
}

// Only one key passes, so RunKey need not look at the word.
bool ParseKey(ScenarioCommand& c, ScenarioReading& r) {
    if (c.words[0] != "back") return r.refuse("the only key is \"back\"");
    return true;
}

bool ParseAd(ScenarioCommand& c, ScenarioReading& r) {
    const bool interstitial = c.words[0] == "interstitial";
    const bool rewarded = c.words[0] == "rewarded";
    if (!interstitial && !rewarded) return r.refuse("\"ad\" takes interstitial or rewarded");
    const std::string& a = c.words[1];
    // `skip` is for rewarded adverts only; RunAd depends on this, since for an interstitial it
    // would treat any action but the readiness ones as completing.
    if (!(a == "ready" || a == "unready" || a == "complete" || (rewarded && a == "skip")))
        return r.refuse(interstitial ? "\"ad interstitial\" takes ready, unready or complete"
                                     : "\"ad rewarded\" takes ready, unready, complete or skip");
    // Readiness may be set up before the game; completing needs an advert on screen.
    if ((a == "complete" || a == "skip") && !r.running) return r.refuse("\"ad\" needs a running game (start it first)");
    return true;
}

bool ParseButton(ScenarioCommand& c, ScenarioReading& r) {
    const std::optional<UI::ClickableBtnType> type = UI::ClickableBtnTypeNamed(c.words[0]);
    if (!type) {
        // The list comes from AllClickableBtnTypes, so this message follows when a type is added.
        std::string names;
        for (const UI::ClickableBtnType each : UI::AllClickableBtnTypes)
            names += (names.empty() ? "" : ", ") + std::string(UI::ClickableBtnTypeName(each));
        return r.refuse("\"button\" takes a button type (" + names + ") and, for DICE, a value");
    }
    // DICE needs exactly one number and other types none: `button DICE 3` and `button PAUSE` pass,
    // `button DICE` and `button PAUSE 3` do not.
    if (*type == UI::ClickableBtnType::DICE && (c.words.size() != 2 || !ParseInt32(c.words[1], c.number)))
        return r.refuse("\"button DICE\" takes the die's value");
    if (*type != UI::ClickableBtnType::DICE && c.words.size() != 1)
        return r.refuse("only \"button DICE\" takes a value");
    return true;
}

bool ParseRaise(ScenarioCommand& c, ScenarioReading& r) {
    const auto& w = c.words;
    // The two plain channels take no arguments, so an extra word is refused. DiceChanged needs
    // exactly three: `raise BonusCanvasController.DiceChanged 1.5 -2 0` puts 1.5 and -2 in the
    // point and 0 in `number`.
    const bool plain = w.size() == 1 && (w[0] == "GameOverCanvasController.PlayButtonClicked" ||
                                         w[0] == "PauseCanvasController.RefreshButtonClicked");
    const bool exchange = w.size() == 4 && w[0] == "BonusCanvasController.DiceChanged" && ParseFloat(w[1], c.point.x) &&
                          ParseFloat(w[2], c.point.y) && ParseInt32(w[3], c.number);
    if (!plain && !exchange)
        return r.refuse(
            "\"raise\" takes GameOverCanvasController.PlayButtonClicked, "
            "PauseCanvasController.RefreshButtonClicked or "
            "BonusCanvasController.DiceChanged X Y TEMPLATE_INDEX");
    return true;
}

// ---- playing ----

int RunSet(const ScenarioCommand& c, ScenarioPlay& play) {
    // Goes straight to the store. The row allows this only while no game runs, so the next start
    // finds the value in place. ParseSet let through three types, and the last branch takes the
    // integers.
    Platform::KeyValueStore& store = play.frontend.store();
    if (c.value.is_boolean()) store.setBool(c.words[0], c.value.get<bool>());
    else if (c.value.is_string()) store.setString(c.words[0], c.value.get<std::string>());
    else store.setInt(c.words[0], c.value.get<int>());
    return SCENARIO_PASSED;
}

int RunRecord(const ScenarioCommand& c, ScenarioPlay&) {
    // The dereference relies on ParseRecord having decoded the same text with success.
    Save::SaveSystem::SaveData(*Save::DataJson::Decode(c.rest));
    return SCENARIO_PASSED;
}

int RunStart(const ScenarioCommand&, ScenarioPlay& play) {
    // Goes through ScenarioPlay::start rather than the frontend, so that the `started` hook is
    // called here as well.
    play.start();
    return SCENARIO_PASSED;
}

int RunRestart(const ScenarioCommand&, ScenarioPlay& play) {
    // The old application must quit before the new one starts. Both use the same frontend, and the
    // hook is called again for the new application.
    play.frontend.quit();
    play.start();
    return SCENARIO_PASSED;
}

int RunApp(const ScenarioCommand& c, ScenarioPlay& play) {
    const std::string& a = c.words[0];
    if (a == "pause") play.frontend.pause(true);
    else if (a == "resume") play.frontend.pause(false);
    else play.frontend.quit();
    return SCENARIO_PASSED;
}

int RunKey(const ScenarioCommand&, ScenarioPlay& play) {
    play.frontend.pressBackKey();
    // The frame lets the game act on the key before the next line runs, so an `expect` right after
    // it can see the effect.
    play.driver.frame();
    return SCENARIO_PASSED;
}

int RunFrames(const ScenarioCommand& c, ScenarioPlay& play) {
    Frames(play, c.count);
    return SCENARIO_PASSED;
}

int RunDays(const ScenarioCommand& c, ScenarioPlay& play) {
    // One day is 86,400 seconds. The largest count gives 8,640,000,000, more than 32 bits hold, so
    // the product is taken in 64 bits. No frame is stepped.
    play.frontend.advanceClock(static_cast<long long>(c.count) * 86'400);
    return SCENARIO_PASSED;
}

int RunWait(const ScenarioCommand& c, ScenarioPlay& play) {
    Frames(play, FramesFor(c.seconds));
    return SCENARIO_PASSED;
}

int RunUntil(const ScenarioCommand& c, ScenarioPlay& play) {
    // The time-out is counted in stepped frames, not in real time, so a slow machine does not
    // change the outcome.
    const int limit = FramesFor(c.seconds);
    for (int i = 0;; ++i) {
        json actual;
        // Tested before the first frame, so a condition that already holds costs none, and `until
        // ... 0` is a single check. Reading without consuming leaves the records whole for a later
        // `expect`.
        if (Holds(c.expectation, play.probe, false, actual)) return SCENARIO_PASSED;
        // Checked after the expectation, so the state after the last allowed frame still counts.
        // The second test ends the wait when the game has quit, as further frames could not help.
        if (i >= limit || !play.frontend.isRunning())
            return play.fail(c, "still not true after " + Format(c.seconds) + " s; actual " + actual.dump());
        play.driver.frame();
    }
}

int RunExpect(const ScenarioCommand& c, ScenarioPlay& play) {
    json actual;
    // Unlike `until`, this consumes: a record key is emptied by the reading, so the next `expect`
    // on it sees only what was recorded since.
    if (!Holds(c.expectation, play.probe, true, actual)) return play.fail(c, "actual " + actual.dump());
    return SCENARIO_PASSED;
}

int RunDown(const ScenarioCommand& c, ScenarioPlay& play) {
    // The finger stays down across lines until `up` or `cancel`. One line is one frame, so a drag
    // is written as `down`, some `move` lines and `up`.
    play.frontend.fingerDown(c.point);
    play.driver.frame();
    return SCENARIO_PASSED;
}

int RunMove(const ScenarioCommand& c, ScenarioPlay& play) {
    play.frontend.fingerMove(c.point);
    play.driver.frame();
    return SCENARIO_PASSED;
}

int RunUp(const ScenarioCommand&, ScenarioPlay& play) {
    play.frontend.fingerUp();
    play.driver.frame();
    return SCENARIO_PASSED;
}

int RunCancel(const ScenarioCommand&, ScenarioPlay& play) {
    play.frontend.fingerCancel();
    play.driver.frame();
    return SCENARIO_PASSED;
}

int RunStationary(const ScenarioCommand&, ScenarioPlay& play) {
    // Makes no finger call, so the last position stands; the effect is that of `frames 1`, but the
    // line shows that the finger rests.
    play.driver.frame();
    return SCENARIO_PASSED;
}

int RunTap(const ScenarioCommand& c, ScenarioPlay& play) {
    // The first word alone decides, because ParseTap lets `spawn` through only when it stands
    // alone.
    if (c.words[0] == "spawn") play.driver.tapSpawn();
    else play.driver.tap(c.point);
    return SCENARIO_PASSED;
}

// The whole gesture is left to the driver; this turns its result into a status and a message.
// `release` is the one difference between `place` and `hover`.
int PlaceOrHover(const ScenarioCommand& c, ScenarioPlay& play, bool release) {
    switch (play.driver.place(c.row, c.col, release)) {
        case TouchDriver::PlaceResult::RELEASED: break;
        // A note and not a failure: the line still passes, so a scenario can try to drag when the
        // game does not allow it and check the outcome itself. The states are read without
        // consuming.
        case TouchDriver::PlaceResult::NOT_PICKED_UP:
            play.out << play.path << ":" << c.line << ": note: the dice group was not picked up (diceState "
                     << play.probe.value("diceState", false).get<std::string>() << ", gameState "
                     << play.probe.value("gameState", false).get<std::string>() << ")\n";
            break;
        case TouchDriver::PlaceResult::DID_NOT_ARRIVE:
            return play.fail(c, "the dice group followed the finger but never came over the cell");
        case TouchDriver::PlaceResult::NO_SUCH_CELL: return play.fail(c, "the board has no such cell");
    }
    return SCENARIO_PASSED;
}
// Thin wrappers again, because the table's function pointers cannot carry the flag.
int RunPlace(const ScenarioCommand& c, ScenarioPlay& play) { return PlaceOrHover(c, play, true); }
int RunHover(const ScenarioCommand& c, ScenarioPlay& play) { return PlaceOrHover(c, play, false); }

int RunButton(const ScenarioCommand& c, ScenarioPlay& play) {
    // The line was read already, so the name is known.
    const UI::ClickableBtnType type = UI::ClickableBtnTypeNamed(c.words[0]).value();
    // Looked up at play, since what the scene shows depends on the lines before. `number` matters
    // for DICE only.
    Engine::NodeRef button = FindButton(play.frontend, type, c.number);
    if (!button) return play.fail(c, "no such button is shown in the scene");
    play.driver.press(button);
    return SCENARIO_PASSED;
}

int RunUi(const ScenarioCommand& c, ScenarioPlay& play) {
    std::string why;
    // Besides finding the node this checks that a tap would reach it, and `why` becomes the
    // failure text as it stands.
    Engine::NodeRef button = FindInterfaceButton(play.frontend, c.words[0], why);
    if (!button) return play.fail(c, why);
    play.driver.press(button);
    return SCENARIO_PASSED;
}

int RunAd(const ScenarioCommand& c, ScenarioPlay& play) {
    const bool interstitial = c.words[0] == "interstitial";
    const std::string& a = c.words[1];
    Platform::ScriptedAdvertService& ads = play.frontend.adverts();
    // Readiness is only a setting and cannot fail, so it returns before the part that needs an
    // advert on screen.
    if (a == "ready" || a == "unready") {
        if (interstitial) ads.setInterstitialReady(a == "ready");
        else ads.setRewardedReady(a == "ready");
        return SCENARIO_PASSED;
    }
    // These calls report whether such an advert was being shown; if none was, the scenario's
    // assumption is wrong and the line fails.
    const bool done =
        interstitial ? ads.completeInterstitial() : (a == "skip" ? ads.skipRewarded() : ads.completeRewarded());
    if (!done)
        return play.fail(c,
                         std::string("no ") + (interstitial ? "interstitial" : "rewarded") + " advert is being shown");
    return SCENARIO_PASSED;
}

int RunRaise(const ScenarioCommand& c, ScenarioPlay&) {
    const std::string& channel = c.words[0];
    // Raises the channel directly, without a panel or a tap. ParseRaise let only three names
    // through, so the last branch is DiceChanged; the position gets a z of 0.
    if (channel == "GameOverCanvasController.PlayButtonClicked")
        UI::GameOverCanvasController::PlayButtonClicked.raise();
    else if (channel == "PauseCanvasController.RefreshButtonClicked")
        UI::PauseCanvasController::RefreshButtonClicked.raise();
    else UI::BonusCanvasChannels::DiceChanged.raise({c.point.x, c.point.y, 0.0f}, c.number);
    return SCENARIO_PASSED;
}

int RunDump(const ScenarioCommand&, ScenarioPlay& play) {
    // The first `dump` collects the values of the keys and the second writes them as JSON without
    // line breaks, so each dump is one line of `out`.
    play.out << play.probe.dump().dump() << '\n';
    return SCENARIO_PASSED;
}

using When = ScenarioWhen;

// To add a verb: one row here (and its line in docs/scenarios.md's table, which a test holds to this one).
constexpr ScenarioVerb kVerbs[] = {
    {"seed",
     {"N", 1, 1, "one whole number"},
     When::BEFORE_FIRST_START,
     ParseSeed,
     nullptr,
     "the seed of the game's random source (default 1)"},
    {"design",
     {"KEY.PATH JSON", 2, kAny, "a key path and a JSON value"},
     When::BEFORE_FIRST_START,
     ParseDesign,
     nullptr,
     "lays a value over the design data, e.g. `design board.cols 7`, or `design tutorial null` for a first start "
     "without the tutorial"},
    {"set",
     {"KEY INT|true|false|\"text\"", 2, kAny, "a key and a value (an int, true, false or a JSON string)"},
     When::STOPPED,
     ParseSet,
     RunSet,
     "writes a stored setting; the very first start runs the tutorial, so a scenario that wants the game at once "
     "writes `set FirstMode false` first"},
    {"record",
     {"JSON", 0, kAny, ""},
     When::STOPPED,
     ParseRecord,
     RunRecord,
     "writes a game record under \"Data1\" (field names, `gameState` as its number, absent fields as in the all-zero "
     "record)"},
    {"start",
     {"", 0, 0, "no arguments"},
     When::STOPPED,
     ParseStart,
     RunStart,
     "starts the application on its loading scene"},
    {"restart",
     {"", 0, 0, "no arguments"},
     When::RUNNING,
     Accept,
     RunRestart,
     "application quit, then start on the same store"},
    {"app",
     {"pause|resume|quit", 1, 1, "pause, resume or quit"},
     When::RUNNING,
     ParseApp,
     RunApp,
     "the platform pauses, resumes or quits the application"},
    {"key", {"back", 1, 1, "back"}, When::RUNNING, ParseKey, RunKey, "the back key, then one frame"},
    {"frames", {"N", 1, 1, "a number of frames"}, When::RUNNING, ParseFrames, RunFrames, "runs N frames of 1/60 s"},
    {"wait",
     {"SECONDS", 1, 1, "a number of seconds"},
     When::RUNNING,
     ParseWait,
     RunWait,
     "runs whole frames for SECONDS, rounded up"},
    {"days",
     {"N", 1, 1, "a number of days"},
     When::ANY,
     ParseDays,
     RunDays,
     "moves the wall clock (dates, reminders) N days on; the game's own time does not move"},
    {"until",
     {"KEY OP VALUE [SECONDS]", 0, kAny, ""},
     When::RUNNING,
     ParseUntil,
     RunUntil,
     "runs frames until the expectation holds; fails after SECONDS (default 10)"},
    {"down",
     {"X Y", 2, 2, "X and Y (world position)"},
     When::RUNNING,
     ParsePoint,
     RunDown,
     "the finger goes down at a world position, then one frame"},
    {"move",
     {"X Y", 2, 2, "X and Y (world position)"},
     When::RUNNING,
     ParsePoint,
     RunMove,
     "the finger moves to a world position, then one frame"},
    {"up", {"", 0, 0, "no arguments"}, When::RUNNING, Accept, RunUp, "the finger is lifted, then one frame"},
    {"cancel",
     {"", 0, 0, "no arguments"},
     When::RUNNING,
     Accept,
     RunCancel,
     "the system takes the finger away, then one frame"},
    {"stationary",
     {"", 0, 0, "no arguments"},
     When::RUNNING,
     Accept,
     RunStationary,
     "the finger stays where it is for one frame"},
    {"tap",
     {"spawn|X Y", 0, kAny, ""},
     When::RUNNING,
     ParseTap,
     RunTap,
     "a tap (down, a frame, up, a frame) on the spawn point or at a world position"},
    {"place",
     {"ROW COL", 2, 2, "a row and a column"},
     When::RUNNING,
     ParseCell,
     RunPlace,
     "down on the spawn point, drag until the first die is over the cell's centre, release"},
    {"hover",
     {"ROW COL", 2, 2, "a row and a column"},
     When::RUNNING,
     ParseCell,
     RunHover,
     "the same as `place` without releasing"},
    {"button",
     {"TYPE [VALUE]", 1, 2, "a button type (PAUSE, BACK, CHANGE, GOTIT, PREVIEW, CLOSE, DICE) and, for DICE, a value"},
     When::RUNNING,
     ParseButton,
     RunButton,
     "presses and releases an in-world button; DICE takes the die's value"},
    {"ui",
     {"NAME", 1, 1, "the name of a shown interface button"},
     When::RUNNING,
     Accept,
     RunUi,
     "clicks an interface button (a panel's or the menu's) by its node name, e.g. `ui GameOverPlayButton`, "
     "`ui PauseRefreshButton`, `ui PlayButton`; it fails, naming the reason, when no such button is shown or another "
     "control would take the tap"},
    {"press",
     {"NAME", 1, 1, "the name of a shown interface button"},
     When::RUNNING,
     Accept,
     RunUi,
     "the older name of `ui`"},
    {"ad",
     {"interstitial|rewarded ACTION", 2, 2, "a kind and an action"},
     When::ANY,
     ParseAd,
     RunAd,
     "`ad interstitial ready|unready|complete`, `ad rewarded ready|unready|complete|skip`: an advert's readiness "
     "(at any time), or the one shown completed or skipped (while a game runs)"},
    {"raise",
     {"Owner.Channel ARGS...", 1, kAny,
      "GameOverCanvasController.PlayButtonClicked, PauseCanvasController.RefreshButtonClicked or "
      "BonusCanvasController.DiceChanged X Y TEMPLATE_INDEX"},
     When::RUNNING,
     ParseRaise,
     RunRaise,
     "a stand-in for a channel a panel raises: `GameOverCanvasController.PlayButtonClicked`, "
     "`PauseCanvasController.RefreshButtonClicked` or `BonusCanvasController.DiceChanged X Y TEMPLATE_INDEX`"},
    {"expect",
     {"KEY OP VALUE", 0, kAny, ""},
     When::ANY,
     ParseExpect,
     RunExpect,
     "fails unless the expectation holds now"},
    {"dump", {"", 0, 0, "no arguments"}, When::ANY, Accept, RunDump, "prints every key as one JSON object"},
};

}  // namespace

// Also strips carriage returns, unlike TrimCopy in ScenarioValues.cpp, so a line with Windows line
// ends reads the same: ` 5\r` gives `5`.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

// The result is false so that a reading function can store its message and stop in one `return
// r.refuse(...)`.
bool ScenarioReading::refuse(std::string why) {
    error = std::move(why);
    return false;
}

int ScenarioPlay::fail(const ScenarioCommand& command, const std::string& what) const {
    // The command's text and the reason may both hold bytes from the file or from the game, so
    // both go through Printable. A line reads like `FILE:12: expect score == 9: actual 7`.
    err << path << ":" << command.line << ": " << Printable(command.text) << ": " << Printable(what) << '\n';
    return SCENARIO_FAILED;
}

void ScenarioPlay::start() const {
    frontend.start();
    // The hook runs after the application has started and before a frame is stepped. An empty
    // std::function throws when called, hence the test.
    if (hooks.started) hooks.started(frontend);
}

// The span looks into the constant table, so it stays valid for the whole run of the program.
std::span<const ScenarioVerb> ScenarioVerbs() { return kVerbs; }

// Names must match exactly, in case too. The pointer leads into the table and needs no freeing; an
// unknown verb gives nullptr, which the caller has to test.
const ScenarioVerb* FindScenarioVerb(std::string_view name) {
    for (const ScenarioVerb& verb : kVerbs)
        if (verb.verb == name) return &verb;
    return nullptr;
}

std::string_view WhenText(ScenarioWhen when) {
    // Without a default case a compiler can warn when a new ScenarioWhen has no text here.
    switch (when) {
        case ScenarioWhen::BEFORE_FIRST_START: return "before the first start";
        case ScenarioWhen::STOPPED: return "while no game runs";
        case ScenarioWhen::RUNNING: return "while a game runs";
        case ScenarioWhen::ANY: return "at any time";
    }
    // Reached only by a value that is none of the four names; the function still has to return
    // something.
    return "?";
}

}  // namespace Sim
