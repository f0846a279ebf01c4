// A posed cat's frame must not allocate: posing, sampling clips, following bones, boxes and
// skinning run for every cat every frame, on phones too.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/animation_clip.h"
#include "engine/render/bone_attachment_3d.h"
#include "engine/render/gpu_mesh_cache.h"
#include "engine/render/gpu_skin_cache.h"
#include "engine/render/shader_library.h"
#include "gl/gl_fixture.h"
#include "tests/engine/render/two_bone_arm.h"
#include "tests/support/alloc_counter.h"

namespace fellnest::test {
namespace {

// Counts heap allocations while an arm is posed and skinned over and over, first by calling the
// steps directly, then through the skin cache with and without a GPU program. Both tests have the
// same shape: one uncounted round lets buffers grow, the counter is read, and the rounds after it
// must leave it unchanged. Each round changes the pose, since an unchanged one could skip the work
// being measured.
AnimationClip wave() {
    AnimationClip clip;
    clip.name = "wave";
    BoneTrack elbow;
    elbow.bone = "elbow";
    elbow.rotation_times = {0.0f, 1.0f};
    elbow.rotations = {glm::quat(1, 0, 0, 0), quarter_about_z()};
    elbow.position_times = {0.0f, 1.0f};
    elbow.positions = {{1, 0, 0}, {1, 0.1f, 0}};
    clip.tracks = {elbow};
    clip.finish();
    return clip;
}

TEST(SkinFrame, PosingSamplingFollowingAndSkinningAllocateNothing) {
    Node world("World");
    TwoBoneArm arm;
    Skeleton3D& skeleton = world.add_child(std::move(arm.owner));
    auto& zone = skeleton.add<BoneAttachment3D>("Zone", "elbow");
    zone.set_offset_to_rest_point({1.5f, 0.0f, 0.0f});
    auto& tag = world.add<BoneAttachment3D>("Tag", "shoulder");
    tag.set_skeleton(&skeleton);
    const AnimationClip clip = wave();
    ClipPose pose;
    const Geometry& g = arm.mesh->mesh()->surface(0).geometry;
    std::vector<glm::mat4> joints;
    // Sized up front, while pose and joints start empty and take what storage they need in the
    // uncounted frame 0.
    std::vector<SkinnedVertex> out(g.vertex_count());

    auto frame = [&](int f) {
        skeleton.set_position({0.01f * float(f), 0.0f, 0.0f});
        // The last frame samples at 0.02 * 49 = 0.98 s, still inside the clip's one second, so
        // each frame gets a time of its own between the two keys.
        clip.sample(0.02f * float(f), pose);
        apply_pose(pose, skeleton);
        skeleton.set_bone_pose_scale(arm.shoulder, glm::vec3(1.0f + 0.001f * float(f)));
        zone.update();
        tag.update();
        (void)arm.mesh->aabb();
        pose_joints(*arm.skin, skeleton, skeleton_to_instance(*arm.mesh, skeleton), joints);
        skin_vertices(g, joints, out);
    };
    frame(0);
    const std::size_t before = fellnest::testing::allocation_count();
    for (int f = 1; f < 50; ++f) frame(f);
    EXPECT_EQ(fellnest::testing::allocation_count() - before, 0u);
    EXPECT_GT(zone.position().y, 0.1f);  // the frames did move the arm
}

TEST_F(GlTest, SkinnedCopiesArePosedWithoutAllocating) {
    ShaderLibrary shaders(*device, FELLNEST_RES_DIR);
    GlProgram& program = shaders.get("shaders/skin.glsl");
    ASSERT_TRUE(program.captures());
    // A null program makes the cache skin on the CPU, as the skinned_on_cpu check below confirms.
    // The cast gives both entries one type, without which the list's type could not be deduced.
    for (GlProgram* gpu : {&program, static_cast<GlProgram*>(nullptr)}) {
        GpuMeshCache meshes(*device);
        GpuSkinCache skins(*device, gpu);
        TwoBoneArm arm;
        const GpuSurface* shared = meshes.surface(arm.mesh->mesh(), 0);
        ASSERT_NE(shared, nullptr);
        ASSERT_NE(skins.array(*arm.mesh, 0, *shared), nullptr);
        const std::int64_t skinned = skins.skinned();
        const std::size_t before = fellnest::testing::allocation_count();
        for (int f = 1; f < 30; ++f) {
            // The angle runs from 0.05 to 1.45 rad and differs each time, so all 29 rounds skin
            // anew, as the count below expects.
            arm.skeleton.set_bone_pose_rotation(arm.elbow, glm::angleAxis(0.05f * float(f), glm::vec3(0, 0, 1)));
            skins.collect_garbage();
            // A plain if keeps the assertion macros out of the counted stretch; gtest is entered
            // only on failure.
            if (skins.array(*arm.mesh, 0, *shared) == nullptr) ADD_FAILURE();
        }
        EXPECT_EQ(fellnest::testing::allocation_count() - before, 0u) << (gpu ? "GPU" : "CPU");
        EXPECT_EQ(skins.skinned() - skinned, 29);
        EXPECT_EQ(skins.skinned_on_cpu() > 0, gpu == nullptr);
    }
    EXPECT_EQ(device->take_errors(), "");
}

}  // namespace
}  // namespace fellnest::test
