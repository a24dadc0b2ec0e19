// Dice-group queries on real nodes: child lists and ids, the placement test, scale, spawn defaults.
#include "Dice/DiceData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Dice/DiceComponent.h"
#include "Dice/DiceSpawnSettings.h"
#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Vocabulary/Tags.h"

namespace {

using Engine::NodeRef;
using Engine::Vector3;

// Checks the dice-group queries on real nodes, where a group is a parent node whose children carry
// dice. The helpers build such groups and place tagged colliders in the world. The placement tests
// then chain two queries: the child list of a group goes into the match query, which returns the
// cell node found under each die. The application and the tags are declared before the data
// object, which takes the address of the tags, and they are destroyed after it.
class DiceModelTest : public ::testing::Test {
protected:
    Engine::Application app;
    UI::Tags tags;
    Dice::DiceData data{&tags};

    /// A die of `value` under `group` at the local position `at`.
    NodeRef die(NodeRef group, int value, Vector3 at = {}) {
        Engine::Node& node = app.createNode("Die" + std::to_string(value), group);
        node.setLocalPosition(at);
        node.addComponent<Dice::DiceComponent>(value);
        return node.ref();
    }

    /// A one-unit box collider tagged `tag` at world (x, y, z).
    NodeRef collider(const std::string& name, const std::string& tag, Vector3 at) {
        Engine::Node& node = app.createNode(name);
        node.setTag(tag);
        node.setPosition(at);
        node.addComponent<Engine::BoxCollider2D>(Engine::Vector2{1.0f, 1.0f});
        return node.ref();
    }

    std::vector<std::string> names(const std::vector<NodeRef>& list) {
        std::vector<std::string> out;
        // An empty reference becomes a visible placeholder, so a wrong entry fails the comparison
        // instead of being dereferenced.
        for (const NodeRef& ref : list) out.push_back(ref ? ref->name() : "<none>");
        return out;
    }
};

TEST_F(DiceModelTest, ChildListsAndIdsFollowChildOrder) {
    NodeRef group = app.createNode("Group").ref();
    NodeRef two = die(group, 2);
    NodeRef one = die(group, 1);
    EXPECT_EQ(data.GetChildList(group), (std::vector<NodeRef>{two, one}));
    // An id is the die's value minus one, so values 2 and 1 give 1 and 0, and a 7 gives 6.
    EXPECT_EQ(data.GetChildIds(group), (std::vector<int>{1, 0}));

    NodeRef single = app.createNode("Single").ref();
    die(single, 7);
    EXPECT_EQ(data.GetChildIds(single), (std::vector<int>{6}));

    EXPECT_TRUE(data.GetChildIds(NodeRef{}).empty());
    app.destroy(group);
    EXPECT_TRUE(data.GetChildIds(group).empty());

    // Capturing starts only here, so the expected error can come only from GetChildList, not from
    // the id queries above.
    Engine::LogCapture log;
    EXPECT_TRUE(data.GetChildList(group).empty());
    EXPECT_TRUE(log.contains("no longer exists", Engine::LogLevel::ERROR));
}

TEST_F(DiceModelTest, ChildIdsLeaveOutAChildWithoutADie) {
    NodeRef group = app.createNode("Group").ref();
    die(group, 4);
    app.createNode("Arrow", group);
    die(group, 3);
    Engine::LogCapture log;
    // The child without a die is reported and skipped, so the ids 3 and 2 can no longer be paired
    // with children by position.
    EXPECT_EQ(data.GetChildIds(group), (std::vector<int>{3, 2}));
    EXPECT_TRUE(log.contains("Arrow", Engine::LogLevel::ERROR));
}

struct MatchCase {
    const char* name;
    std::vector<Vector3> dice;  // world positions of the group's dice, child order
    std::vector<std::string> cells;
};
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

// DiceModelTest already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class MatchTest : public DiceModelTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchTest, FindsTheFreeCellUnderEachDie) {
    // Two free cells, one occupied cell (collider off), the spawn area, and a button lying over a cell.
    collider("FreeA", "Cell", {0.0f, 0.0f, 0.0f});
    collider("FreeB", "Cell", {1.5f, 0.0f, 0.0f});
    NodeRef taken = collider("Taken", "Cell", {3.0f, 0.0f, 0.0f});
    // Switching the collider off is what marks the cell as occupied: the node and its tag stay,
    // yet the query no longer finds it.
    taken->getComponent<Engine::BoxCollider2D>()->setEnabled(false);
    collider("SpawnArea", "SpawnArea", {0.0f, -5.0f, 0.0f});
    collider("Covered", "Cell", {0.0f, 3.0f, 0.0f});
    // The button shares x and y with the covered cell but has a different z. The expected empty
    // result shows that the query does not look past the button to the cell.
    collider("Button", "Button", {0.0f, 3.0f, -1.0f});

