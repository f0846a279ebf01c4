// Gathering a settled scene's frame must not allocate: it runs every frame on phones too.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera_3d.h"
#include "engine/render/label_3d.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/scene_frame.h"
#include "engine/render/shader_material.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

// Builds four rooms with a lamp, a sign and thirty pieces each, gathers them once so that the
// frame's lists reach their size, then counts allocations over fifty more gatherings. Every tenth
// piece plays a cat and is moved and given new parameters in each round. Memory may be taken only
// before the counter is first read, so anything that allocates on first use has to happen above
// that line.
TEST(SceneFrame, ASettledSceneIsGatheredWithoutAllocating) {
    Node root("Root");
    root.add<Camera3D>("Cam").current = true;
    auto mesh = std::make_shared<Mesh>(make_box(glm::vec3(0.5f)), std::make_shared<ShaderMaterial>("shaders/unlit.glsl"));
    std::vector<MeshInstance*> cats;
    for (int room = 0; room < 4; ++room) {
        Node& r = root.add("Room" + std::to_string(room));
        r.set_position({float(room) * 5.0f, 0, 0});
        r.add<OmniLight3D>("Lamp").set_position({0, 2, 0});
        r.add<Label3D>("Sign", "Küche");
        for (int i = 0; i < 30; ++i) {
            auto& mi = r.add<MeshInstance>("Piece" + std::to_string(i), mesh);
            mi.set_position({float(i) * 0.1f, 0, 0});
            if (i % 10 == 0) cats.push_back(&mi);
        }
    }
    root.add<DirectionalLight3D>("Sun");

    SceneFrame frame;
    collect_scene(root, frame);  // the lists grow to the scene's size once
    // Setting both names now creates their entries; the counted loop then only replaces values
    // under names that exist.
    for (MeshInstance* cat : cats) {
        cat->set_instance_parameter("fur_motion", glm::vec3(0.0f));
        cat->set_instance_parameter("fur_spin", 0.0f);
    }
    // 4 rooms times 30 pieces; the 12 cats (pieces 0, 10 and 20 of each room) are among them.
    ASSERT_EQ(frame.meshes.size(), 120u);

    const std::size_t before = testing::allocation_count();
    for (int f = 0; f < 50; ++f) {
        // What a frame of living cats changes: places and per-instance parameters.
        for (MeshInstance* cat : cats) {
            cat->set_position(cat->position() + glm::vec3(0.01f, 0, 0));
            cat->set_instance_parameter("fur_motion", glm::vec3(0.01f * float(f), 0, 0));
            cat->set_instance_parameter("fur_spin", 0.1f * float(f));
        }
        collect_scene(root, frame);
    }
    // A difference, because the counter already holds what building the scene took.
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    EXPECT_EQ(frame.meshes.size(), 120u);
    EXPECT_EQ(frame.omni_lights.size(), 4u);
}

}  // namespace
}  // namespace fellnest
