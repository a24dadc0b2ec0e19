// Channels heard by components: adding in onEnable and removing in onDisable gives activation order.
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
    void onEnable() override { Raiser::Happened.add(this, &FirstHearer::HappenedHandler); }
    void onDisable() override { Raiser::Happened.remove(this, &FirstHearer::HappenedHandler); }
    void HappenedHandler(int value) { heard.push_back("first " + std::to_string(value)); }
};

class SecondHearer : public Engine::Component {
public:
    void onEnable() override { Raiser::Happened.add(this, &SecondHearer::HappenedHandler); }
    void onDisable() override { Raiser::Happened.remove(this, &SecondHearer::HappenedHandler); }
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

}  // namespace
