// Channels heard by components: subscribing in onEnable, undone at every disable, gives activation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Component.h"
#include "Engine/Node.h"
#include "Events/EventChannel.h"

namespace {

std::vector<std::string> heard;

struct Raiser {
    static inline Events::EventChannel<int> Happened{"Raiser.Happened"};
};

class FirstHearer : public Engine::Component {
public:
    void onEnable() override { subscribe(Raiser::Happened, this, &FirstHearer::HappenedHandler); }
    void HappenedHandler(int value) { heard.push_back("first " + std::to_string(value)); }
};

class SecondHearer : public Engine::Component {
public:
    void onEnable() override { subscribe(Raiser::Happened, this, &SecondHearer::HappenedHandler); }
    void HappenedHandler(int value) { heard.push_back("second " + std::to_string(value)); }
};

TEST(ChannelComponentsTest, HearersFollowActivationOrderAndHearOnce) {
    heard.clear();
    {
        Engine::Application app;
        Engine::Node& second = app.createNode("Second");
        second.addComponent<SecondHearer>();
        Engine::Node& first = app.createNode("First");
        first.addComponent<FirstHearer>();
        Raiser::Happened.raise(1);

        first.setActive(false);
        Raiser::Happened.raise(2);
        first.setActive(true);
        second.setActive(false);
        second.setActive(true);  // now behind the first
        Raiser::Happened.raise(3);
    }
    // Destroying the application disables every component, which leaves no handler behind.
    EXPECT_EQ(Raiser::Happened.handlerCount(), 0u);
    EXPECT_EQ(heard, (std::vector<std::string>{"second 1", "first 1", "second 2", "first 3", "second 3"}));
}

// A hearer that says who it is; the first raise may turn another hearer's node off (or destroy it).
class NamedHearer : public Engine::Component {
public:
    explicit NamedHearer(std::string name) : _name(std::move(name)) {}
    Engine::NodeRef turnsOff;
    bool destroys = false;
    void onEnable() override { subscribe(Raiser::Happened, this, &NamedHearer::HappenedHandler); }
    void HappenedHandler(int value) {
        heard.push_back(_name + " " + std::to_string(value));
        if (Engine::Node* node = turnsOff.get(); node && value == 1) {
            if (destroys) node->destroy();
            else node->setActive(false);
        }
    }

private:
    std::string _name;
};

TEST(ChannelComponentsTest, HearerTurnedOffDuringARaiseHearsItAndTheOrderHolds) {
    for (const bool destroys : {false, true}) {
        SCOPED_TRACE(destroys ? "destroyed" : "deactivated");
        heard.clear();
        {
            Engine::Application app;
            NamedHearer& switcher = app.createNode("Switcher").addComponent<NamedHearer>("switcher");
            Engine::Node& b = app.createNode("B");
            b.addComponent<NamedHearer>("b");
            app.createNode("C").addComponent<NamedHearer>("c");
            app.createNode("D").addComponent<NamedHearer>("d");
            switcher.turnsOff = b.ref();
            switcher.destroys = destroys;

            // b goes while the raise runs, after the switcher and before b is reached: it still hears
            // this raise, and c and d keep their order behind the switcher.
            Raiser::Happened.raise(1);
            EXPECT_EQ(Raiser::Happened.handlerCount(), 3u);
            Raiser::Happened.raise(2);
        }
        EXPECT_EQ(Raiser::Happened.handlerCount(), 0u);
        EXPECT_EQ(heard, (std::vector<std::string>{"switcher 1", "b 1", "c 1", "d 1", "switcher 2", "c 2", "d 2"}));
    }
}

}  // namespace