    NodeRef group = app.createNode("Group").ref();
    std::vector<NodeRef> dice;
    for (const Vector3& at : GetParam().dice) {
        dice.push_back(die(group, 1));
        dice.back()->setPosition(at);
    }
    EXPECT_EQ(names(data.GetMatchTransformList(data.GetChildList(group))), GetParam().cells);
}

// Each box reaches half a unit from its centre, so the die at x = 1.4 falls within FreeB, which
// spans 1.0 to 2.0. Results follow child order, and a die without a free cell adds no entry, so
// OneFreeOneOccupied returns one cell for two dice. A caller can compare the two sizes to see
// whether the whole group fits.
INSTANTIATE_TEST_SUITE_P(
    Groups, MatchTest,
    ::testing::Values(
        MatchCase{"DoubleOverTwoFreeCells", {{0.2f, 0.1f, -1.0f}, {1.4f, -0.2f, -1.0f}}, {"FreeA", "FreeB"}},
        MatchCase{"DoubleInChildOrder", {{1.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, {"FreeB", "FreeA"}},
        MatchCase{"OneFreeOneOccupied", {{1.5f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}, {"FreeB"}},
        MatchCase{"OffTheBoard", {{20.0f, 20.0f, 0.0f}, {21.5f, 20.0f, 0.0f}}, {}},
        MatchCase{"OverTheSpawnArea", {{0.0f, -5.0f, 0.0f}}, {}},
        MatchCase{"ButtonOnTopOfACell", {{0.0f, 3.0f, 0.0f}}, {}},
        MatchCase{"SingleOverAFreeCell", {{0.4f, 0.4f, 0.0f}}, {"FreeA"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiceModelTest, MatchSkipsAbsentNodesAndAnEmptyList) {
    collider("Cell", "Cell", {0.0f, 0.0f, 0.0f});
    NodeRef group = app.createNode("Group").ref();
    NodeRef gone = die(group, 1);
    NodeRef kept = die(group, 2);
    app.destroy(gone);
    // Both dice were created over the same cell, so a single entry shows that the destroyed one
    // was skipped.
    EXPECT_EQ(names(data.GetMatchTransformList({gone, kept})), (std::vector<std::string>{"Cell"}));
    EXPECT_TRUE(data.GetMatchTransformList({}).empty());
}

TEST_F(DiceModelTest, CellTagComesFromTheTagsAsset) {
    collider("Cell", "Cell", {0.0f, 0.0f, 0.0f});
    NodeRef group = app.createNode("Group").ref();
    die(group, 1);
    Dice::DiceData noTags(nullptr);
    // The same group over the same cell matches nothing without tags and one cell with them.
    EXPECT_TRUE(noTags.GetMatchTransformList(data.GetChildList(group)).empty());
    EXPECT_EQ(data.GetMatchTransformList(data.GetChildList(group)).size(), 1u);
}

TEST_F(DiceModelTest, SetScaleIsUniform) {
    NodeRef group = app.createNode("Group").ref();
    group->setLocalScale(Vector3{2.0f, 3.0f, 0.5f});
    data.SetScale(group, 1.0f);
    EXPECT_EQ(group->localScale(), (Vector3{1.0f, 1.0f, 1.0f}));
    // The factor replaces the scale on all three axes and is not multiplied into the earlier one.
    data.SetScale(group, 0.45f);
    EXPECT_EQ(group->localScale(), (Vector3{0.45f, 0.45f, 0.45f}));

    app.destroy(group);
    Engine::LogCapture log;
    data.SetScale(group, 1.0f);
    EXPECT_TRUE(log.contains("SetScale", Engine::LogLevel::ERROR));
}

TEST(DiceSpawnSettingsTest, SpawnTimeDefaultsAndDesignOverrides) {
    EXPECT_FLOAT_EQ(Dice::DiceSpawnSettings().SpawnTime(), 0.3f);
    // Designated initialisers must follow the declaration order of the fields; a field not named
    // here, such as the spawn time, keeps its default of 0.3.
    const Dice::DiceSpawnSettings settings({.nextDiceScale = 0.5f, .secondChildPosition = {1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(settings.SpawnTime(), 0.3f);
    EXPECT_FLOAT_EQ(settings.NextDiceScale(), 0.5f);
    EXPECT_EQ(settings.SecondChildPosition(), (Vector3{1.0f, 0.0f, 0.0f}));
}

}  // namespace
