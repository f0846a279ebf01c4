// The cat's body without a GL context: building it from a model, posing bones by angles,
// blending clips, the fur's shells, detail, motion and press, the coat handed to the shaders,
// eye colours and body proportions.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/shader_material.h"
#include "game/cat/cat_coat.h"
#include "game/data/family.h"
#include "tests/game/cat/cat_body_fixture.h"

namespace fellnest::test {
namespace {

// Checks the cat's body through its public calls and reads results back from the skeleton, the
// shell materials and the fur mesh's instance values. Most tests write a small fixture model,
// build a body from it through BuiltCat, change the view node, the record or the shell count, call
// the matching update and compare. Order matters in several of them: fur motion needs an earlier
// call to measure from, and a changed record or shell count shows only after refresh or
// apply_fur_quality. The tests of the real model read the generated cat instead and check its
// bones, its rest colours and what two cats share. Pure functions such as pick_shells and
// parse_color_text are tested with tables of cases.
const std::filesystem::path BUILT_RES = FELLNEST_BUILT_RES;
// Only the shader texts are read from the source tree; the generated cat comes from the build's
// tree above.
const std::filesystem::path SOURCE_RES = FELLNEST_RES_SOURCE;

::testing::AssertionResult same_rotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-4f) {
    // q and -q are the same turn.
    const float d = 1.0f - std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // The dot product is the cosine of half the angle between the two turns, so 1e-4 lets them
    // differ by about 0.028 radians, or 1.6 degrees. A NaN fails this comparison and is reported
    // as a difference.
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << d;
}

// Casting to a quaternion expects a pure rotation, so this suits bones whose chain carries no
// scale worth speaking of. Compare results with same_rotation, because the cast may return either
// sign.
glm::quat global_rotation(const Skeleton3D& s, int bone) { return glm::quat_cast(glm::mat3(s.bone_global_pose(bone))); }

// The first mesh instance of that name below `node`.
const MeshInstance* find_mesh(const Node& node, std::string_view name) {
    // The node itself is tested before its children, and a node that has the name but is no mesh
    // instance is passed over. The pointer belongs to the tree and lives no longer than it.
    if (const auto* mi = dynamic_cast<const MeshInstance*>(&node); mi != nullptr && mi->name() == name) return mi;
    for (const auto& child : node.children()) {
        if (const MeshInstance* found = find_mesh(*child, name)) return found;
    }
    return nullptr;
}

// ---- Shells and detail -----------------------------------------------------------------------

struct ShellCase {
    int n;
    float detail;
    // Indices into the full stack, ascending, with 0 as the shell at the base.
    std::vector<int> drawn;
};

// Shared by two tests, so the pure choice of shells and the chain the body really draws are held
// to the same lists. The rows with 4 drawn shells show the minimum: 8 at 0.35 would be 2.8, but
// four are kept.
const ShellCase SHELL_CASES[] = {
    {16, 1.0f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {16, 0.75f, {0, 1, 3, 4, 5, 7, 8, 10, 11, 12, 14, 15}},
    {16, 0.5f, {0, 2, 4, 6, 9, 11, 13, 15}},
    {16, 0.35f, {0, 3, 6, 9, 12, 15}},
    {8, 0.75f, {0, 1, 3, 4, 6, 7}},
    {8, 0.5f, {0, 2, 5, 7}},
    {8, 0.35f, {0, 2, 5, 7}},
    {8, 0.5625f, {0, 2, 4, 5, 7}},  // 4.5 shells round away from zero, to 5
    {4, 0.35f, {0, 1, 2, 3}},
    {4, 0.75f, {0, 1, 2, 3}},
};

// The lists follow from spreading the kept count over the whole range and rounding each place. For
// 16 shells at 0.5, eight are kept, 15/7 apart: 2.14, 4.29, 6.43, 8.57 become 2, 4, 6, 9, which is
// why the gap between 6 and 9 is wider than its neighbours.
TEST(CatBodyFur, ThinsTheShellsEvenlyAndKeepsTheFirstAndLast) {
    for (const ShellCase& c : SHELL_CASES) {
        SCOPED_TRACE(::testing::Message() << c.n << " shells at " << c.detail);
        const CatBody::ShellPick pick = CatBody::pick_shells(c.n, c.detail);
        // Copied into a vector so that it compares with the table and a failure prints both lists.
        EXPECT_EQ(std::vector<int>(pick.shells().begin(), pick.shells().end()), c.drawn);
    }
}

TEST(CatBodyFur, TheDrawnChainIsTheShellsPicked) {
    FixtureRes res;
    for (const ShellCase& c : SHELL_CASES) {
        SCOPED_TRACE(::testing::Message() << c.n << " shells at " << c.detail);
        // A new cat for each row keeps the detail of the row before from carrying over; the model
        // on disk can be shared, since it is only read.
        BuiltCat cat(res.path());
        // The body asks for the count through BuiltCat's callback, so the field has to be set
        // before apply_fur_quality, which then brings the stack to that size.
        cat.shells = c.n;
        cat.body.apply_fur_quality();
        ASSERT_EQ(cat.body.shells().size(), static_cast<std::size_t>(c.n));
        cat.body.set_fur_detail(c.detail);
        // The full stack still holds n shells at this point; detail only changes which of them are
        // drawn.
        EXPECT_EQ(cat.body.drawn_shells(), c.drawn);
        EXPECT_FLOAT_EQ(cat.body.fur_detail(), c.detail);
    }
}

// The expected steps fit a distance scaled by tan(fov / 2) / tan(25 degrees). 12 m at 32 degrees
// acts like about 7.4 m and gets 0.5, while 1.6 m at 90 degrees acts like about 3.4 m and gets
// 0.75.
TEST(CatBodyFur, DetailFollowsTheDistanceSeenThroughTheLens) {
    struct Case {
        float distance, fov;
        bool offscreen;
        float detail;
    };
    const Case cases[] = {
        {1.0f, 50.0f, true, 0.35f},    // another room, however near
        {6.0f, 50.0f, false, 0.5f},
        {5.0f, 50.0f, false, 0.5f},    // a step's bound belongs to it
        {4.0f, 50.0f, false, 0.75f},
        {3.2f, 50.0f, false, 0.75f},
        {3.1f, 50.0f, false, 1.0f},
        {8.0f, 20.0f, false, 1.0f},    // zoomed in: 8 m through 20 degrees is about 3 m through 50
        {12.0f, 32.0f, false, 0.5f},
        {1.6f, 90.0f, false, 0.75f},   // a wide lens pushes the cat away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " m at " << c.fov << " degrees");
        EXPECT_FLOAT_EQ(CatBody::detail_for_view(c.distance, c.fov, c.offscreen), c.detail);
    }
}

// The detail asked for and the number of shells drawn are separate values. Half of 4 would be 2,
// the minimum makes it 4, and yet the detail stays 0.5 so that it can take effect again when the
// quality rises.
TEST(CatBodyFur, AQualityDropWhileFarKeepsFourShellsAndTheFarDetail) {
    FixtureRes res;
    BuiltCat cat(res.path());
    ASSERT_EQ(cat.body.shells().size(), 16u);
    cat.body.set_fur_detail(0.5f);
    ASSERT_EQ(cat.body.drawn_shells().size(), 8u);

    cat.shells = 4;
    cat.body.apply_fur_quality();
    ASSERT_EQ(cat.body.shells().size(), 4u);
    EXPECT_EQ(cat.body.drawn_shells(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(cat.body.fur_detail(), 0.5f);
    // The surface draws the new stack: shell 0 is on it, the base variant of the fur shader.
    const auto* base = dynamic_cast<const ShaderMaterial*>(cat.body.fur_mesh()->surface_override_material(cat.body.fur_surface()).get());
    ASSERT_NE(base, nullptr);
    // The surface override and the first entry of shells() must be one object; otherwise values
    // written to the shells would miss the material the surface draws with.
    EXPECT_EQ(base, cat.body.shells()[0].get());
    EXPECT_EQ(base->shader, CatBody::FUR_SHELL_SHADER);
    EXPECT_EQ(base->defines, CatBody::FUR_BASE_DEFINE);
    EXPECT_EQ(cat.body.shells()[1]->shader, CatBody::FUR_SHELL_SHADER);
    EXPECT_EQ(cat.body.shells()[1]->defines, "");
    EXPECT_EQ(*base->parameters.get<int>("shell_count"), 4);

    // Detail is not set again here. The eight shells expected below come from the 0.5 the body
    // kept through the drop to four.
    cat.shells = 16;
    cat.body.apply_fur_quality();
    EXPECT_EQ(cat.body.drawn_shells(), (std::vector<int>{0, 2, 4, 6, 9, 11, 13, 15}));
}

TEST(CatBodyFur, AnUnchangedShellCountLeavesTheShellsAlone) {
    FixtureRes res;
    BuiltCat cat(res.path());
    // Holding the old pointers keeps the old materials alive, so a rebuilt shell could not land at
    // the same address and pass as unchanged.
    const std::vector<std::shared_ptr<ShaderMaterial>> before(cat.body.shells().begin(), cat.body.shells().end());
    cat.body.apply_fur_quality();
    ASSERT_EQ(cat.body.shells().size(), before.size());
    for (std::size_t s = 0; s < before.size(); ++s) EXPECT_EQ(cat.body.shells()[s], before[s]);
}

// The count differs from the 16 used in the build, so a stack that kept values from its first
// build would fail here. Indices run from 0 to 7.
TEST(CatBodyFur, EveryShellKnowsItsPlaceInTheStack) {
    FixtureRes res;
    BuiltCat cat(res.path());
    cat.shells = 8;
    cat.body.apply_fur_quality();
    for (std::size_t s = 0; s < cat.body.shells().size(); ++s) {
        EXPECT_EQ(*cat.body.shells()[s]->parameters.get<int>("shell_index"), static_cast<int>(s));
        EXPECT_EQ(*cat.body.shells()[s]->parameters.get<int>("shell_count"), 8);
    }
}

TEST(CatBodyFur, AModelWithoutFurHasNoShellsAndIgnoresDetailMotionAndPress) {
    FixtureRes res(ModelSpec{.fur = false});
    BuiltCat cat(res.path());
    ASSERT_NE(cat.body.skeleton(), nullptr);
    EXPECT_EQ(cat.body.fur_mesh(), nullptr);
    EXPECT_EQ(cat.body.fur_surface(), -1);
    EXPECT_TRUE(cat.body.shells().empty());
    cat.body.set_fur_detail(0.5f);
    // Without fur the request is not stored, so the detail still reads as the full 1.0.
    EXPECT_FLOAT_EQ(cat.body.fur_detail(), 1.0f);
    cat.body.update_fur_motion(0.016f);
    // Two motion calls with a move between them are needed, because the first call writes nothing
    // even on a cat with fur. Only the second could leave a value on the mesh by mistake.
    cat.view.set_position({1.0f, 0.0f, 0.0f});
    cat.body.update_fur_motion(0.016f);
    cat.body.press_fur({0.0f, 0.2f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.0f);
    const MeshInstance* body = find_mesh(*cat.body.rig(), "Body");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->instance_parameters().empty());
    // The rest is dressed all the same.
    EXPECT_EQ(cat.body.eye_materials().size(), 1u);
}

TEST(CatBodyFur, TheFurTrailsMovementButNotATeleport) {
    FixtureRes res;
    BuiltCat cat(res.path());
    MeshInstance& fur = *cat.body.fur_mesh();
    // The pointer is null until the body has written a motion, so this may only be called after
    // the second update_fur_motion.
    auto motion = [&] { return std::get<glm::vec3>(*fur.instance_parameter("fur_motion")); };
    const float dt = 1.0f / 60.0f;

    cat.body.update_fur_motion(dt);  // the first call only takes the place
    EXPECT_EQ(fur.instance_parameter("fur_motion"), nullptr);
    // Two metres in a sixtieth of a second would be 120 m/s. The jump is answered with a motion of
    // zero, not with a huge pull on the fur, and the new place becomes the start for the next
    // step.
    cat.view.set_position({2.0f, 0.0f, 0.0f});  // across the room in one frame
    cat.body.update_fur_motion(dt);
    EXPECT_EQ(motion(), glm::vec3(0.0f));

    // Walking along +x: the fur lags behind, towards -x.
    for (int f = 0; f < 20; ++f) {
        // A steady 0.4 m/s over 20 frames, about 13 cm in all. The lag builds up over frames, so
        // the check waits until the loop is done.
        cat.view.set_position(cat.view.position() + glm::vec3(0.4f * dt, 0.0f, 0.0f));
        cat.body.update_fur_motion(dt);
    }
    EXPECT_LT(motion().x, -0.1f);
    EXPECT_NEAR(motion().z, 0.0f, 1e-6f);

    // Turning left (yaw growing) swirls the fur the other way.
    for (int f = 0; f < 10; ++f) {
        // 0.05 radians a frame is 3 radians a second, reaching 0.5 at the end. The position stays
        // put, so the spin comes from the turn alone.
        cat.view.set_euler(0.05f * static_cast<float>(f + 1), 0.0f);
        cat.body.update_fur_motion(dt);
    }
    EXPECT_LT(std::get<float>(*fur.instance_parameter("fur_spin")), -0.1f);
}

TEST(CatBodyFur, APressReachesTheFurAsInstanceValues) {
    FixtureRes res;
    BuiltCat cat(res.path());
    cat.body.press_fur({0.1f, 0.2f, 0.3f}, {0.0f, 0.0f, -1.0f}, 0.6f);
    const MeshInstance& fur = *cat.body.fur_mesh();
    EXPECT_EQ(std::get<glm::vec3>(*fur.instance_parameter("press_center")), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(std::get<glm::vec3>(*fur.instance_parameter("press_dir")), glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_FLOAT_EQ(std::get<float>(*fur.instance_parameter("press_strength")), 0.6f);
}

// ---- Bones -----------------------------------------------------------------------------------

TEST(CatBodyBones, AnglesTurnAboutTheSkeletonsAxesInTheOrderRightUpBack) {
    FixtureRes res;
    BuiltCat cat(res.path());
    Skeleton3D& s = *cat.body.skeleton();
    const int head = cat.body.bone_index("head");
    ASSERT_GE(head, 0);
    // Taken before any angles are applied, since every expected rotation below is built on it.
    const glm::quat rest = global_rotation(s, head);
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

    // One angle: the head turns about the skeleton's own axis, whatever its rest frame.
    cat.body.apply_bone("head", {0.4f, 0.0f, 0.0f});
    EXPECT_TRUE(same_rotation(global_rotation(s, head), glm::angleAxis(0.4f, X) * rest));
    // The new angles replace the old ones: the result is -0.7 about Z from rest, with nothing left
    // of the 0.4 about X. Angles are absolute and do not add up from call to call.
    cat.body.apply_bone("head", {0.0f, 0.0f, -0.7f});
    EXPECT_TRUE(same_rotation(global_rotation(s, head), glm::angleAxis(-0.7f, Z) * rest));

    // All three: about right first, then up, then back.
    const glm::vec3 a(0.5f, -0.6f, 0.8f);
    cat.body.apply_bone("head", a);
    // In this product the factor nearest to rest acts first when the axes stand still. Read from
    // the left, the same product is a turn about right, then about the carried up axis, then about
    // the carried back axis.
    const glm::quat want = glm::angleAxis(a.x, X) * glm::angleAxis(a.y, Y) * glm::angleAxis(a.z, Z) * rest;
    const glm::quat reversed = glm::angleAxis(a.z, Z) * glm::angleAxis(a.y, Y) * glm::angleAxis(a.x, X) * rest;
    // Guards the test itself: if the chosen angles gave nearly the same turn in both orders, the
    // check below could not tell them apart.
    ASSERT_FALSE(same_rotation(want, reversed));
    EXPECT_TRUE(same_rotation(global_rotation(s, head), want));
    // Relative to the parent: rest times the three turns about the axes in the bone's frame.
    const CatBody::Bone& b = *cat.body.bone(head);
    EXPECT_TRUE(same_rotation(s.bone_pose(head).rotation, b.rest * glm::angleAxis(a.x, b.x) * glm::angleAxis(a.y, b.y) *
                                                              glm::angleAxis(a.z, b.z)));
}

TEST(CatBodyBones, AnglesThatBarelyMovedLeaveTheBoneAlone) {
    FixtureRes res;
    BuiltCat cat(res.path());
    Skeleton3D& s = *cat.body.skeleton();
    const int spine = cat.body.bone_index("spine");
    cat.body.apply_bone("spine", {0.3f, 0.2f, 0.1f});
    const glm::quat posed = s.bone_pose(spine).rotation;

    // 0.0002 squared is 4e-8, below the threshold; 0.0004 squared is 1.6e-7, above it.
    cat.body.apply_bone("spine", {0.3002f, 0.2f, 0.1f});
    // Exact equality is right here, because a skipped call writes nothing and so leaves no
    // rounding behind.
    EXPECT_EQ(s.bone_pose(spine).rotation, posed);
    // The skipped angles are not remembered, so later calls are still measured from 0.3. Slow
    // creeping therefore adds up until it is large enough to pose the bone.
    EXPECT_EQ(cat.body.bone(spine)->applied, glm::vec3(0.3f, 0.2f, 0.1f));
    // This is only 0.0002 from the skipped call but 0.0004 from the angles last applied. It poses
    // the bone only because the comparison uses the latter.
    cat.body.apply_bone("spine", {0.3004f, 0.2f, 0.1f});
    EXPECT_NE(s.bone_pose(spine).rotation, posed);

    // A bone the skeleton lacks, and angles that are no numbers, change nothing.
    const std::uint64_t version = s.pose_version();
    cat.body.apply_bone("tail_9", {1.0f, 0.0f, 0.0f});
    cat.body.apply_bone("spine", {NAN, 0.0f, 0.0f});
    EXPECT_EQ(s.pose_version(), version);
}

TEST(CatBodyBones, TheFirstAnglesAlwaysPoseEvenWhenZero) {
    FixtureRes res;
    BuiltCat cat(res.path());
    Skeleton3D& s = *cat.body.skeleton();
    const int spine = cat.body.bone_index("spine");
    // Turns the bone directly on the skeleton, without the body knowing. If the body took zero
    // angles for its starting state and skipped them, the bone would stay turned by 1 radian.
    s.set_bone_pose_rotation(spine, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    cat.body.apply_bone("spine", {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(same_rotation(s.bone_pose(spine).rotation, s.bone_rest(spine).rotation));
}

// The two flags say whether an entry carries a rotation and whether it carries a position. Spine
// and head only turn, the pelvis only moves, and the entry for a bone the fixture lacks checks
// that such names are passed over.
ClipPose clip_pose(glm::quat spine, glm::quat head, glm::vec3 pelvis) {
    ClipPose pose;
    pose.bones.push_back({"spine", true, false, spine, {}});
    pose.bones.push_back({"head", true, false, head, {}});
    pose.bones.push_back({"tail_9", true, false, spine, {}});  // not in this skeleton
    pose.bones.push_back({"pelvis", false, true, {}, pelvis});
    return pose;
}

TEST(CatBodyBones, AClipBlendsFromRestOrFromTheProceduralPose) {
    FixtureRes res;
    BuiltCat cat(res.path());
    Skeleton3D& s = *cat.body.skeleton();
    const int spine = cat.body.bone_index("spine");
    const int head = cat.body.bone_index("head");
    const int pelvis = cat.body.bone_index("pelvis");
    const glm::quat clip_spine = glm::angleAxis(1.2f, glm::vec3(0, 0, 1));
    const glm::quat clip_head = glm::angleAxis(-0.9f, glm::vec3(1, 0, 0));
    const glm::vec3 clip_pelvis(0.1f, 0.05f, -0.2f);
    const ClipPose pose = clip_pose(clip_spine, clip_head, clip_pelvis);

    // The animator holds the head and the spine in poses of its own; only the head counts as
    // its bone for this clip.
    cat.body.apply_bone("head", {0.3f, 0.0f, 0.0f});
    cat.body.apply_bone("spine", {0.0f, 0.5f, 0.0f});
    // Must be read after apply_bone and before the clip, since this pose is what the head is
    // blended from.
    const glm::quat head_now = s.bone_pose(head).rotation;
    const glm::quat pelvis_turn = s.bone_pose(pelvis).rotation;
    // The set decides where a blend starts: bones in it start from their current pose, the others
    // from rest. An ear that the clip does not touch does no harm in it.
    const CatBody::BoneSet procedural = cat.body.bone_set({"head", "ear.L"});

    cat.body.apply_clip(pose, 0.25f, procedural);
    // The spine was just turned by 0.5, yet the blend starts from rest, because the spine is not
    // in the set.
    EXPECT_TRUE(same_rotation(s.bone_pose(spine).rotation, glm::slerp(s.bone_rest(spine).rotation, clip_spine, 0.25f)));
    EXPECT_TRUE(same_rotation(s.bone_pose(head).rotation, glm::slerp(head_now, clip_head, 0.25f)));
    const glm::vec3 origin = s.bone_rest(pelvis).position;
    const glm::vec3 moved = s.bone_pose(pelvis).position;
    // A quarter of the way from (0, 0.2, -0.13) to (0.1, 0.05, -0.2) is (0.025, 0.1625, -0.1475).
    // Positions blend from rest in a straight line.
    EXPECT_NEAR(glm::distance(moved, origin + (clip_pelvis - origin) * 0.25f), 0.0f, 1e-6f);
    EXPECT_EQ(s.bone_pose(pelvis).rotation, pelvis_turn);  // the clip has no pelvis turn
    // Blended bones count as never applied: the same angles as before pose them again.
    EXPECT_TRUE(std::isinf(cat.body.bone(head)->applied.x));
    cat.body.apply_bone("head", {0.3f, 0.0f, 0.0f});
    EXPECT_TRUE(same_rotation(s.bone_pose(head).rotation, head_now));

    // Full weight: the clip's own rotation.
    cat.body.apply_clip(pose, 1.0f, procedural);
    // At weight 1 the starting pose drops out, so the blend applied before leaves no trace.
    EXPECT_TRUE(same_rotation(s.bone_pose(spine).rotation, clip_spine));
    EXPECT_NEAR(glm::distance(s.bone_pose(pelvis).position, clip_pelvis), 0.0f, 1e-6f);
}

TEST(CatBodyBones, ResettingAClipReturnsItsBonesButNotTheAnimatorsToRest) {
    FixtureRes res;
    BuiltCat cat(res.path());
    Skeleton3D& s = *cat.body.skeleton();
    const int spine = cat.body.bone_index("spine");
    const int head = cat.body.bone_index("head");
    const int pelvis = cat.body.bone_index("pelvis");
    const ClipPose pose = clip_pose(glm::angleAxis(1.2f, glm::vec3(0, 0, 1)), glm::angleAxis(-0.9f, glm::vec3(1, 0, 0)),
                                    {0.1f, 0.05f, -0.2f});
    const CatBody::BoneSet procedural = cat.body.bone_set({"head"});
    // Full weight moves the clip's bones clearly off their rests, so a reset that did nothing
    // would be noticed.
    cat.body.apply_clip(pose, 1.0f, procedural);
    const glm::quat head_clipped = s.bone_pose(head).rotation;

    cat.body.reset_clip_bones(pose, procedural);
    EXPECT_EQ(s.bone_pose(spine).rotation, s.bone_rest(spine).rotation);
    // The head is in the set, so the reset leaves it as the clip posed it; bringing it back is
    // left to the next angles applied to it.
    EXPECT_EQ(s.bone_pose(head).rotation, head_clipped);
    EXPECT_EQ(s.bone_pose(pelvis).position, s.bone_rest(pelvis).position);
}

// ---- Dressing, eyes, proportions -------------------------------------------------------------

TEST(CatBodyDress, EveryEyeSurfaceFollowsColourPupilAndGlow) {
    FixtureRes res(ModelSpec{.eyes = 2});
    BuiltCat cat(res.path());
    ASSERT_EQ(cat.body.eye_materials().size(), 2u);
    // The single accessor gives the last eye surface found, so code that must reach both eyes has
    // to use eye_materials().
    EXPECT_EQ(cat.body.eye_material(), cat.body.eye_materials()[1]);
    cat.body.set_pupil_width(0.8f);
    cat.body.set_glow(0.4f);
    // The body sees this change to the fixture's record without being handed it again, but the
    // eyes take it up only at refresh. Pupil and glow are set before that call, so they must also
    // survive it.
    cat.cat.appearance.eye_color = "3d7fd1";
    cat.body.refresh();
    for (const auto& eye : cat.body.eye_materials()) {
        EXPECT_EQ(eye->shader, CatBody::EYE_SHADER);
        EXPECT_FLOAT_EQ(*eye->parameters.get<float>("pupil_width"), 0.8f);
        EXPECT_FLOAT_EQ(*eye->parameters.get<float>("glow"), 0.4f);
        const glm::vec4 iris = eye->parameters.get<ShaderColor>("iris_color")->rgba;
        EXPECT_NEAR(iris.r, 0x3d / 255.0f, 1e-6f);
        EXPECT_NEAR(iris.b, 0xd1 / 255.0f, 1e-6f);
    }
}

TEST(CatBodyDress, OtherMaterialsArePrivateCopiesThatPaintNoVertexColours) {
    FixtureRes res;
    BuiltCat first(res.path());
    // A second instance from the same cache, which no body has dressed, stands for the model as
    // loaded.
    std::unique_ptr<Node> untouched = first.models.instance(std::string(CatBody::DEFAULT_MODEL));
    const MeshInstance* body = find_mesh(*first.body.rig(), "Body");
    const MeshInstance* plain = find_mesh(*untouched, "Body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(plain, nullptr);
    // With the mesh shared, changes to a material must go into an override on the instance;
    // writing to the mesh's own material would repaint the other cats too.
    EXPECT_EQ(body->mesh(), plain->mesh());  // shared
    const int nose = body->mesh()->find_surface_by_material("NoseLeather");
    ASSERT_GE(nose, 0);
    const auto* own = dynamic_cast<const StandardMaterial*>(body->surface_override_material(nose).get());
    ASSERT_NE(own, nullptr);
    // The fixture saves this material with vertex colours as paint, so false shows that the body
    // switched it off on its copy. The check on the plain instance shows that the original kept
    // it.
    EXPECT_FALSE(own->vertex_color_as_albedo);
    EXPECT_EQ(own->name, "NoseLeather");
    const auto* model_nose = dynamic_cast<const StandardMaterial*>(plain->active_material(nose).get());
    EXPECT_NE(own, model_nose);
    EXPECT_TRUE(model_nose->vertex_color_as_albedo);
    EXPECT_EQ(first.models.reads(), 1);
}

TEST(CatBodyDress, AColourTextThatIsNoColourGivesGoldenrodEyes) {
    FixtureRes res;
    // Either the digits or the length is wrong: "#ggg" has a usable length but no hex digits,
    // while "d4a01" is all hex but five digits long.
    for (const char* text : {"kein", "", "12345", "#ggg", "d4a01"}) {
        SCOPED_TRACE(text);
        CatData record = create_family_member("brumo", "player", 0.0);
        record.appearance.eye_color = text;
        // The text is set before the build, so the fallback is checked on the first dressing and
        // not on a refresh.
        BuiltCat cat(res.path(), record);
        const glm::vec4 iris = cat.body.eye_material()->parameters.get<ShaderColor>("iris_color")->rgba;
        EXPECT_NEAR(iris.r, 218.0f / 255.0f, 1e-6f);
        EXPECT_NEAR(iris.g, 165.0f / 255.0f, 1e-6f);
        EXPECT_NEAR(iris.b, 32.0f / 255.0f, 1e-6f);
    }
}

TEST(CatBodyDress, ColourTexts) {
    struct Case {
        const char* text;
        glm::vec3 rgb;
    };
    // A leading # and capital letters are accepted. Three digits are doubled, so f80 reads as ff,
    // 88, 00, and in an eight-digit text the last pair is dropped.
    const Case cases[] = {
        {"d98a24", {0xd9 / 255.0f, 0x8a / 255.0f, 0x24 / 255.0f}},
        {"#3D7FD1", {0x3d / 255.0f, 0x7f / 255.0f, 0xd1 / 255.0f}},
        {"f80", {1.0f, 0x88 / 255.0f, 0.0f}},
        {"d98a24ff", {0xd9 / 255.0f, 0x8a / 255.0f, 0x24 / 255.0f}},
        {"red", GOLDENROD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const glm::vec3 got = parse_color_text(c.text);
        EXPECT_NEAR(glm::distance(got, c.rgb), 0.0f, 1e-6f);
    }
}

TEST(CatBodyDress, LidsTakeTheCoatsColourRoundTheEyes) {
    auto root = [](const Rgb& c) { return glm::vec3(float(c.r), float(c.g), float(c.b)); };
    const CatData brumo = create_family_member("brumo", "p", 0.0);
    const CatData moffel = create_family_member("moffel", "p", 0.0);
    const CatData pirko = create_family_member("pirko", "p", 0.0);
    const FurCoat black = fur_coat(brumo), red = fur_coat(moffel), tabby = fur_coat(pirko);
    EXPECT_EQ(eye_colors(brumo, black).lid, root(black.eu.root));
    EXPECT_EQ(eye_colors(moffel, red).lid, root(red.ph.root));
    // A tabby's lid lies 30 percent of the way from the marking's root colour to the ground's. The
    // two solid cases above take a root colour unmixed, from eu for the black cat and from ph for
    // the red one.
    const glm::vec3 mixed = root(tabby.eu.root) + (root(tabby.eu_ground.root) - root(tabby.eu.root)) * 0.3f;
    EXPECT_NEAR(glm::distance(eye_colors(pirko, tabby).lid, mixed), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(eye_colors(brumo, black).iris, parse_color_text("d98a24")), 0.0f, 1e-6f);
}

TEST(CatBodyDress, ALargerHeadedBreedScalesTheHeadBoneAndTheEars) {
    FixtureRes res;
    struct Case {
        NumberMap breed;
        NumberMap own;
        double size;
        float head, ears, scale;
    };
    // The cat's own factors multiply the breed's: 1.15 * 1.1 = 1.265 for the head and 1.05 * 0.9 =
    // 0.945 for the size. Mixed breeds are averaged by weight, so half a house cat, at 1.0
    // throughout, halves the other breed's deviation.
    const Case cases[] = {
        {{{"british_sh", 1.0}}, {}, 1.0, 1.15f, 0.85f, 1.05f},
        {{{"british_sh", 1.0}}, {{"head", 1.1}}, 0.9, 1.265f, 0.85f, 0.945f},
        {{{"siamese", 1.0}}, {{"ears", 0.8}}, 1.0, 0.9f, 1.0f, 0.95f},
        {{}, {}, 1.0, 1.0f, 1.0f, 1.0f},  // an empty mix counts as house cat
        {{{"maine_coon", 0.5}, {"house", 0.5}}, {}, 1.0, 1.0f, 1.05f, 1.125f},
    };
    for (const Case& c : cases) {
        CatData record;
        record.id = "cat_1";
        record.breed = c.breed;
        record.appearance.body = c.own;
        record.appearance.size = c.size;
        BuiltCat cat(res.path(), record);
        const Skeleton3D& s = *cat.body.skeleton();
        EXPECT_NEAR(s.bone_pose(cat.body.bone_index("head")).scale.x, c.head, 1e-5f);
        EXPECT_NEAR(s.bone_pose(cat.body.bone_index("head")).scale.y, c.head, 1e-5f);
        EXPECT_NEAR(s.bone_pose(cat.body.bone_index("ear.L")).scale.z, c.ears, 1e-5f);
        EXPECT_NEAR(s.bone_pose(cat.body.bone_index("ear.R")).scale.z, c.ears, 1e-5f);
        EXPECT_NEAR(cat.body.body_scale, c.scale, 1e-5f);
        EXPECT_NEAR(cat.body.rig()->scale().x, c.scale, 1e-5f);
    }
}

// ---- The coat --------------------------------------------------------------------------------

TEST(CatBodyCoat, TheFamilysCoats) {
    struct Case {
        const char* id;
        int orange_mode;
        bool tabby;
        int pattern;
        float white, ghost;
    };
    // The tabby flag does not mean that a coat has markings: it is false for moffel, whose red
    // coat is marbled, and pattern carries a value even for the black cats.
    const Case cases[] = {
        {"brumo", 0, false, 2, 0.0f, 0.8f},   // black; a hidden spotted pattern shows as ghost markings
        {"nelka", 2, true, 1, 0.42f, 0.0f},   // marbled calico with white
        {"pirko", 0, true, 2, 0.42f, 0.0f},   // brown spotted tabby with white
        {"moffel", 1, false, 1, 0.0f, 0.0f},  // red marbled tabby
        {"sakri", 0, false, 2, 0.0f, 0.8f},   // black
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CatData cat = create_family_member(c.id, "p", 0.0);
        const FurCoat coat = fur_coat(cat);
        EXPECT_EQ(coat.orange_mode, c.orange_mode);
        EXPECT_EQ(coat.tabby, c.tabby);
        EXPECT_EQ(coat.pattern, c.pattern);
        EXPECT_FLOAT_EQ(coat.white_amount, c.white);
        EXPECT_NEAR(coat.ghost, c.ghost, 1e-6f);
        EXPECT_FALSE(coat.colorpoint);
        EXPECT_FLOAT_EQ(coat.fur_length, 0.012f);
        EXPECT_EQ(coat.eu, CatGenes::color("black"));
        EXPECT_EQ(coat.ph, CatGenes::color("red"));
        const float seed = static_cast<float>(find_family_member(c.id)->pattern_seed);
        // One seed is spread over three axes with different factors, so neighbouring seeds differ
        // on each of them.
        EXPECT_EQ(coat.pattern_seed, glm::vec3(seed * 1.7f, seed * 0.9f, seed * 2.3f));
    }
}

TEST(CatBodyCoat, DilutionLongHairAndPointsReachTheShaders) {
    CatData cat;
    Value choices = Value::object();
    choices["color"] = Value("tortie_dilute");
    choices["pattern"] = Value("ticked");
    choices["white"] = Value(2);
    choices["long"] = Value(true);
    choices["point"] = Value(true);
    // Dilution turns black into blue and red into cream, which is why the colours below are looked
    // up under those names in the ground colours as well.
    cat.genes = CatGenes::from_choices(choices);
    cat.appearance.pattern_seed = 2.0;
    const FurCoat coat = fur_coat(cat);
    ShaderParameters p;
    write_coat(coat, p);
    // The checks read different channels from one colour to the next, so a swapped channel or a
    // mixed-up root and tip is likely to show.
    auto color = [&](std::string_view name) { return p.get<ShaderColor>(name)->rgba; };
    const ColorPair& blue = CatGenes::color("blue");
    const ColorPair& cream = CatGenes::color("cream");
    EXPECT_FLOAT_EQ(color("eu_root").r, float(blue.root.r));
    EXPECT_FLOAT_EQ(color("eu_tip").b, float(blue.tip.b));
    EXPECT_FLOAT_EQ(color("ph_root").g, float(cream.root.g));
    EXPECT_FLOAT_EQ(color("ph_ground_tip").r, float(CatGenes::color("cream_ground").tip.r));
    EXPECT_FLOAT_EQ(color("eu_ground_root").r, float(CatGenes::color("blue_ground").root.r));
    EXPECT_FLOAT_EQ(color("white_tip").g, float(CatGenes::color("white").tip.g));
    EXPECT_FLOAT_EQ(color("point_body_root").r, float(CatGenes::color("point_body").root.r));
    EXPECT_EQ(*p.get<int>("orange_mode"), 2);
    EXPECT_EQ(*p.get<bool>("tabby"), true);
    EXPECT_EQ(*p.get<int>("pattern"), 3);
    EXPECT_FLOAT_EQ(*p.get<float>("white_amount"), 0.78f);
    EXPECT_EQ(*p.get<bool>("colorpoint"), true);
    EXPECT_FLOAT_EQ(*p.get<float>("ghost"), 0.0f);
    EXPECT_FLOAT_EQ(*p.get<float>("fur_length"), 0.028f);
    // The seed 2 times 1.7, 0.9 and 2.3.
    EXPECT_EQ(*p.get<glm::vec3>("pattern_seed"), glm::vec3(3.4f, 1.8f, 4.6f));
}

TEST(CatBodyCoat, ARefreshRepaintsEveryShell) {
    FixtureRes res;
    BuiltCat cat(res.path(), create_family_member("sakri", "p", 0.0));
    cat.cat.genes = create_family_member("moffel", "p", 0.0).genes;
    cat.body.refresh();
    // Each shell has parameters of its own, so a refresh that reached only the base shell would
    // leave the rest at 0, the mode of the coat the cat was built with.
    for (const auto& shell : cat.body.shells()) EXPECT_EQ(*shell->parameters.get<int>("orange_mode"), 1);
}

// Every name the body hands the shaders is one they read: a renamed uniform would otherwise
// leave a value silently unused.
std::string read_text(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty text and no error, so the caller has to check
    // for that.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool declares(const std::string& shader, std::string_view name) {
    std::istringstream lines(shader);
    std::string line;
    while (std::getline(lines, line)) {
        // Only lines that begin with the word count, so an indented or commented-out declaration
        // is not found.
        if (line.rfind("uniform ", 0) != 0) continue;
        const auto semi = line.find(';');
        const auto space = line.rfind(' ', semi);
        // The name is the word between the last space before the semicolon and the semicolon
        // itself: "uniform float glow;" gives "glow". A shader must keep to that form, one
        // declaration to a line, for its uniforms to be recognised.
        if (semi != std::string::npos && space != std::string::npos && line.substr(space + 1, semi - space - 1) == name) return true;
    }
    return false;
}

TEST(CatBodyShaders, EveryValueTheBodySetsIsOneTheShadersRead) {
    FixtureRes res;
    BuiltCat cat(res.path());
    cat.body.update_fur_motion(0.01f);
    // The move between the two updates makes the body write its motion values; without it the loop
    // over instance values would have less to check.
    cat.view.set_position({0.01f, 0.0f, 0.0f});
    cat.body.update_fur_motion(0.01f);
    cat.body.press_fur({}, {1, 0, 0}, 1.0f);
    const std::string shell = read_text(SOURCE_RES / CatBody::FUR_SHELL_SHADER);
    const std::string eye = read_text(SOURCE_RES / CatBody::EYE_SHADER);
    ASSERT_FALSE(shell.empty());
    for (const auto& [name, value] : cat.body.shells()[1]->parameters.entries()) EXPECT_TRUE(declares(shell, name)) << name;
    const auto& instance = cat.body.fur_mesh()->instance_parameters();
    // fur_motion and fur_spin come from the updates, and centre, direction and strength from the
    // press. A new instance value has to be counted here.
    EXPECT_EQ(instance.size(), 5u);
    for (const auto& [name, value] : instance.entries()) EXPECT_TRUE(declares(shell, name)) << name;
    for (const auto& [name, value] : cat.body.eye_material()->parameters.entries()) EXPECT_TRUE(declares(eye, name)) << name;
}

// ---- The real model --------------------------------------------------------------------------

TEST(CatBodyModel, TheGeneratedCatIsDressedWithFurAndEyes) {
    BuiltCat cat(BUILT_RES);
    ASSERT_NE(cat.body.skeleton(), nullptr) << (cat.lines.empty() ? "" : cat.lines.front());
    EXPECT_EQ(cat.body.bones().size(), 28u);
    // The list holds 28 names, the same as the count above, so together the checks rule out both
    // missing and extra bones.
    for (std::string_view bone : {"root", "pelvis", "spine", "chest", "neck", "head", "jaw", "ear.L", "ear.R", "eye.L",
                                  "eye.R", "upperarm.L", "forearm.L", "paw.L", "upperarm.R", "forearm.R", "paw.R",
                                  "thigh.L", "shin.L", "hock.L", "thigh.R", "shin.R", "hock.R", "tail_1", "tail_2",
                                  "tail_3", "tail_4", "tail_5"}) {
        EXPECT_GE(cat.body.bone_index(bone), 0) << bone;
    }
    ASSERT_NE(cat.body.fur_mesh(), nullptr);
    EXPECT_EQ(cat.body.shells().size(), 16u);
    EXPECT_EQ(cat.body.eye_materials().size(), 1u);
    // Turned round inside the rig: the cat faces -z in the scene.
    const glm::vec3 nose = cat.body.fur_mesh()->to_global(glm::vec3(0.0f, 0.3f, 0.2f));
    EXPECT_LT(nose.z, 0.0f);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list. The first assertion needs its own test for that, because a missing skeleton may come
    // without a line.
    EXPECT_TRUE(cat.lines.empty()) << cat.lines.front();
}

TEST(CatBodyModel, TheFursColoursHoldTheRestPositions) {
    BuiltCat cat(BUILT_RES);
    ASSERT_NE(cat.body.fur_mesh(), nullptr);
    const Geometry& g = cat.body.fur_mesh()->mesh()->surface(static_cast<std::size_t>(cat.body.fur_surface())).geometry;
    // The loop indexes both arrays with one counter, so unequal sizes must stop the test here.
    ASSERT_EQ(g.colors.size(), g.positions.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        // Undoes the packing: a colour of 0 lies at REST_MIN and a colour of 1 at REST_MIN +
        // REST_SIZE on each axis. Changing either constant without generating the model again
        // would shift every decoded position.
        const glm::vec3 rest = CatBody::REST_MIN + glm::vec3(g.colors[i]) * CatBody::REST_SIZE;
        worst = std::max(worst, glm::distance(rest, g.positions[i]));
    }
    EXPECT_LT(worst, 0.002f);
}

TEST(CatBodyModel, CatsShareTheFileAndTheMeshesButNotTheSkeleton) {
    RealFileSystem fs;
    Log log{[](LogLevel, std::string_view) {}};
    CatModels models(fs, BUILT_RES, log);
    const CatData a = create_family_member("brumo", "p", 0.0);
    const CatData b = create_family_member("nelka", "p", 0.0);
    Node va("A"), vb("B");
    // The bodies are declared after the views, records and models they work with, so they are
    // destroyed first.
    CatBody one(va, a, &models), two(vb, b, &models);
    one.build();
    two.build();
    EXPECT_EQ(models.reads(), 1);
    ASSERT_NE(one.skeleton(), nullptr);
    ASSERT_NE(two.skeleton(), nullptr);
    EXPECT_NE(one.skeleton(), two.skeleton());
    EXPECT_EQ(one.fur_mesh()->mesh(), two.fur_mesh()->mesh());
    EXPECT_EQ(one.fur_mesh()->skeleton(), one.skeleton());
    one.apply_bone("head", {0.5f, 0.0f, 0.0f});
    // The second cat's head was never posed, so it must equal its rest exactly; a shared skeleton
    // would show the first cat's turn of 0.5.
    EXPECT_EQ(two.skeleton()->bone_pose(two.bone_index("head")).rotation, two.skeleton()->bone_rest(two.bone_index("head")).rotation);
}

TEST(CatBodyModel, AMissingModelLeavesAnEmptyRigAndSaysSoOnce) {
    fellnest::testing::TempDir empty;
    RealFileSystem fs;
    std::vector<std::string> lines;
    Log log{[&](LogLevel, std::string_view text) { lines.emplace_back(text); }};
    CatModels models(fs, empty.path(), log);
    const CatData a = create_family_member("brumo", "p", 0.0);
    Node va("A"), vb("B");
    // Both bodies use one cache, and only the cache is given the log. The single line expected at
    // the end means that the failure is remembered and not reported again for the second cat.
    CatBody one(va, a, &models), two(vb, a, &models);
    one.build();
    two.build();
    // The rig exists even when the model does not, so callers may use it without a check, whereas
    // skeleton() can be null.
    ASSERT_NE(one.rig(), nullptr);
    EXPECT_EQ(one.rig()->child_count(), 0u);
    EXPECT_EQ(one.skeleton(), nullptr);
    one.apply_bone("head", {1.0f, 0.0f, 0.0f});
    one.set_fur_detail(0.5f);
    one.update_fur_motion(0.1f);
    one.refresh();
    // Counted last, so it also shows that posing, detail, motion and refresh on an empty body add
    // no lines.
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace fellnest::test
