#include "engine/render/scene_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/label_3d.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/sprite_3d.h"

namespace fellnest {
namespace {

template <class Draw, class T>
std::vector<const T*> nodes_of(const std::vector<Draw>& draws, const T* Draw::*field) {
    std::vector<const T*> out;
    for (const Draw& d : draws) out.push_back(d.*field);
    return out;
}

// Root
//   Overview    camera, not current
//   Env         world environment
//   Living      moved to (0, 0, -5)
//     Sofa      box 2 x 1 x 1 at (1, 0, 0)
//     Empty     mesh instance without a mesh
//     Lamp      omni light at (0, 2, 0)
//     Off       omni light with energy 0
//     Tag       label
//     Stand-in  shadow-only box
//   Storage     hidden
//     Crate     box
//     Hidden    omni light
//     Close     camera, current
//     Heart     sprite
//   Sun         directional light pointing down
struct Flat : ::testing::Test {
    Node root{"Root"};
    Camera3D& overview = root.add<Camera3D>("Overview");
    WorldEnvironment& env = root.add<WorldEnvironment>("Env");
    Node& living = root.add("Living");
    MeshInstance& sofa = living.add<MeshInstance>("Sofa", std::make_shared<Mesh>(make_box({2, 1, 1}), nullptr));
    MeshInstance& empty = living.add<MeshInstance>("Empty");
    OmniLight3D& lamp = living.add<OmniLight3D>("Lamp");
    OmniLight3D& off = living.add<OmniLight3D>("Off");
    Label3D& tag = living.add<Label3D>("Tag", "Sofa");
    MeshInstance& stand_in = living.add<MeshInstance>("StandIn", std::make_shared<Mesh>(make_box(glm::vec3(1)), nullptr));
    Node& storage = root.add("Storage");
    MeshInstance& crate = storage.add<MeshInstance>("Crate", std::make_shared<Mesh>(make_box(glm::vec3(1)), nullptr));
    OmniLight3D& hidden_lamp = storage.add<OmniLight3D>("Hidden");
    Camera3D& close = storage.add<Camera3D>("Close");
    Sprite3D& heart = storage.add<Sprite3D>("Heart", "assets/ui/heart.png");
    DirectionalLight3D& sun = root.add<DirectionalLight3D>("Sun");
    SceneFrame frame;

    Flat() {
        living.set_position({0, 0, -5});
        sofa.set_position({1, 0, 0});
        lamp.set_position({0, 2, 0});
        off.energy = 0.0f;
        stand_in.set_cast_shadow(CastShadow::ShadowsOnly);
        storage.set_visible(false);
        close.current = true;
        sun.set_position({0, 10, 0});
        sun.look_at({0, 0, 0}, {0, 0, -1});
    }
};

TEST_F(Flat, GathersWhatIsShownAndSkipsHiddenBranches) {
    collect_scene(root, frame);
    EXPECT_EQ(nodes_of(frame.meshes, &MeshDraw::instance), (std::vector<const MeshInstance*>{&sofa, &stand_in}));
    EXPECT_EQ(nodes_of(frame.omni_lights, &OmniLightDraw::light), std::vector<const OmniLight3D*>{&lamp});
    EXPECT_EQ(nodes_of(frame.labels, &LabelDraw::label), std::vector<const Label3D*>{&tag});
    EXPECT_TRUE(frame.sprites.empty());
    ASSERT_EQ(frame.directional_lights.size(), 1u);
    EXPECT_EQ(frame.directional_lights[0].light, &sun);

    // Global places, as the renderer needs them.
    const MeshDraw& s = frame.meshes[0];
    EXPECT_EQ(glm::vec3(s.transform[3]), glm::vec3(1, 0, -5));
    EXPECT_EQ(s.world_aabb, Aabb::from_corners({0, -0.5f, -5.5f}, {2, 0.5f, -4.5f}));
    EXPECT_EQ(frame.omni_lights[0].position, glm::vec3(0, 2, -5));
    EXPECT_NEAR(frame.directional_lights[0].direction.y, -1.0f, 1e-5f);

    // Cameras and environments count wherever they are: the current camera in the hidden room.
    EXPECT_EQ(frame.camera, &close);
    EXPECT_EQ(frame.environment, &env.environment);

    // Showing the storage brings its crate, lamp and heart; a switched-on lamp joins, and the
    // frame is refilled rather than added to.
    storage.set_visible(true);
    off.energy = 2.0f;
    collect_scene(root, frame);
    EXPECT_EQ(nodes_of(frame.meshes, &MeshDraw::instance), (std::vector<const MeshInstance*>{&sofa, &stand_in, &crate}));
    EXPECT_EQ(nodes_of(frame.omni_lights, &OmniLightDraw::light), (std::vector<const OmniLight3D*>{&lamp, &off, &hidden_lamp}));
    EXPECT_EQ(nodes_of(frame.sprites, &SpriteDraw::sprite), std::vector<const Sprite3D*>{&heart});
}

TEST_F(Flat, CameraIsTheFirstCurrentOrElseTheFirstAtAll) {
    auto& later = root.add<Camera3D>("Later");
    later.current = true;
    collect_scene(root, frame);
    EXPECT_EQ(frame.camera, &close);  // earlier in tree order
    close.current = false;
    collect_scene(root, frame);
    EXPECT_EQ(frame.camera, &later);
    later.current = false;
    collect_scene(root, frame);
    EXPECT_EQ(frame.camera, &overview);
}

TEST_F(Flat, AHiddenRootShowsNothing) {
    root.set_visible(false);
    collect_scene(root, frame);
    EXPECT_TRUE(frame.meshes.empty());
    EXPECT_TRUE(frame.omni_lights.empty());
    EXPECT_TRUE(frame.directional_lights.empty());
    EXPECT_TRUE(frame.labels.empty());
    EXPECT_EQ(frame.camera, &close);
}

}  // namespace
}  // namespace fellnest
