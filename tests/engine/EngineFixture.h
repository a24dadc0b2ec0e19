// Shared test fixture: an application, a call log, and a component that records its lifecycle in it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Node.h"

namespace EngineTest {

using Calls = std::vector<std::string>;

/// Writes "<name>.<hook>" into the log for every lifecycle hook; optional actions run inside hooks.
class Recorder : public Engine::Component {
public:
    Recorder(Calls& calls, std::string name) : _calls(calls), _name(std::move(name)) {}
    ~Recorder() override {
        if (onFreed) onFreed();
    }

    std::function<void()> onAwake, onEnableDo, onStart, onUpdate, onDisableDo, onFreed;

    void awake() override {
        log("awake");
        run(onAwake);
    }
    void onEnable() override {
        log("onEnable");
        run(onEnableDo);
    }
    void start() override {
        log("start");
        run(onStart);
    }
    void update() override {
        log("update");
        run(onUpdate);
    }
    void onDisable() override {
        log("onDisable");
        run(onDisableDo);
    }
    void onDestroy() override { log("onDestroy"); }
    void onApplicationPause(bool paused) override { log(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { log("quit"); }
    void onPointerDown() override { log("down"); }
    void onPointerExit() override { log("exit"); }
    void onPointerEnter() override { log("enter"); }
    void onPointerUp() override { log("up"); }
    void onPointerClick() override { log("click"); }

    void log(const std::string& what) { _calls.push_back(_name + "." + what); }

private:
    // A copy runs, so that an action may replace or clear itself.
    static void run(const std::function<void()>& action) {
        if (action) {
            auto copy = action;
            copy();
        }
    }

public:
private:
    Calls& _calls;
    std::string _name;
};

class Fixture : public ::testing::Test {
protected:
    /// Runs n frames of dt seconds.
    void frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) app.step(dt);
    }
    /// A node with a Recorder named `name`.
    Recorder& recorded(const std::string& name, Engine::NodeRef parent = {}) {
        return app.createNode(name, parent).addComponent<Recorder>(calls, name);
    }
    /// The log since the last call, then cleared.
    Calls take() {
        Calls out;
        out.swap(calls);
        return out;
    }

    Calls calls;  // before the application: its teardown still records onDisable and onDestroy
    Engine::Application app;
};

}  // namespace EngineTest
