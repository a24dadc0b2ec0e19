// Runs a scenario file: one command a line that drives the headless game and checks its state.
#include "Sim/ScenarioRunner.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Dice/DiceComponent.h"
#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Physics2D.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Sim/GameProbe.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Sim/ScenarioValues.h"
#include "Sim/TouchDriver.h"
#include "Platform/KeyValueStore.h"
#include "Save/DataJson.h"
#include "Save/SaveSystem.h"
#include "Scenes/GameAssets.h"
#include "Scenes/PanelButton.h"
#include "UI/BonusCanvasChannels.h"
#include "UI/ClickAction.h"
#include "UI/ClickableButton.h"
#include "UI/GameOverCanvasController.h"
#include "UI/PauseCanvasController.h"

namespace Sim {

namespace {

using Frontends::Headless::HeadlessOptions;

using nlohmann::json;

struct Command {
    int line = 0;
    std::string text;                // the line as written (without comment)
    std::string verb;
    std::vector<std::string> words;  // the words after the verb
    std::string rest;                // everything after the verb
    Expectation expectation;         // expect / until
    double seconds = 0.0;            // wait / until
};

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

// Strips a comment: '#' outside a JSON string starts one.
std::string StripComment(const std::string& line) {
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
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

bool ParseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoll(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size();
}

bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size() && std::isfinite(out);
}

bool ParseButtonType(const std::string& name, UI::ClickableBtnType& out) {
    for (int i = 0; i <= 6; ++i) {
        const auto type = static_cast<UI::ClickableBtnType>(i);
        if (UI::ClickableBtnTypeName(type) == name) {
            out = type;
            return true;
        }
    }
    return false;
}

int FramesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds / HeadlessFrontend::FrameTime - 1e-6));
}

class Runner {
public:
    Runner(std::string path, std::string dataDir, std::ostream& out, std::ostream& err, const ScenarioHooks& hooks)
        : _path(std::move(path)), _out(out), _err(err), _hooks(hooks) {
        _options.dataDir = std::move(dataDir);
    }

    int run() {
        std::ifstream file(_path);
        if (!file) {
            _err << _path << ": cannot open the scenario file\n";
            return SCENARIO_MALFORMED;
        }
        if (!parse(file)) return SCENARIO_MALFORMED;

        HeadlessFrontend frontend(_options);
        std::string why;
        if (!frontend.prepare(why)) {
            _err << _path << ": " << why << '\n';
            return SCENARIO_MALFORMED;
        }
        GameProbe probe(frontend);
        TouchDriver driver(frontend, [&probe] { probe.collect(); });
        _frontend = &frontend;
        _probe = &probe;
        _driver = &driver;
        for (const Command& command : _commands) {
            const int status = execute(command);
            if (status != SCENARIO_PASSED) return status;
        }
        if (_hooks.finished && frontend.isRunning()) _hooks.finished(frontend);
        frontend.quit();
        return SCENARIO_PASSED;
    }

private:
    bool malformed(int line, const std::string& what) {
        _err << _path << ":" << line << ": " << what << '\n';
        return false;
    }

    int failed(const Command& c, const std::string& what) {
        _err << _path << ":" << c.line << ": " << c.text << ": " << what << '\n';
        return SCENARIO_FAILED;
    }

