// Skeletons, skins and bone attachments without GL: poses, skinned vertices and boxes.
#include "engine/render/skeleton_3d.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>

#include "engine/render/bone_attachment_3d.h"
#include "tests/engine/render/two_bone_arm.h"

namespace fellnest {
namespace {

using test::quarter_about_z;
using test::TwoBoneArm;

::testing::AssertionResult near(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-5f) {
    if (glm::length(got - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

glm::vec3 point_of(const glm::mat4& m, const glm::vec3& local) { return glm::vec3(m * glm::vec4(local, 1.0f)); }

// ---- Global poses ----------------------------------------------------------------------------

struct PoseCase {
    const char* name;
    BoneTransform shoulder;
    BoneTransform elbow;
    glm::vec3 elbow_origin;  // where the elbow's origin ends up
    glm::vec3 hand;          // where the point one metre along the elbow's x ends up
};

class GlobalPose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(GlobalPose, FollowsTheParentChain) {
    const PoseCase& c = GetParam();
    TwoBoneArm arm;
    arm.skeleton.set_bone_pose(arm.shoulder, c.shoulder);
    arm.skeleton.set_bone_pose(arm.elbow, c.elbow);
    EXPECT_TRUE(near(point_of(arm.skeleton.bone_global_pose(arm.elbow), {0, 0, 0}), c.elbow_origin));
    EXPECT_TRUE(near(point_of(arm.skeleton.bone_global_pose(arm.elbow), {1, 0, 0}), c.hand));
    // The rest never moves with the pose.
    EXPECT_TRUE(near(point_of(arm.skeleton.bone_global_rest(arm.elbow), {1, 0, 0}), {2, 0, 0}));
}

const glm::quat TURN = quarter_about_z();
INSTANTIATE_TEST_SUITE_P(
    Skeleton, GlobalPose,
    ::testing::Values(PoseCase{"Rest", {}, {{1, 0, 0}}, {1, 0, 0}, {2, 0, 0}},
                      PoseCase{"ShoulderTurnCarriesTheElbow", {{0, 0, 0}, TURN}, {{1, 0, 0}}, {0, 1, 0}, {0, 2, 0}},
                      PoseCase{"TurnsAddUp", {{0, 0, 0}, TURN}, {{1, 0, 0}, TURN}, {0, 1, 0}, {-1, 1, 0}},
                      // Scale acts about the bone's own origin: the elbow stays, the hand moves out.
                      PoseCase{"ElbowScaleAboutItsOrigin", {}, {{1, 0, 0}, {1, 0, 0, 0}, glm::vec3(2)}, {1, 0, 0}, {3, 0, 0}},
                      PoseCase{"ShoulderScaleCarriesChildren", {{0, 0, 0}, {1, 0, 0, 0}, glm::vec3(2)}, {{1, 0, 0}}, {2, 0, 0}, {4, 0, 0}},
                      PoseCase{"PositionReplacesTheRestOffset", {}, {{0, 0.5f, 0}}, {0, 0.5f, 0}, {1, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Skeleton, GlobalPosesAreRecomputedAfterEveryChange) {
    TwoBoneArm arm;
    const std::uint64_t v0 = arm.skeleton.pose_version();
    EXPECT_TRUE(near(point_of(arm.skeleton.bone_global_pose(arm.elbow), {}), {1, 0, 0}));
    arm.skeleton.set_bone_pose_rotation(arm.shoulder, quarter_about_z());
    EXPECT_TRUE(near(point_of(arm.skeleton.bone_global_pose(arm.elbow), {}), {0, 1, 0}));
    EXPECT_GT(arm.skeleton.pose_version(), v0);

    // Setting what is already there is no change.
    const std::uint64_t v1 = arm.skeleton.pose_version();
    arm.skeleton.set_bone_pose_rotation(arm.shoulder, quarter_about_z());
    EXPECT_EQ(arm.skeleton.pose_version(), v1);

    arm.skeleton.set_bone_pose_scale(arm.shoulder, glm::vec3(3.0f));
    EXPECT_TRUE(near(point_of(arm.skeleton.bone_global_pose(arm.elbow), {}), {0, 3, 0}));
    arm.skeleton.reset_pose();
    EXPECT_TRUE(near(point_of(arm.skeleton.bone_global_pose(arm.elbow), {}), {1, 0, 0}));
}

TEST(Skeleton, BonesAreFoundByUniqueNamesAndParentsComeFirst) {
    Skeleton3D s;
    EXPECT_EQ(s.add_bone("root", -1), 0);
    EXPECT_EQ(s.add_bone("tail_1", 0), 1);
    EXPECT_EQ(s.add_bone("tail_1", 0), -1);  // taken
    EXPECT_EQ(s.add_bone("", 0), -1);
    EXPECT_EQ(s.add_bone("tail_2", 2), -1);  // itself as parent
    EXPECT_EQ(s.add_bone("tail_2", 7), -1);
    EXPECT_EQ(s.bone_count(), 2);
    EXPECT_EQ(s.find_bone("tail_1"), 1);
    EXPECT_EQ(s.find_bone("jaw"), -1);
    EXPECT_EQ(s.bone_parent(1), 0);
    EXPECT_EQ(s.bone_name(1), "tail_1");
}

// ---- Skinning on the CPU ---------------------------------------------------------------------

TEST(Skin, ABentElbowMovesTheVerticesItWeights) {
    TwoBoneArm arm;
    arm.bend_up();
    const Geometry& g = arm.mesh->mesh()->surface(0).geometry;
    std::vector<glm::mat4> joints;
    pose_joints(*arm.skin, arm.skeleton, skeleton_to_instance(*arm.mesh, arm.skeleton), joints);
    std::vector<SkinnedVertex> out(g.vertex_count());
    skin_vertices(g, joints, out);

    const glm::mat4 bent = arm.skeleton.bone_global_pose(arm.elbow) * arm.skin->joints[1].inverse_bind;
    for (std::size_t i = 0; i < g.vertex_count(); ++i) {
        const glm::vec3 p = g.positions[i];
        const float w = g.weights[i].y;
        // Shoulder vertices stay, elbow vertices turn with it, the joint's vertices halfway.
        const glm::vec3 want = p * (1.0f - w) + point_of(bent, p) * w;
        ASSERT_TRUE(near(out[i].position, want)) << "vertex " << i;
        if (w == 1.0f) {
            EXPECT_TRUE(near(out[i].normal, glm::vec3(bent * glm::vec4(g.normals[i], 0.0f))));
        } else if (w == 0.0f) {
            EXPECT_TRUE(near(out[i].normal, g.normals[i]));
        }
        EXPECT_NEAR(glm::length(out[i].normal), 1.0f, 1e-5f);
    }
}

TEST(Skin, NormalsStaySquareToSurfacesUnderANonUniformScale) {
    TwoBoneArm arm;
    // A face slanting at 45 degrees along (1, -1, 0), squashed to a quarter of its height: it then
    // runs along (1, -0.25, 0), and its normal must turn to (0.25, 1, 0), not to the (1, 0.25, 0)
    // that carrying the normal like a position would give.
    arm.skeleton.set_bone_pose_scale(arm.elbow, {1.0f, 0.25f, 1.0f});
    Geometry g;
    g.positions = {{1.5f, 0.0f, 0.0f}};
    g.normals = {glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f))};
    g.joints = {glm::u16vec4(1, 0, 0, 0)};
    g.weights = {glm::vec4(1, 0, 0, 0)};
    std::vector<glm::mat4> joints;
    pose_joints(*arm.skin, arm.skeleton, glm::mat4(1.0f), joints);
    std::vector<SkinnedVertex> out(1);
    skin_vertices(g, joints, out);
    EXPECT_TRUE(near(out[0].normal, glm::normalize(glm::vec3(0.25f, 1.0f, 0.0f))));
}

TEST(Skin, TheBoxFollowsThePoseAndHoldsEveryPosedVertex) {
    TwoBoneArm arm;
    const Aabb rest = arm.mesh->aabb();
    EXPECT_TRUE(near(rest.max, {2.0f, 0.1f, 0.1f}));
    arm.bend_up();
    const Aabb bent = arm.mesh->aabb();
    // The forearm now points up: the box reaches a metre up and no longer to x = 2.
    EXPECT_NEAR(bent.max.y, 1.0f, 1e-5f);
    EXPECT_LT(bent.max.x, 1.5f);

    const Geometry& g = arm.mesh->mesh()->surface(0).geometry;
    std::vector<glm::mat4> joints;
    pose_joints(*arm.skin, arm.skeleton, glm::mat4(1.0f), joints);
    std::vector<SkinnedVertex> out(g.vertex_count());
    skin_vertices(g, joints, out);
    // Within rounding: the box and the vertices are multiplied out in different orders.
    const Aabb roomy = Aabb::from_corners(bent.min - glm::vec3(1e-5f), bent.max + glm::vec3(1e-5f));
    for (const SkinnedVertex& v : out) EXPECT_TRUE(roomy.contains(v.position));
}

TEST(Skin, APieceThatCannotFollowShowsItsRestPose) {
    TwoBoneArm arm;
    EXPECT_TRUE(arm.mesh->is_skinned());
    arm.bend_up();
    const Aabb rest = arm.mesh->mesh()->aabb();

    // A skin with too few joints for the mesh's weights.
    auto short_skin = std::make_shared<Skin>();
    short_skin->joints.push_back(arm.skin->joints[0]);
    arm.mesh->set_skin(short_skin);
    EXPECT_FALSE(arm.mesh->is_skinned());
    EXPECT_EQ(arm.mesh->aabb(), rest);

    // A skeleton that is gone.
    arm.mesh->set_skin(arm.skin);
    {
        Skeleton3D other("Other");
        other.add_bone("shoulder", -1);
        other.add_bone("elbow", 0, BoneTransform{{1, 0, 0}});
        arm.mesh->set_skeleton(&other);
        EXPECT_TRUE(arm.mesh->is_skinned());
    }
    EXPECT_FALSE(arm.mesh->is_skinned());
    EXPECT_EQ(arm.mesh->aabb(), rest);
}

// ---- Attachments -----------------------------------------------------------------------------

TEST(BoneAttachment, FollowsItsBoneWithItsOffset) {
    TwoBoneArm arm;
    // A touch area half a metre down the forearm, placed by its point at rest.
    auto& zone = arm.skeleton.add<BoneAttachment3D>("Zone", "elbow");
    zone.set_offset_to_rest_point({1.5f, 0.0f, 0.0f});
    zone.update();
    EXPECT_TRUE(near(zone.position(), {1.5f, 0.0f, 0.0f}));

    arm.bend_up();
    zone.update();
    EXPECT_TRUE(near(zone.position(), {1.0f, 0.5f, 0.0f}));
    EXPECT_TRUE(near(zone.to_global({1, 0, 0}) - zone.global_position(), {0, 1, 0}));  // turned with the bone

    // Outside the skeleton's branch it follows in global space, the skeleton's own place included.
    Node world("World");
    world.add_child(std::move(arm.owner));
    arm.skeleton.set_position({0.0f, 0.0f, 5.0f});
    auto& tag = world.add<BoneAttachment3D>("Tag", "shoulder");
    tag.set_skeleton(&arm.skeleton);
    arm.skeleton.set_bone_pose_rotation(arm.shoulder, quarter_about_z());
    tag.update();
    EXPECT_TRUE(near(tag.global_position(), {0, 0, 5}));
    EXPECT_TRUE(near(tag.to_global({1, 0, 0}), {0, 1, 5}));
}

TEST(BoneAttachment, AMissingBoneLeavesItWhereItIs) {
    TwoBoneArm arm;
    auto& zone = arm.skeleton.add<BoneAttachment3D>("Zone", "jaw");
    zone.set_position({0.3f, 0.0f, 0.0f});
    zone.update();
    EXPECT_TRUE(near(zone.position(), {0.3f, 0.0f, 0.0f}));
    zone.set_bone("elbow");
    zone.update();
    EXPECT_TRUE(near(zone.position(), {1.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace fellnest
