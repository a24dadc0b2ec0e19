// Nodes: handles that outlive their node, world placement through the hierarchy, and hierarchy edits.
#include "EngineFixture.h"

#include "Engine/Log.h"
#include "Engine/NodeRef.h"

namespace EngineTest {
namespace {

using Engine::Node;
using Engine::NodeRef;
using Engine::Vector3;

// These tests build small hierarchies and read them back through handles, world and local
// placement, child order, tags and component lookup. Almost no frame is run: each edit must show
// in the very next query. A NodeRef is how a test keeps hold of a node across its destruction,
// since it can still be asked and compared afterwards. Expected placements are worked out by hand
// from scale, turn and shift.
class Nodes : public Fixture {};

TEST_F(Nodes, HandleOfADestroyedNodeReadsNoneAndAReusedSlotDoesNotReviveIt) {
    Node& a = app.createNode("A");
    Node& child = app.createNode("Child", a.ref());
    NodeRef ref = a.ref(), childRef = child.ref(), copy = ref;
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.get(), &a);
    EXPECT_EQ(ref->name(), "A");
    EXPECT_EQ(ref, copy);
    app.destroy(ref);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(childRef);
    // Equality may not depend on the node being alive, or two handles of one node would part when
    // it goes.
    EXPECT_EQ(ref, copy) << "handles of one node stay equal";