    // Reads every line; also follows whether an application would be running at each line, so that
    // commands that need one (or need none) are refused before anything is played.
    bool parse(std::istream& in) {
        std::string raw;
        int line = 0;
        bool running = false;
        bool started = false;
        while (std::getline(in, raw)) {
            ++line;
            const std::string text = Trim(StripComment(raw));
            if (text.empty()) continue;
            Command c;
            c.line = line;
            c.text = text;
            const size_t space = text.find_first_of(" \t");
            c.verb = text.substr(0, space);
            c.rest = space == std::string::npos ? "" : Trim(std::string_view(text).substr(space));
            c.words = Words(c.rest);
            const std::vector<std::string>& w = c.words;
            const std::string& v = c.verb;
            auto need = [&](size_t n, const char* form) {
                if (w.size() == n) return true;
                return malformed(line, "\"" + v + "\" takes " + form);
            };
            auto needRunning = [&] {
                if (running) return true;
                return malformed(line, "\"" + v + "\" needs a running game (start it first)");
            };
            auto needStopped = [&] {
                if (!running) return true;
                return malformed(line, "\"" + v + "\" must come before start (or after app quit)");
            };

            if (v == "seed") {
                long long n = 0;
                if (!need(1, "one whole number")) return false;
                if (started) return malformed(line, "\"seed\" must come before the first start");
                if (!ParseInt(w[0], n) || n < 0) return malformed(line, "the seed must be a whole number of 0 or more");
                _options.seed = static_cast<std::uint64_t>(n);
                continue;  // applied before the run
            }
            if (v == "design") {
                if (w.size() < 2) return malformed(line, "\"design\" takes a key path and a JSON value");
                if (started) return malformed(line, "\"design\" must come before the first start");
                const std::string value = Trim(std::string_view(c.rest).substr(w[0].size()));
                json parsed;
                if (!ParseValue(value, parsed)) return malformed(line, "the design value is not JSON: " + value);
                if (!_options.designOverrides.setPath(w[0], ToDesignJson(parsed)))
                    return malformed(line, "\"" + w[0] + "\" is not a design key path");
                continue;
            }
            if (v == "set") {
                if (w.size() < 2) return malformed(line, "\"set\" takes a key and a value (an int, true, false or a JSON string)");
                if (!needStopped()) return false;
                json parsed;
                const std::string value = Trim(std::string_view(c.rest).substr(w[0].size()));
                if (!json::accept(value)) return malformed(line, "the value is not an int, true, false or a JSON string");
                parsed = json::parse(value);
                if (!parsed.is_number_integer() && !parsed.is_boolean() && !parsed.is_string())
                    return malformed(line, "the value must be an int, true, false or a JSON string");
                if (parsed.is_number_integer() &&
                    (parsed.get<long long>() < INT32_MIN || parsed.get<long long>() > INT32_MAX))
                    return malformed(line, "the value does not fit a 32-bit int");
            } else if (v == "record") {
                if (!needStopped()) return false;
                std::string why;
                if (!Save::DataJson::Decode(c.rest, &why)) return malformed(line, "not a game record: " + why);
            } else if (v == "start") {
                if (!need(0, "no arguments") || !needStopped()) return false;
                running = started = true;
            } else if (v == "restart") {
                if (!need(0, "no arguments") || !needRunning()) return false;
            } else if (v == "frames") {
                long long n = 0;
                if (!need(1, "a number of frames") || !needRunning()) return false;
                if (!ParseInt(w[0], n) || n < 0 || n > 10'000'000) return malformed(line, "the number of frames must be a whole number of 0 or more");
            } else if (v == "wait") {
                if (!need(1, "a number of seconds") || !needRunning()) return false;
                if (!ParseNumber(w[0], c.seconds) || c.seconds < 0 || c.seconds > 100'000)
                    return malformed(line, "the seconds must be a number of 0 or more");
            } else if (v == "until" || v == "expect") {
                std::string why;
                if (!ParseExpectation(c.rest, v == "until", c.expectation, c.seconds, why)) return malformed(line, why);
                if (!GameProbe::IsKey(c.expectation.key)) return malformed(line, "unknown key \"" + c.expectation.key + "\"");
                if (v == "until" && !needRunning()) return false;
            } else if (v == "down" || v == "move") {
                double x = 0, y = 0;
                if (!need(2, "X and Y (world position)") || !needRunning()) return false;
                if (!ParseNumber(w[0], x) || !ParseNumber(w[1], y)) return malformed(line, "X and Y must be numbers");
            } else if (v == "up" || v == "cancel" || v == "stationary") {
                if (!need(0, "no arguments") || !needRunning()) return false;
            } else if (v == "tap") {
                double x = 0, y = 0;
                if (!needRunning()) return false;
                if (!(w.size() == 1 && w[0] == "spawn") &&
                    !(w.size() == 2 && ParseNumber(w[0], x) && ParseNumber(w[1], y)))
                    return malformed(line, "\"tap\" takes \"spawn\" or X and Y");
            } else if (v == "place" || v == "hover") {
                long long r = 0, col = 0;
                if (!need(2, "a row and a column") || !needRunning()) return false;
                if (!ParseInt(w[0], r) || !ParseInt(w[1], col)) return malformed(line, "the row and column must be whole numbers");
            } else if (v == "app") {
                if (!need(1, "pause, resume or quit") || !needRunning()) return false;
                if (w[0] != "pause" && w[0] != "resume" && w[0] != "quit")
                    return malformed(line, "\"app\" takes pause, resume or quit");
                if (w[0] == "quit") running = false;
            } else if (v == "key") {
                if (!need(1, "back") || !needRunning()) return false;
                if (w[0] != "back") return malformed(line, "the only key is \"back\"");
            } else if (v == "ad") {
                if (!need(2, "a kind and an action")) return false;
                const bool interstitial = w[0] == "interstitial";
                const bool rewarded = w[0] == "rewarded";
                if (!interstitial && !rewarded) return malformed(line, "\"ad\" takes interstitial or rewarded");
                const std::string& a = w[1];
                if (!(a == "ready" || a == "unready" || a == "complete" || (rewarded && a == "skip")))
                    return malformed(line, interstitial ? "\"ad interstitial\" takes ready, unready or complete"
                                                        : "\"ad rewarded\" takes ready, unready, complete or skip");
                if ((a == "complete" || a == "skip") && !needRunning()) return false;
            } else if (v == "button") {
                UI::ClickableBtnType type{};
                long long value = 0;
                if ((w.size() != 1 && w.size() != 2) || !ParseButtonType(w[0], type))
                    return malformed(line, "\"button\" takes a button type (PAUSE, BACK, CHANGE, GOTIT, PREVIEW, CLOSE, DICE) and, for DICE, a value");
                if (!needRunning()) return false;
                if (type == UI::ClickableBtnType::DICE && (w.size() != 2 || !ParseInt(w[1], value)))
                    return malformed(line, "\"button DICE\" takes the die's value");
                if (type != UI::ClickableBtnType::DICE && w.size() != 1)
                    return malformed(line, "only \"button DICE\" takes a value");
            } else if (v == "ui" || v == "press") {  // "press" is the older name of "ui"
                if (!need(1, "the name of a shown interface button") || !needRunning()) return false;
            } else if (v == "raise") {
                if (w.empty() || !needRunning()) return false;
                double x = 0, y = 0;
                long long id = 0;
                const bool plain = w.size() == 1 && (w[0] == "GameOverCanvasController.PlayButtonClicked" ||
                                                     w[0] == "PauseCanvasController.RefreshButtonClicked");
                const bool exchange = w.size() == 4 && w[0] == "BonusCanvasController.DiceChanged" &&
                                      ParseNumber(w[1], x) && ParseNumber(w[2], y) && ParseInt(w[3], id);
                if (!plain && !exchange)
                    return malformed(line, "\"raise\" takes GameOverCanvasController.PlayButtonClicked, "
                                           "PauseCanvasController.RefreshButtonClicked or "
                                           "BonusCanvasController.DiceChanged X Y TEMPLATE_INDEX");
            } else if (v == "dump") {
                if (!need(0, "no arguments")) return false;
            } else {
                return malformed(line, "unknown command \"" + v + "\"");
            }
            _commands.push_back(std::move(c));
        }
        return true;
    }

    int execute(const Command& c) {
        const std::vector<std::string>& w = c.words;
        const std::string& v = c.verb;
        HeadlessFrontend& f = *_frontend;
        if (v == "set") {
            const json value = json::parse(Trim(std::string_view(c.rest).substr(w[0].size())));
            if (value.is_boolean()) f.store().setBool(w[0], value.get<bool>());
            else if (value.is_string()) f.store().setString(w[0], value.get<std::string>());
            else f.store().setInt(w[0], value.get<int>());
        } else if (v == "record") {
            Save::SaveSystem::SaveData(*Save::DataJson::Decode(c.rest));
        } else if (v == "start") {
            f.start();
            if (_hooks.started) _hooks.started(f);
        } else if (v == "restart") {
            f.quit();
            f.start();
            if (_hooks.started) _hooks.started(f);
        } else if (v == "frames") {
            const long long n = std::stoll(w[0]);
            for (long long i = 0; i < n; ++i) _driver->frame();
        } else if (v == "wait") {
            const int n = FramesFor(c.seconds);
            for (int i = 0; i < n; ++i) _driver->frame();
        } else if (v == "until") {
            const int limit = FramesFor(c.seconds);
            for (int i = 0;; ++i) {
                json actual;
                if (Holds(c.expectation, *_probe, false, actual)) break;
                if (i >= limit || !f.isRunning())
                    return failed(c, "still not true after " + Format(c.seconds) + " s; actual " + actual.dump());
                _driver->frame();
            }
        } else if (v == "expect") {
            json actual;
            if (!Holds(c.expectation, *_probe, true, actual)) return failed(c, "actual " + actual.dump());
        } else if (v == "down") {
            f.fingerDown({std::stof(w[0]), std::stof(w[1])});
            _driver->frame();
        } else if (v == "move") {
            f.fingerMove({std::stof(w[0]), std::stof(w[1])});
            _driver->frame();
        } else if (v == "up") {
            f.fingerUp();
            _driver->frame();
        } else if (v == "cancel") {
            f.fingerCancel();
            _driver->frame();
        } else if (v == "stationary") {
            _driver->frame();
        } else if (v == "tap") {
            if (w[0] == "spawn") _driver->tapSpawn();
            else _driver->tap({std::stof(w[0]), std::stof(w[1])});
        } else if (v == "place" || v == "hover") {
            const int row = std::stoi(w[0]), col = std::stoi(w[1]);
            switch (_driver->place(row, col, v == "place")) {
                case TouchDriver::PlaceResult::RELEASED: break;
                case TouchDriver::PlaceResult::NOT_PICKED_UP:
                    _out << _path << ":" << c.line << ": note: the dice group was not picked up (diceState "
                         << _probe->value("diceState", false).get<std::string>() << ", gameState "
                         << _probe->value("gameState", false).get<std::string>() << ")\n";
                    break;
                case TouchDriver::PlaceResult::DID_NOT_ARRIVE:
                    return failed(c, "the dice group followed the finger but never came over the cell");
                case TouchDriver::PlaceResult::NO_SUCH_CELL: return failed(c, "the board has no such cell");
            }
        } else if (v == "app") {
            if (w[0] == "pause") f.pause(true);
            else if (w[0] == "resume") f.pause(false);
            else f.quit();
        } else if (v == "key") {
            f.pressBackKey();
            _driver->frame();
        } else if (v == "ad") {
            const bool interstitial = w[0] == "interstitial";
            const std::string& a = w[1];
            Platform::ScriptedAdvertService& ads = f.adverts();
            if (a == "ready" || a == "unready") {
                if (interstitial) ads.setInterstitialReady(a == "ready");
                else ads.setRewardedReady(a == "ready");
            } else {
                const bool done = interstitial ? ads.completeInterstitial()
                                               : (a == "skip" ? ads.skipRewarded() : ads.completeRewarded());
                if (!done) return failed(c, std::string("no ") + (interstitial ? "interstitial" : "rewarded") + " advert is being shown");
            }
        } else if (v == "button") {
            UI::ClickableBtnType type{};
            ParseButtonType(w[0], type);
            const int value = w.size() == 2 ? std::stoi(w[1]) : 0;
            Engine::NodeRef button = FindButton(type, value);
            if (!button) return failed(c, "no such button is shown in the scene");
            _driver->press(button);
        } else if (v == "ui" || v == "press") {
            std::string why;
            Engine::NodeRef button = FindInterfaceButton(w[0], why);
            if (!button) return failed(c, why);
            _driver->press(button);
        } else if (v == "raise") {
            if (w[0] == "GameOverCanvasController.PlayButtonClicked") {
                UI::GameOverCanvasController::PlayButtonClicked.raise();
            } else if (w[0] == "PauseCanvasController.RefreshButtonClicked") {
                UI::PauseCanvasController::RefreshButtonClicked.raise();
            } else {
                UI::BonusCanvasChannels::DiceChanged.raise({std::stof(w[1]), std::stof(w[2]), 0.0f}, std::stoi(w[3]));
            }
        } else if (v == "dump") {
            _out << _probe->dump().dump() << '\n';
        }
        return SCENARIO_PASSED;
    }

    // The shown interface button named `name` that a tap on its centre reaches; otherwise none, and
    // `why` says what stands in the way (no such node, hidden, not a button, covered by another).
    Engine::NodeRef FindInterfaceButton(const std::string& name, std::string& why) {
        if (!_frontend->isRunning()) {
            why = "no game is running";
            return {};
        }
        Engine::Application& app = _frontend->app();
        const int sceneIndex = app.scenes().activeSceneIndex();
        auto isButton = [](const Engine::Node& node) {
            return node.getComponent<Scenes::PanelButton>() != nullptr || node.getComponent<UI::ClickAction>() != nullptr;
        };
        Engine::Node* shown = nullptr;
        bool named = false, hidden = false;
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
            for (Engine::Node* child : node.children()) visit(*child);
        };
        for (Engine::Node* root : app.scene().roots()) visit(*root);
        if (shown == nullptr) {
            if (hidden) why = "the interface button \"" + name + "\" is not shown";
            else if (named) why = "\"" + name + "\" is not an interface button";
            else why = "scene " + std::to_string(sceneIndex) + " has no interface button \"" + name + "\"";
            return {};
        }
        // The tap lands on the node's centre; whatever collider is hit there takes it.
        const Engine::Collider2D* hit = app.physics().overlapPoint(shown->position().xy());
        if (hit == nullptr || &hit->node() != shown) {
            why = "the interface button \"" + name + "\" is shown but a tap on it would reach " +
                  (hit == nullptr ? std::string("nothing") : "\"" + hit->node().name() + "\"");
            return {};
        }
        return shown->ref();
    }

