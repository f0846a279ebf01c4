#include "engine/render/mesh_instance.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>

#include "engine/render/label_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_walk.h"

namespace fellnest {
namespace {

TEST(MeshInstance, OverridesBelongToOneInstance) {
    auto frame = std::make_shared<StandardMaterial>("ChairWood");
    auto pad = std::make_shared<StandardMaterial>("ChairPad");
    auto mesh = std::make_shared<Mesh>(make_box({0.4f, 0.9f, 0.4f}), frame);
    ASSERT_TRUE(mesh->add_surface(make_box({0.4f, 0.05f, 0.4f}), pad));

    Node kitchen("Kitchen");
    auto& a = kitchen.add<MeshInstance>("ChairA", mesh);
    auto& b = kitchen.add<MeshInstance>("ChairB", mesh);
    EXPECT_EQ(a.active_material(1), pad);

    auto red = std::make_shared<StandardMaterial>("ChairPad");
    a.set_surface_override_material(1, red);
    EXPECT_EQ(a.active_material(1), red);
    EXPECT_EQ(a.active_material(0), frame);
    EXPECT_EQ(a.surface_override_material(0), nullptr);
    EXPECT_EQ(b.active_material(1), pad);  // the other chair keeps its own cushion

    a.set_surface_override_material(1, nullptr);
    EXPECT_EQ(a.surface_override_material(1), nullptr);
    EXPECT_EQ(a.active_material(1), pad);

    // An override for a surface the mesh does not have shows nowhere.
    a.set_surface_override_material(5, red);
    EXPECT_EQ(a.active_material(5), nullptr);
    EXPECT_EQ(MeshInstance("Empty").active_material(0), nullptr);
}

// Home
//   Room (moved by (10, 0, 0))
//     Shelf (turned a quarter about y, raised by 1)
//       Board   1 x 0.1 x 0.4 box
//       Hidden  (invisible)
//         Vase  0.2 box
//       Tag     a label, no mesh
struct ShelfTree : ::testing::Test {
    Node home{"Home"};
    Node& room = home.add("Room");
    Node& shelf = room.add("Shelf");
    MeshInstance& board = shelf.add<MeshInstance>("Board", std::make_shared<Mesh>(make_box({1, 0.1f, 0.4f}), nullptr));
    Node& hidden = shelf.add("Hidden");
    MeshInstance& vase = hidden.add<MeshInstance>("Vase", std::make_shared<Mesh>(make_box({0.2f, 0.2f, 0.2f}), nullptr));
    Label3D& tag = shelf.add<Label3D>("Tag", "Bücher");

    ShelfTree() {
        room.set_position({10, 0, 0});
        shelf.set_position({0, 1, 0});
        shelf.set_rotation(glm::angleAxis(std::numbers::pi_v<float> / 2, glm::vec3(0, 1, 0)));
        vase.set_position({0.3f, 0.15f, 0});
        hidden.set_visible(false);
    }
};

TEST_F(ShelfTree, WalksFindMeshInstancesInTreeOrder) {
    std::vector<MeshInstance*> found;
    mesh_instances_below(home, Walk::All, found);
    EXPECT_EQ(found, (std::vector<MeshInstance*>{&board, &vase}));
    found.clear();
    mesh_instances_below(home, Walk::Visible, found);
    EXPECT_EQ(found, std::vector<MeshInstance*>{&board});
    // The walk's root counts itself.
    found.clear();
    mesh_instances_below(vase, Walk::Visible, found);
    EXPECT_EQ(found, std::vector<MeshInstance*>{&vase});
}

TEST_F(ShelfTree, SubtreeBoxesInAnySpace) {
    auto expect_box = [](const Aabb& got, glm::vec3 lo, glm::vec3 hi, const char* what) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got.min[i], lo[i], 1e-5f) << what << " min axis " << i;
            EXPECT_NEAR(got.max[i], hi[i], 1e-5f) << what << " max axis " << i;
        }
    };
    // In the shelf's own frame nothing turns.
    expect_box(subtree_aabb(shelf, &shelf), {-0.5f, -0.05f, -0.2f}, {0.5f, 0.05f, 0.2f}, "shelf space");
    expect_box(subtree_aabb(shelf, &shelf, Walk::All), {-0.5f, -0.05f, -0.2f}, {0.5f, 0.25f, 0.2f},
               "shelf space with the hidden vase");
    // In the room the quarter turn swaps x and z and the shelf stands 1 m up.
    expect_box(subtree_aabb(shelf, &room), {-0.2f, 0.95f, -0.5f}, {0.2f, 1.05f, 0.5f}, "room space");
    // Globally the room's offset adds on.
    expect_box(subtree_aabb(shelf), {9.8f, 0.95f, -0.5f}, {10.2f, 1.05f, 0.5f}, "global");
    // A hidden root can still be measured; only what is hidden inside it drops out.
    shelf.set_visible(false);
    expect_box(subtree_aabb(shelf, &shelf), {-0.5f, -0.05f, -0.2f}, {0.5f, 0.05f, 0.2f}, "hidden root");
    // Labels are no meshes, and a subtree without meshes has an empty box.
    EXPECT_TRUE(subtree_aabb(tag).empty());
}

}  // namespace
}  // namespace fellnest
