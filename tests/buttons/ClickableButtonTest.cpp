// In-world buttons driven by touches through the engine's input and pointer handling.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Events/Subscriptions.h"
#include "UI/ClickableButton.h"

namespace {

using UI::ClickableBtnType;
using UI::ClickableButton;

// Two buttons side by side at the top of a portrait screen, and empty space below them.
constexpr Engine::Vector3 pauseAt{-1.0f, 2.0f, 0.0f};
constexpr Engine::Vector3 backAt{1.0f, 2.0f, 0.0f};
constexpr Engine::Vector3 nowhere{0.0f, -3.0f, 0.0f};

class ClickableButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.camera().setScreenSize(540, 960);
        app.camera().setOrthographicSize(5.0f);
        app.camera().setPosition({0.0f, 0.0f, -10.0f});
        pause = makeButton("Pause", pauseAt, ClickableBtnType::PAUSE);
        back = makeButton("Back", backAt, ClickableBtnType::BACK);

        listening.add(ClickableButton::ButtonSelected, this,
                      [this](Engine::NodeRef node, ClickableBtnType type) { note("Selected", node, type); });
        listening.add(ClickableButton::ButtonClicked, this,
                      [this](Engine::NodeRef node, ClickableBtnType type) { note("Clicked", node, type); });
        listening.add(ClickableButton::ButtonExit, this,
                      [this](Engine::NodeRef node, ClickableBtnType type) { note("Exit", node, type); });
    }
    void TearDown() override { listening.clear(); }

    Engine::NodeRef makeButton(const char* name, Engine::Vector3 at, ClickableBtnType type) {
        Engine::Node& node = app.createNode(name);
        node.setPosition(at);
        node.addComponent<Engine::BoxCollider2D>(Engine::Vector2{0.9f, 0.9f});
        node.addComponent<ClickableButton>(type);
        return node.ref();
    }

    // Writes "Channel Node TYPE", checking that the node raised is the one carrying the type.
    void note(const char* channel, Engine::NodeRef node, ClickableBtnType type) {
        std::string text = channel;
        text += ' ';
        text += node ? node->name() : std::string("<none>");
        text += ' ';
        text += UI::ClickableBtnTypeName(type);
        if (node && node->getComponent<ClickableButton>()->Type() != type) text += " (type mismatch)";
        reports.push_back(text);
    }

    Engine::Vector2 pixels(Engine::Vector3 world) {
        const Engine::Vector3 screen = app.camera().worldToScreen(world);
        return {screen.x, screen.y};
    }

    // Finger down at the first point, moved through the others in turn, lifted at the last; one frame each.
    void drag(const std::vector<Engine::Vector3>& path) {
        app.input().fingerDown(0, pixels(path.front()));
        app.step(1.0f / 60.0f);
        for (size_t i = 1; i < path.size(); ++i) {
            app.input().fingerMove(0, pixels(path[i]));
            app.step(1.0f / 60.0f);
        }
        app.input().fingerUp(0, pixels(path.back()));
        app.step(1.0f / 60.0f);
        app.step(1.0f / 60.0f);
    }

    Engine::Application app;
    Engine::NodeRef pause;
    Engine::NodeRef back;
    std::vector<std::string> reports;
    Events::Subscriptions listening;
};

struct TouchCase {
    const char* what;
    std::vector<Engine::Vector3> path;
    std::vector<std::string> reports;
};

TEST_F(ClickableButtonTest, TouchPathsGiveTheirReports) {
    const TouchCase cases[] = {
        {"tap", {pauseAt}, {"Selected Pause PAUSE", "Clicked Pause PAUSE"}},
        {"press, slide off, release elsewhere", {pauseAt, nowhere}, {"Selected Pause PAUSE", "Exit Pause PAUSE"}},
        {"press on one, release on the other", {pauseAt, backAt}, {"Selected Pause PAUSE", "Exit Pause PAUSE"}},
        {"slide off and back, release over it",
         {pauseAt, nowhere, pauseAt},
         {"Selected Pause PAUSE", "Exit Pause PAUSE", "Clicked Pause PAUSE"}},
        {"press elsewhere, slide onto a button, release", {nowhere, backAt}, {}},
        {"press and release elsewhere", {nowhere}, {}},
    };
    for (const TouchCase& c : cases) {
        reports.clear();
        drag(c.path);
        EXPECT_EQ(reports, c.reports) << c.what;
    }
}

// A finger may lift somewhere else with no move frame in between, or the system may cancel the touch:
// either way the button has been left, so a pressed look can always be undone.
TEST_F(ClickableButtonTest, LiftOffElsewhereOrCancelGivesExitWithoutClick) {
    struct Release {
        const char* what;
        bool cancel;
    };
    for (const Release r : {Release{"lift elsewhere at once", false}, Release{"cancel over it", true}}) {
        reports.clear();
        app.input().fingerDown(0, pixels(pauseAt));
        app.step(1.0f / 60.0f);
        if (r.cancel) app.input().fingerCancel(0);
        else app.input().fingerUp(0, pixels(nowhere));
        app.step(1.0f / 60.0f);
        app.step(1.0f / 60.0f);
        EXPECT_EQ(reports, (std::vector<std::string>{"Selected Pause PAUSE", "Exit Pause PAUSE"})) << r.what;
    }
}

// The list of every type is what a button's name is looked up in: a type missing from it could not be
// named at all (in a scenario's "button" line), so it must hold each enumerator once, each name must
// lead back to its type, and no number past the list's end may have a name.
TEST(ClickableBtnTypes, EveryTypesNameLeadsBackToIt) {
    std::set<std::string_view> names;
    for (size_t i = 0; i < UI::AllClickableBtnTypes.size(); ++i) {
        const ClickableBtnType type = UI::AllClickableBtnTypes[i];
        EXPECT_EQ(static_cast<size_t>(type), i) << "the list follows the enumeration's order";
        EXPECT_NE(UI::ClickableBtnTypeName(type), "?") << i;
        EXPECT_TRUE(names.insert(UI::ClickableBtnTypeName(type)).second) << UI::ClickableBtnTypeName(type);
        EXPECT_EQ(UI::ClickableBtnTypeNamed(UI::ClickableBtnTypeName(type)), type) << UI::ClickableBtnTypeName(type);
    }
    for (const char* unknown : {"", "?", "pause", "DICE "}) EXPECT_EQ(UI::ClickableBtnTypeNamed(unknown), std::nullopt);
    const auto past = static_cast<ClickableBtnType>(UI::AllClickableBtnTypes.size());
    EXPECT_EQ(UI::ClickableBtnTypeName(past), "?") << "an enumerator past the list's end: add it to the list";
}

}  // namespace