    Engine::NodeRef FindButton(UI::ClickableBtnType type, int value) {
        if (!_frontend->isRunning()) return {};
        Engine::NodeRef found;
        std::function<void(Engine::Node&)> visit = [&](Engine::Node& node) {
            if (found || !node.isActiveInHierarchy()) return;
            if (auto* button = node.getComponent<UI::ClickableButton>()) {
                bool match = button->Type() == type;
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
        for (Engine::Node* root : _frontend->app().scene().roots()) visit(*root);
        return found;
    }

    std::string _path;
    std::ostream& _out;
    std::ostream& _err;
    const ScenarioHooks& _hooks;
    HeadlessOptions _options;
    std::vector<Command> _commands;
    HeadlessFrontend* _frontend = nullptr;
    GameProbe* _probe = nullptr;
    TouchDriver* _driver = nullptr;
};

}  // namespace

int RunScenario(const std::string& path, const std::string& dataDir, std::ostream& out, std::ostream& err,
                const ScenarioHooks& hooks) {
    Runner runner(path, dataDir, out, err, hooks);
    return runner.run();
}

const char* ScenarioHelp() {
    return R"(Scenario files: one command a line; '#' starts a comment.
  seed N | design KEY.PATH JSON            (before the first start)
  set KEY INT|true|false|"text" | record JSON   (while no game runs)
  start | restart | app pause|resume|quit | key back
  frames N | wait SECONDS | until KEY OP VALUE [SECONDS]
  down X Y | move X Y | up | cancel | stationary | tap spawn | tap X Y
  place ROW COL | hover ROW COL | button TYPE [VALUE] (an in-world button)
  ui NAME                                 (click a shown interface button by its node name)
  ad interstitial ready|unready|complete | ad rewarded ready|unready|complete|skip
  raise GameOverCanvasController.PlayButtonClicked | raise PauseCanvasController.RefreshButtonClicked
  raise BonusCanvasController.DiceChanged X Y TEMPLATE_INDEX   (a panel's channel raised directly)
  expect KEY OP VALUE | dump          OP: == != < <= > >= contains !contains
)";
}

}  // namespace Sim
