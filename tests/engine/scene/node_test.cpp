/*
 * Exercises Node on its own, without a SceneTree: lookup by path and prefix, sibling names,
 * ownership on removal, transforms, marks and visibility. The NodeTree fixture builds a fresh
 * small house for each test that uses it, so one test's moves and removals cannot reach the next.
 * The transform tests read a global position, change an ancestor and read again, so that a result
 * left over from the earlier reading would show.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace fellnest {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

void expect_near(const glm::vec3& got, const glm::vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// root
//   Room
//     HumanBed
//       Blanket
//         CatLump
//       Pillow
//     CatBed
//   Kitchen
//     CatBowl
struct NodeTree : ::testing::Test {
    // The order of these members matters: they are initialised from top to bottom, and each add()
    // needs its parent's reference to be bound already. It also fixes the sibling order that the
    // prefix and index checks rely on.
    Node root{"Home"};
    Node& room = root.add("Room");
    Node& bed = room.add("HumanBed");
    Node& blanket = bed.add("Blanket");
    Node& lump = blanket.add("CatLump");
    Node& pillow = bed.add("Pillow");
    Node& cat_bed = room.add("CatBed");
    Node& kitchen = root.add("Kitchen");
    Node& bowl = kitchen.add("CatBowl");
};

TEST_F(NodeTree, PathsLeadToNodesOrToNothing) {
    struct Case {
        const Node* from;
        const char* path;
        const Node* want;
    };
    // A relative path climbs one parent per "..": from lump, four of them pass blanket, bed and
    // room and end at root, from where Kitchen/CatBowl leads down. An absolute path starts with
    // the top node's own name, so /Home/Kitchen works from any depth and /Elsewhere/Kitchen fails
    // at its first part.
    const Case cases[] = {
        {&root, "Room/HumanBed/Blanket/CatLump", &lump},
        {&root, "Room/HumanBed/Blanket/Missing", nullptr},
        {&root, "Room/CatLump", nullptr},  // names are not searched for
        {&lump, "..", &blanket},
        {&lump, "../../Pillow", &pillow},
        {&lump, "../../../../Kitchen/CatBowl", &bowl},
        {&bowl, "../../..", nullptr},  // above the top
        {&bed, ".", &bed},
        {&bed, "", &bed},
        {&bed, "./Blanket/", &blanket},
        {&lump, "/Home/Kitchen", &kitchen},
        {&lump, "/Home", &root},
        {&lump, "/", &root},
        {&lump, "/Elsewhere/Kitchen", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from->get_node(c.path), c.want) << c.from->name() << " -> '" << c.path << "'";
    }
    EXPECT_EQ(lump.path(), "/Home/Room/HumanBed/Blanket/CatLump");
}

TEST_F(NodeTree, PrefixLookupSearchesInTreeOrder) {
    EXPECT_EQ(root.find_child("Cat"), &lump) << "depth first: CatLump comes before CatBed";
    // With false, the search stays among direct children. Those of room are HumanBed and CatBed,
    // so the deeper CatLump is passed over; those of root are Room and Kitchen, so the next search
    // finds nothing.
    EXPECT_EQ(room.find_child("Cat", false), &cat_bed);
    EXPECT_EQ(root.find_child("Cat", false), nullptr);
    EXPECT_EQ(root.find_children("Cat"), (std::vector<Node*>{&lump, &cat_bed, &bowl}));
    EXPECT_EQ(root.find_child("Sofa"), nullptr);
}

TEST(NodeNames, ClashingSiblingNamesTakeTheNextNumber) {
    Node parent("P");
    EXPECT_EQ(parent.add("Lamp").name(), "Lamp");
    EXPECT_EQ(parent.add("Lamp").name(), "Lamp2");
    EXPECT_EQ(parent.add("Lamp").name(), "Lamp3");
    // The trailing number is split off before counting on: Lamp2 is taken, Lamp3 as well, so the
    // result is Lamp4 and not Lamp22. A number that clashes with nothing stays as given, like
    // Bowl7 below.
    EXPECT_EQ(parent.add("Lamp2").name(), "Lamp4");
    EXPECT_EQ(parent.add("Bowl7").name(), "Bowl7");
    EXPECT_EQ(parent.add("Bowl7").name(), "Bowl8");
    // get_node reads a slash as a separator and ".." as the parent, so a node with such a name
    // could not be reached by path. Both are changed on the way in.
    EXPECT_EQ(parent.add("a/b").name(), "a_b");
    EXPECT_EQ(parent.add("..").name(), "Node");
    Node& other = parent.add("Other");
    other.set_name("Lamp");
    // Renaming follows the same rule as adding: Lamp to Lamp4 are in use by now.
    EXPECT_EQ(other.name(), "Lamp5");
    other.set_name("Lamp5");  // its own name does not clash with itself
    EXPECT_EQ(other.name(), "Lamp5");
    Node cousin("Q");
    EXPECT_EQ(cousin.add("Lamp").name(), "Lamp") << "only siblings clash";
}

TEST_F(NodeTree, MoveChildReordersAndRemoveChildHandsOver) {
    room.move_child(cat_bed, 0);
    EXPECT_EQ(cat_bed.index(), 0u);
    EXPECT_EQ(bed.index(), 1u);
    room.move_child(cat_bed, 99);  // clamped to the end
    EXPECT_EQ(cat_bed.index(), 1u);

    // A refused removal hands back null and leaves bowl with kitchen, which the next call depends
    // on.
    EXPECT_EQ(room.remove_child(bowl), nullptr) << "not a child of room";
    // Ownership passes to taken, so the bowl reference stays valid only as long as taken holds the
    // node.
    std::unique_ptr<Node> taken = kitchen.remove_child(bowl);
    ASSERT_EQ(taken.get(), &bowl);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(kitchen.child_count(), 0u);
}

TEST_F(NodeTree, GlobalTransformFollowsParentChanges) {
    room.set_position({10, 0, 0});
    bed.set_position({0, 0, -2});
    lump.set_position({1, 0.5f, 0});
    expect_near(lump.global_position(), {11, 0.5f, -2}, "before");
    room.set_euler(PI / 2, 0);  // a quarter turn to the left: local -Z now points to global -X
    room.set_scale(glm::vec3(2.0f));
    // The bed's local (0, 0, -2) is scaled to (0, 0, -4), turned to (-4, 0, 0) and moved by 10 to
    // x = 6. The lump is at (1, 0.5, -2) within room, which becomes (2, 1, -4), then (-4, 1, -2)
    // after the turn, and finally (6, 1, -2).
    expect_near(bed.global_position(), {6, 0, 0}, "parent turned and scaled");
    expect_near(lump.global_position(), {6, 1, -2}, "grandchild follows");
    room.set_position({0, 0, 0});
    expect_near(lump.global_position(), {-4, 1, -2}, "after a second change");
}

TEST_F(NodeTree, ReparentKeepsOrResetsTheGlobalTransform) {
    room.set_position({5, 0, 0});
    kitchen.set_position({0, 0, 3});
    kitchen.set_euler(PI, 0);
    lump.set_position({1, 0, 0});
    const glm::vec3 before = lump.global_position();
    // The lump is at (6, 0, 0) globally. Kitchen is 3 along z and turned by half, so to stay in
    // place under bowl the local position has to become (-6, 0, 3).
    ASSERT_TRUE(lump.reparent(bowl));
    EXPECT_EQ(lump.parent(), &bowl);
    expect_near(lump.global_position(), before, "kept");
    expect_near(bowl.to_global(lump.position()), before, "local agrees with the new parent");

    // With false the local transform is carried over unchanged, so the pillow jumps from room's
    // place at (5, 0, 0) to kitchen's at (0, 0, 3).
    ASSERT_TRUE(pillow.reparent(kitchen, false));
    const glm::vec3 local = pillow.position();
    expect_near(pillow.global_position(), kitchen.to_global(local), "reset: local kept");

    // Hanging room below its own descendant, or below itself, would close a loop and cut it off
    // from root. The call refuses and leaves the parent as it was.
    EXPECT_FALSE(room.reparent(blanket)) << "into its own subtree";
    EXPECT_FALSE(room.reparent(room));
    EXPECT_EQ(room.parent(), &root);
}

TEST(NodeTransform, ToGlobalAndToLocalAreInverse) {
    Node a("A");
    Node& b = a.add("B");
    a.set_position({1, 2, 3});
    a.set_euler(0.3f, -0.4f, 0.2f);
    a.set_scale({2, 1, 0.5f});
    b.set_position({-1, 0, 4});
    b.set_euler(1.1f, 0.0f);
    const glm::vec3 p(0.5f, -2, 7);
    // The uneven scale of a acts on the already turned b, which gives a shear. The way back
    // therefore has to undo the whole chain, not one combined rotation and scale.
    expect_near(b.to_local(b.to_global(p)), p, "round trip");
    expect_near(b.to_global({0, 0, 0}), b.global_position(), "origin");
    b.set_global_position({3, 3, 3});
    expect_near(b.global_position(), {3, 3, 3}, "set_global_position");
}

TEST(NodeTransform, EulerAnglesFollowTheDocumentedSigns) {
    Node n;
    n.set_euler(PI / 2, 0);
    expect_near(n.to_global({0, 0, -1}), {-1, 0, 0}, "positive yaw turns forward towards -X");
    n.set_euler(0, 0.5f);
    // A pitch of 0.5 lifts the unit forward vector to y = sin(0.5), about 0.479, hence the bound
    // of 0.4.
    EXPECT_GT(n.to_global({0, 0, -1}).y, 0.4f) << "positive pitch looks up";
    n.set_euler(0.7f, -0.3f, 0.2f);
    // The angles come back in the order of set_euler's arguments, so x holds the yaw and not a
    // turn about the X axis.
    const glm::vec3 e = n.euler();
    EXPECT_NEAR(e.x, 0.7f, 1e-5f);
    EXPECT_NEAR(e.y, -0.3f, 1e-5f);
    EXPECT_NEAR(e.z, 0.2f, 1e-5f);
    EXPECT_NEAR(n.yaw(), 0.7f, 1e-5f);
}

TEST(NodeTransform, LookAtPointsForwardAtTheTarget) {
    Node parent("P");
    parent.set_euler(1.0f, 0.0f);  // the parent's turn must not leak into the result
    parent.set_position({2, 0, 0});
    Node& eye = parent.add("Eye");
    eye.look_at({2, 0, 10});
    // The eye sits at its parent's origin (2, 0, 0), so the target lies straight along +Z.
    // Subtracting the eye's position removes the translation and leaves a pure direction, of
    // length one because nothing here is scaled.
    glm::vec3 forward = eye.to_global({0, 0, -1}) - eye.global_position();
    expect_near(forward, {0, 0, 1}, "towards the target");
    // The cross product of the view direction and a parallel up vector is zero, and normalising
    // that would give NaN.
    eye.look_at({2, 5, 0});  // straight up along the up vector: no NaN
    forward = eye.to_global({0, 0, -1}) - eye.global_position();
    expect_near(forward, {0, 1, 0}, "straight up");
}

TEST(NodeTransform, SetGlobalTransformUnderAScaledParentKeepsTheMatrix) {
    Node parent("P");
    parent.set_scale(glm::vec3(3.0f));
    parent.set_euler(0.5f, 0.0f);
    Node& child = parent.add("C");
    Node other("O");
    other.set_position({1, 2, 3});
    other.set_euler(-0.4f, 0.3f);
    // The parent's scale is uniform and so does not shear the turned child. A local scale of one
    // third cancels it, and the matrix can be met exactly.
    child.set_global_transform(other.global_transform());
    const glm::mat4& got = child.global_transform();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], other.global_transform()[c][r], 1e-5f);
    }
}

TEST(NodeMarks, MarksCarryValues) {
    Node n("Head");
    n.add_mark("touch");
    n.add_mark("zone", "head");
    EXPECT_TRUE(n.has_mark("touch"));
    // The pointer tells whether the mark exists, the value behind it what it carries: a mark added
    // without a value yields a valid pointer to a null value, a missing mark a null pointer.
    ASSERT_NE(n.mark("touch"), nullptr);
    EXPECT_TRUE(n.mark("touch")->is_null());
    EXPECT_EQ(n.mark_text("zone"), "head");
    n.add_mark("zone", "chin");  // replaces the value
    EXPECT_EQ(n.mark_text("zone"), "chin");
    EXPECT_EQ(n.marks().size(), 2u);
    EXPECT_TRUE(n.remove_mark("zone"));
    EXPECT_FALSE(n.remove_mark("zone"));
    EXPECT_EQ(n.mark("zone"), nullptr);
    EXPECT_EQ(n.mark_text("touch"), "") << "not a text";
}

TEST_F(NodeTree, VisibilityInTreeNeedsEveryAncestor) {
    EXPECT_TRUE(lump.is_visible_in_tree());
    // This changes bed's own flag alone. The lump keeps its flag and is hidden through its
    // ancestor, so showing bed again brings it back without touching the lump.
    bed.set_visible(false);
    EXPECT_TRUE(lump.visible());
    EXPECT_FALSE(lump.is_visible_in_tree());
    EXPECT_TRUE(cat_bed.is_visible_in_tree());
    bed.set_visible(true);
    EXPECT_TRUE(lump.is_visible_in_tree());
}

}  // namespace
}  // namespace fellnest