    // New nodes take the freed slots; the old handles must stay none.
    std::vector<NodeRef> fresh;
    // Two slots were freed, so four new nodes are enough to make reuse show.
    for (int i = 0; i < 4; ++i) fresh.push_back(app.createNode("B").ref());
    bool slotReused = false;
    for (NodeRef f : fresh) {
        slotReused |= f.index() == ref.index();
        // A new handle may have the index of the old one and must still differ from it, so the
        // index alone does not identify a node.
        EXPECT_NE(f, ref);
    }
    // Without a reused slot the checks on the old handle would prove nothing.
    EXPECT_TRUE(slotReused);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(NodeRef());
    EXPECT_EQ(NodeRef(nullptr), NodeRef());
}

TEST_F(Nodes, WorldPlacementComposesThroughTurnedAndScaledParents) {
    Node& parent = app.createNode("P");
    parent.setPosition({1.0f, 2.0f, -1.0f});
    parent.setRotation({0.0f, 0.0f, 90.0f});
    parent.setLocalScale(2.0f);
    Node& child = app.createNode("C", parent.ref());
    child.setLocalPosition({1.0f, 0.0f, -0.5f});
    child.setLocalRotation({10.0f, 0.0f, 30.0f});
    // The parent scales (1, 0) to (2, 0), turns it by 90 degrees to (0, 2) and shifts it by (1,
    // 2), giving (1, 4). Depth is scaled and shifted only: -0.5 * 2 - 1 = -2.
    EXPECT_TRUE(Engine::approximately(child.position(), {1.0f, 4.0f, -2.0f}, 1e-5f));
    // Turns add up per axis: z is 90 + 30 = 120, and x stays 10.
    EXPECT_EQ(child.rotation(), (Vector3{10.0f, 0.0f, 120.0f}));
    EXPECT_EQ(child.lossyScale(), (Vector3{2.0f, 2.0f, 2.0f}));

    child.setPosition({-3.0f, 2.0f, 0.0f});
    EXPECT_TRUE(Engine::approximately(child.position(), {-3.0f, 2.0f, 0.0f}, 1e-5f));
    // The same steps backwards: (-3, 2) minus (1, 2) is (-4, 0), turned back by 90 degrees it is
    // (0, 4), and halved (0, 2). Depth is (0 + 1) / 2 = 0.5.
    EXPECT_TRUE(Engine::approximately(child.localPosition(), {0.0f, 2.0f, 0.5f}, 1e-5f));
    const Vector3 p{0.3f, -0.7f, 0.2f};
    EXPECT_TRUE(Engine::approximately(child.inverseTransformPoint(child.transformPoint(p)), p, 1e-5f));
}

TEST_F(Nodes, ReparentingKeepsWorldPlacementOrLocalValues) {
    Node& group = app.createNode("Group");
    group.setPosition({0.0f, -4.9f, 0.0f});
    group.setLocalScale(0.5f);
    group.setRotation({0.0f, 0.0f, -90.0f});
    Node& die = app.createNode("Die");
    die.setPosition({1.0f, 1.0f, -1.5f});
    // With true the world placement stays and the local values are recalculated: under a scale of
    // 0.5 the local scale has to become 2 for the world scale to remain 1.
    die.setParent(group.ref(), true);
    EXPECT_TRUE(Engine::approximately(die.position(), {1.0f, 1.0f, -1.5f}, 1e-5f));
    EXPECT_TRUE(Engine::approximately(die.lossyScale(), {1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(die.rotation().z, 0.0f);
    const Vector3 local = die.localPosition();
    // With false the local values stay, so what was the local position under the group becomes the
    // world position.
    die.setParent({}, false);
    EXPECT_EQ(die.parent(), nullptr);
    EXPECT_EQ(die.position(), local);
    EXPECT_EQ(app.scene().roots().back(), &die);
}

TEST_F(Nodes, ChildOrderFindAndSiblingIndex) {
    Node& group = app.createNode("Group");
    Node& a = app.createNode("First", group.ref());
    Node& b = app.createNode("Second", group.ref());
    app.createNode("Pip", b.ref());
    EXPECT_EQ(group.childCount(), 2);
    EXPECT_EQ(group.child(0), &a);
    EXPECT_EQ(group.child(1), &b);
    EXPECT_EQ(group.child(2), nullptr);
    // An index outside the children, on either side, gives null.
    EXPECT_EQ(group.child(-1), nullptr);
    // A slash goes down one level for each name, whereas findInDescendants and app.find reach Pip
    // by its name alone.
    EXPECT_EQ(group.find("Second/Pip"), b.child(0));
    EXPECT_EQ(group.find("Third"), nullptr);
    EXPECT_EQ(group.findInDescendants("Pip"), b.child(0));
    EXPECT_EQ(app.find("Pip"), b.child(0));
    // Moving Second to the front pushes First from index 0 to 1.
    b.setSiblingIndex(0);
    EXPECT_EQ(group.child(0), &b);
    EXPECT_EQ(a.siblingIndex(), 1);
    a.setParent(group.ref());  // same parent: the order stays
    EXPECT_EQ(group.child(1), &a);
    a.destroy();
    EXPECT_EQ(group.childCount(), 1);
}

TEST_F(Nodes, AttachingBelowItselfOrToADestroyedParentIsRefused) {
    Engine::LogCapture log;
    Node& top = app.createNode("Top");
    Node& below = app.createNode("Below", top.ref());
    // Top would become a child of its own child, closing a loop. The call must leave both parents
    // as they were.
    top.setParent(below.ref());
    EXPECT_EQ(top.parent(), nullptr);
    EXPECT_EQ(below.parent(), &top);
    Node& gone = app.createNode("Gone");
    NodeRef goneRef = gone.ref();
    gone.destroy();
    below.setParent(goneRef);
    // A refused parent leaves the old one in place; the node does not become a root.
    EXPECT_EQ(below.parent(), &top);
    // One line for each of the two refusals.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(Nodes, TagsAndActiveInHierarchy) {
    Node& a = app.createNode("A");
    a.setTag("Cell");
    Node& b = app.createNode("B", a.ref());
    b.setTag("Cell");
    app.createNode("C").setTag("SpawnArea");
    // Parent and child carry the tag, so the search covers nested nodes as well as roots.
    EXPECT_EQ(app.findAllWithTag("Cell").size(), 2u);
    EXPECT_EQ(app.findWithTag("SpawnArea")->name(), "C");
    EXPECT_TRUE(b.compareTag("Cell"));
    a.setActive(false);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.isActiveInHierarchy());
}

// A final component type is looked up by its exact type, any other by a cast: both must find the
// first live match and pass over other types, removed components and derived types as the cast does.
struct Base : Engine::Component {};
struct Derived : Base {};
struct Sealed final : Engine::Component {
    // The number tells the two Sealed components on one node apart.
    explicit Sealed(int tag) : tag(tag) {}
    int tag;
};

TEST_F(Nodes, ComponentLookupFindsTheFirstLiveMatchOfFinalAndOpenTypes) {
    Node& n = app.createNode("N");
    EXPECT_EQ(n.getComponent<Sealed>(), nullptr);
    Derived& derived = n.addComponent<Derived>();
    Sealed& first = n.addComponent<Sealed>(1);
    n.addComponent<Sealed>(2);
    // Base is not final, so asking for it also finds the component of the derived type.
    EXPECT_EQ(n.getComponent<Base>(), &derived);
    EXPECT_EQ(n.getComponent<Derived>(), &derived);
    EXPECT_EQ(n.getComponent<Sealed>(), &first);
    // A const type must find the same object, although an exact comparison of types is used for
    // final ones.
    EXPECT_EQ(n.getComponent<const Sealed>(), &first);
    n.removeComponent(first);
    ASSERT_NE(n.getComponent<Sealed>(), nullptr);
    // The second Sealed takes over at once, with no frame in between.
    EXPECT_EQ(n.getComponent<Sealed>()->tag, 2);
    n.removeComponent(derived);
    EXPECT_EQ(n.getComponent<Base>(), nullptr);
}

}  // namespace
}  // namespace EngineTest
