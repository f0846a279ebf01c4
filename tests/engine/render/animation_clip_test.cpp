/*
 * Tests the path of an animation from keys to bones: tracks are put into a clip, finish()
 * completes it, sample() fills a pose for one time, and apply_pose() writes that pose to a
 * skeleton by bone name. Rotations and positions have separate key times, so a bone may have one
 * without the other. Most checks share one small clip and read rotations back as angles about z.
 */
#include "engine/render/animation_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/ext/quaternion_trigonometric.hpp>

#include "engine/render/skeleton_3d.h"

namespace fellnest {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

glm::quat about_z(float degrees) { return glm::angleAxis(degrees * PI / 180.0f, glm::vec3(0, 0, 1)); }

// "stretch": the elbow turns 0 -> 90 degrees over the first second, then stays until 2 s;
// the shoulder moves from the origin to (0, 1, 0) between 0.5 and 1.5 s.
AnimationClip stretch() {
    AnimationClip clip;
    clip.name = "stretch";
    BoneTrack elbow;
    elbow.bone = "elbow";
    elbow.rotation_times = {0.0f, 1.0f, 2.0f};
    elbow.rotations = {about_z(0), about_z(90), about_z(90)};
    BoneTrack shoulder;
    shoulder.bone = "shoulder";
    shoulder.position_times = {0.5f, 1.5f};
    shoulder.positions = {{0, 0, 0}, {0, 1, 0}};
    clip.tracks = {elbow, shoulder};
    // Called once the tracks are in place: the clip's length is not set here, yet is later
    // expected to be 2, the time of the last key.
    clip.finish();
    return clip;
}

// A unit quaternion about z holds the sine and cosine of half the angle in z and w, hence the
// doubling. At 90 degrees both are about 0.707, atan2 gives 45 degrees, and twice that is 90.
// Rotations about other axes would give a meaningless number.
float angle_about_z(const glm::quat& q) { return 2.0f * std::atan2(q.z, q.w) * 180.0f / PI; }

struct SampleCase {
    const char* name;
    float time;
    float elbow_degrees;
    float shoulder_y;
};

class ClipSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSample, InterpolatesBetweenKeysAndHoldsTheEnds) {
    const SampleCase& c = GetParam();
    const AnimationClip clip = stretch();
    ClipPose pose;
    clip.sample(c.time, pose);
    const BoneSample* elbow = pose.find("elbow");
    const BoneSample* shoulder = pose.find("shoulder");
    ASSERT_NE(elbow, nullptr);
    ASSERT_NE(shoulder, nullptr);
    // The flags tell which tracks a bone had, so that a missing one is not mistaken for a key at
    // zero.
    EXPECT_TRUE(elbow->has_rotation);
    EXPECT_FALSE(elbow->has_position);
    EXPECT_TRUE(shoulder->has_position);
    EXPECT_FALSE(shoulder->has_rotation);
    // A tenth of a degree tells slerp from a normalised mix, which lags by about 0.9 at a quarter.
    EXPECT_NEAR(angle_about_z(elbow->rotation), c.elbow_degrees, 0.1f);
    EXPECT_NEAR(glm::length(elbow->rotation), 1.0f, 1e-5f);
    EXPECT_NEAR(shoulder->position.y, c.shoulder_y, 1e-5f);
}

// The two bones run on different key times. At 1.0 s the elbow has reached its 90 degree key,
// while the shoulder is (1.0 - 0.5) / (1.5 - 0.5) = 0.5 of the way up. Times outside the keys hold
// the nearest one.
INSTANTIATE_TEST_SUITE_P(AnimationClip, ClipSample,
                         ::testing::Values(SampleCase{"BeforeTheStart", -1.0f, 0.0f, 0.0f},
                                           SampleCase{"AtTheFirstKey", 0.0f, 0.0f, 0.0f},
                                           SampleCase{"AQuarterIsTheSlerp", 0.25f, 22.5f, 0.0f},
                                           SampleCase{"Halfway", 0.5f, 45.0f, 0.0f},
                                           SampleCase{"PositionsMixLinearly", 1.0f, 90.0f, 0.5f},
                                           SampleCase{"AtTheEnd", 2.0f, 90.0f, 1.0f},
                                           SampleCase{"PastTheEndHoldsTheLastKey", 7.0f, 90.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationClip, RotationsTakeTheShortWay) {
    // Keys at 170 and -170 degrees: the short way passes 180, not 0.
    AnimationClip clip;
    BoneTrack t;
    t.bone = "tail_1";
    t.rotation_times = {0.0f, 1.0f};
    // These two quaternions have a negative dot product, so one must change sign before mixing;
    // otherwise the middle would come out at 0 degrees.
    t.rotations = {about_z(170), about_z(-170)};
    clip.tracks = {t};
    clip.finish();
    ClipPose pose;
    clip.sample(0.5f, pose);
    // 180 and -180 degrees are the same turn, and either may come back, so the sign is dropped.
    EXPECT_NEAR(std::abs(angle_about_z(pose.bones[0].rotation)), 180.0f, 0.1f);
}

TEST(AnimationClip, LengthReachesTheLastKeyAndProblemsAreNamed) {
    const AnimationClip clip = stretch();
    EXPECT_FLOAT_EQ(clip.length, 2.0f);
    EXPECT_EQ(track_problem(clip.tracks[0]), "");
    BoneTrack backwards = clip.tracks[0];
    // Still three times for three rotations, so only the falling order can be the problem.
    backwards.rotation_times = {0.0f, 2.0f, 1.0f};
    EXPECT_NE(track_problem(backwards), "");
    BoneTrack uneven = clip.tracks[0];
    // Now three times face two rotations.
    uneven.rotations.pop_back();
    EXPECT_NE(track_problem(uneven), "");
}

TEST(AnimationClip, APoseAppliedByNameMovesOnlyTheBonesItHas) {
    Skeleton3D s;
    const int shoulder = s.add_bone("shoulder", -1, BoneTransform{{0, 0, 0}, about_z(10)});
    const int elbow = s.add_bone("elbow", shoulder, BoneTransform{{1, 0, 0}});
    const AnimationClip clip = stretch();  // the pose names its bones from the clip's tracks
    ClipPose pose;
    // At 1.5 s the elbow rests between two equal keys at 90 degrees and the shoulder is at its
    // last key.
    clip.sample(1.5f, pose);
    pose.bones.push_back({"jaw", true, false, about_z(30), {}});  // a bone this skeleton lacks
    apply_pose(pose, s);
    EXPECT_NEAR(angle_about_z(s.bone_pose(elbow).rotation), 90.0f, 0.1f);
    EXPECT_EQ(s.bone_pose(elbow).position, glm::vec3(1, 0, 0));  // no position track: kept
    EXPECT_EQ(s.bone_pose(shoulder).position, glm::vec3(0, 1, 0));
    EXPECT_NEAR(angle_about_z(s.bone_pose(shoulder).rotation), 10.0f, 0.1f);  // no rotation track
}

}  // namespace
}  // namespace fellnest
