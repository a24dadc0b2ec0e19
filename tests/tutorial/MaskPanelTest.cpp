// The tutorial's steps: one mask per new current group, then the end of the tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseSO/IntValue.h"
#include "Demo/UI/MaskPanelController.h"
#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Events/Subscriptions.h"

namespace {

using Demo::MaskPanelController;
using Engine::NodeRef;

// Raises the spawner's event by hand and records what the panel sends out in return. No test here
// runs a frame, so the panel must be listening once it is added to its node and must finish its
// work inside the raise.
class MaskPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three masks with 2, 1 and 2 children.
        const int children[] = {2, 1, 2};
        for (int m = 0; m < 3; ++m) {
            Engine::Node& mask = app.createNode("Mask" + std::to_string(m));
            std::vector<NodeRef> kids;
            for (int c = 0; c < children[m]; ++c) kids.push_back(app.createNode("Mark", mask.ref()).ref());
            mask.setActive(false);
            masks.push_back(mask.ref());
            marks.push_back(kids);
        }
        Engine::Node& panel = app.createNode("MaskPanel");
        panelNode = panel.ref();
        panel.addComponent<MaskPanelController>(MaskPanelController::Design{masks, &maskIndex});

        // Both vectors grow in the same callback, so entry i of each belongs to the same event.
        // The index has to be read here, since the panel has advanced it by the time the raise
        // returns.
        listening.add(MaskPanelController::MaskActivated, this, [this](const std::vector<NodeRef>& list) {
            shown.push_back(list);
            indexWhileShown.push_back(maskIndex.Value());
        });
        listening.add(MaskPanelController::DemoGameCompleted, this, [this] { ++completed; });
    }
    // The events belong to the controller classes, not to an object of this fixture, and the
    // callbacks capture this. Clearing them here drops them while the members they write to still
    // exist.
    void TearDown() override { listening.clear(); }

    static void NewCurrentGroup() { Dice::AbstractBaseDiceSpawnController::CurrentDiceInitalized.raise(); }

    Engine::Application app{1};
    BaseSO::IntValue maskIndex{0};
    std::vector<NodeRef> masks;
    std::vector<std::vector<NodeRef>> marks;
    NodeRef panelNode;
    std::vector<std::vector<NodeRef>> shown;
    std::vector<int> indexWhileShown;
    Events::Subscriptions listening;
    int completed = 0;
};

TEST_F(MaskPanelTest, EachNewGroupShowsTheNextMaskAndTheGroupAfterTheLastEndsTheTutorial) {
    for (int step = 0; step < 3; ++step) {
        NewCurrentGroup();
        // Fatal on purpose: with no event recorded, the back() calls below would read from an
        // empty vector.
        ASSERT_EQ(shown.size(), static_cast<size_t>(step + 1));
        // The children of the step's mask, in child order; the hearers still read the step being shown.
        EXPECT_EQ(shown.back(), marks[static_cast<size_t>(step)]) << step;
        // For step 0 the listener saw 0, while the index reads 1 once the raise is over.
        EXPECT_EQ(indexWhileShown.back(), step);
        EXPECT_EQ(maskIndex.Value(), step + 1);
        EXPECT_EQ(completed, 0);
        // Earlier masks stay shown, later ones are still hidden.
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(masks[static_cast<size_t>(m)]->activeSelf(), m <= step) << step << " " << m;
    }

    // The index is now 3, equal to the number of masks, so this group ends the tutorial: no list
    // is sent and the index stays at 3.
    NewCurrentGroup();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(maskIndex.Value(), 3);
}

TEST_F(MaskPanelTest, TheStepAdvancesAlsoWhenNobodyHearsTheMask) {
    NewCurrentGroup();
    EXPECT_EQ(maskIndex.Value(), 1);
    EXPECT_TRUE(masks[0]->activeSelf());
}

// The index must stay at 0 as well, so a group that arrives while the panel is inactive does not
// use up a step.
TEST_F(MaskPanelTest, AnInactivePanelIgnoresNewGroups) {
    panelNode->setActive(false);
    NewCurrentGroup();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(maskIndex.Value(), 0);
}

}  // namespace
