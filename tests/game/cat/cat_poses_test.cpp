// The cat's poses as plain data: our smooth step and rounding, which pose a state shows while
// it settles, where the rig goes, the legs (the bent paw above all), lying curled, on the side
// and on the back, and the idle actions that work one side or one leg at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "content/cat/cat_rig.h"
#include "game/cat/cat_action_poses.h"
#include "game/cat/cat_animator_pose.h"
#include "game/cat/cat_face.h"
#include "game/cat/cat_legs.h"
#include "game/cat/cat_lying.h"
#include "game/cat/cat_math.h"
#include "game/cat/cat_tail.h"

namespace fellnest {
namespace {

using B = PoseBone;
using State = CatState;
constexpr float PI = catmath::PI;
constexpr float EPS = 1e-5f;

void expect_angles(const glm::vec3& got, const glm::vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, EPS) << what;
    EXPECT_NEAR(got.y, want.y, EPS) << what;
    EXPECT_NEAR(got.z, want.z, EPS) << what;
}

CatAnimInput cat_in(State state, float age = 10.0f) {
    CatAnimInput in;
    in.state = state;
    in.state_age = age;
    in.time = 100.0f;
    return in;
}

CatAnimInput bent_front_left(CatAnimInput in) {
    in.has_bent_leg = true;
    in.bent_leg = CatLeg::front_left;
    return in;
}

BoneTargets targets_of(const CatAnimInput& in) {
    BoneTargets t;
    leg_targets(in, choose_pose(in.state, in.state_age, in.settled_on_blanket), t);
    return t;
}

// ---- Numbers ---------------------------------------------------------------------------------

TEST(CatMath, SmoothStepRisesFallsWithReversedEdgesAndStepsWhenTheyMeet) {
    struct Case {
        float a, b, x, want;
    };
    const Case cases[] = {
        {0.0f, 1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.25f, 0.15625f}, {0.0f, 1.0f, 0.5f, 0.5f},
        {0.0f, 1.0f, 2.0f, 1.0f},
        // Reversed edges fall: 1 at and below b, 0 at and above a.
        {1.0f, 0.85f, 0.8f, 1.0f}, {1.0f, 0.85f, 0.9625f, 0.15625f}, {1.0f, 0.85f, 1.0f, 0.0f},
        {1.0f, 0.85f, 1.2f, 0.0f},
        // Edges that meet: a step at the edge, never a division by zero.
        {0.5f, 0.5f, 0.49f, 0.0f}, {0.5f, 0.5f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(catmath::smoothstep(c.a, c.b, c.x), c.want, 1e-6f) << c.a << " " << c.b << " " << c.x;
    }
}

TEST(CatMath, HalvesRoundAwayFromZero) {
    const float cases[][2] = {{0.5f, 1.0f}, {-0.5f, -1.0f}, {2.5f, 3.0f}, {-2.5f, -3.0f},
                              {1.49f, 1.0f}, {-1.51f, -2.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_EQ(catmath::round_half_away(c[0]), c[1]) << c[0];
}

TEST(CatMath, APitchAboutAPivotKeepsThePivotInPlace) {
    const float pitch = 0.9f;
    const glm::vec2 pivot{-0.04f, 0.16f};
    const glm::vec2 shift = catmath::pivot_shift(pitch, pivot.x, pivot.y);
    // The pivot turned about the rig's x axis and then shifted lands where it was.
    const float c = std::cos(pitch);
    const float s = std::sin(pitch);
    EXPECT_NEAR(pivot.x * c - pivot.y * s + shift.x, pivot.x, 1e-6f);
    EXPECT_NEAR(pivot.x * s + pivot.y * c + shift.y, pivot.y, 1e-6f);
}

// ---- Which pose ------------------------------------------------------------------------------

TEST(CatPose, LyingDownSitsThenCrouchesThenLies) {
    struct Case {
        State state;
        float age;
        bool blanket;
        State pose;
        bool lying;
        bool side;
        bool lying_state;  // settling counts, for everything that asks for the state (the tail)
    };
    const Case cases[] = {
        {State::SLEEP, 0.3f, false, State::SIT, false, false, true},
        {State::SLEEP, 0.9f, false, State::STALK, false, false, true},
        {State::SLEEP, 1.3f, false, State::SLEEP, true, false, true},
        {State::LOUNGE, 0.5f, false, State::SIT, false, false, true},
        {State::LOUNGE, 2.0f, false, State::LOUNGE, true, true, true},
        {State::LOAF, 0.3f, false, State::STALK, false, false, false},
        {State::LOAF, 0.7f, false, State::LOAF, false, false, false},
        {State::HIDING, 5.0f, false, State::LOAF, false, false, false},
        {State::UNDER_BLANKET, 0.1f, false, State::UNDER_BLANKET, true, false, true},
        {State::NUDGE, 3.0f, false, State::NUDGE, false, false, false},
        {State::NUDGE, 3.0f, true, State::NUDGE, true, false, true},
    };
    for (const Case& c : cases) {
        const PoseChoice p = choose_pose(c.state, c.age, c.blanket);
        EXPECT_EQ(p.pose, c.pose) << cat_state_name(c.state) << " " << c.age;
        EXPECT_EQ(p.lying, c.lying) << cat_state_name(c.state) << " " << c.age;
        EXPECT_EQ(p.side, c.side) << cat_state_name(c.state) << " " << c.age;
        EXPECT_EQ(p.lying_state, c.lying_state) << cat_state_name(c.state) << " " << c.age;
    }
}

// ---- The rig ---------------------------------------------------------------------------------

TEST(CatRig, ThePlacementOfMomentsThatPassQuickly) {
    // The crouch before a jump and the nose going from up to down in the air.
    CatAnimInput jump = cat_in(State::JUMP);
    jump.jump_prep = 0.1f;
    EXPECT_NEAR(rig_targets(jump, choose_pose(State::JUMP, 0.0f, false), 0.0f).y, -0.07f, EPS);
    jump.jump_prep = 0.0f;
    jump.jump_t = 0.5f;
    EXPECT_NEAR(rig_targets(jump, choose_pose(State::JUMP, 0.0f, false), 0.0f).pitch, 0.025f, EPS);

    // Ducking into the box and coming up again; hiding in it, rising as it peeks.
    CatAnimInput box = cat_in(State::IN_BOX);
    const PoseChoice in_box = choose_pose(State::IN_BOX, 1.0f, false);
    box.box_hide_time = BOX_HIDE_SECONDS;
    EXPECT_NEAR(rig_targets(box, in_box, 0.0f).y, -0.02f, EPS);
    box.box_hide_time = 0.5f * BOX_HIDE_SECONDS;
    EXPECT_NEAR(rig_targets(box, in_box, 0.0f).y, -0.14f, EPS);
    CatAnimInput hidden = cat_in(State::HIDING);
    hidden.hide_kind = "box";
    const PoseChoice hiding = choose_pose(State::HIDING, 1.0f, false);
    EXPECT_NEAR(rig_targets(hidden, hiding, 0.0f).y, -0.16f, EPS);
    hidden.peek_amount = 1.0f;
    EXPECT_NEAR(rig_targets(hidden, hiding, 0.0f).y, 0.0f, EPS);

    // The stalk's wiggle only while stalking, not in the crouch of a cat lying down.
    CatAnimInput stalk = cat_in(State::STALK);
    stalk.time = PI / 36.0f;  // sin(time x 18) = 1
    EXPECT_NEAR(rig_targets(stalk, choose_pose(State::STALK, 1.0f, false), 0.0f).yaw, 0.1f, EPS);
    CatAnimInput settling = cat_in(State::SLEEP, 0.9f);
    settling.time = stalk.time;
    const RigTargets crouch = rig_targets(settling, choose_pose(State::SLEEP, 0.9f, false), 0.0f);
    EXPECT_EQ(crouch.yaw, 0.0f);
    EXPECT_NEAR(crouch.y, -0.115f, EPS);
    EXPECT_NEAR(crouch.eyes, 0.5f, EPS);
}

TEST(CatRig, AClipTakesThePlacementOverButNotTheHeading) {
    CatAnimInput in = cat_in(State::STALK);
    in.time = PI / 36.0f;
    const PoseChoice pose = choose_pose(State::STALK, 1.0f, false);
    const RigTargets half = rig_targets(in, pose, 0.5f);
    EXPECT_NEAR(half.y, -0.0425f, EPS);
    EXPECT_NEAR(half.yaw, 0.1f, EPS);
    const RigTargets full = rig_targets(in, pose, 1.0f);
    EXPECT_EQ(full.y, 0.0f);
    EXPECT_NEAR(full.yaw, 0.1f, EPS);
}

TEST(CatRig, HandsCloseTheEyesAndABackStrokeLiftsTheRear) {
    CatAnimInput in = cat_in(State::PETTED);
    in.touch_active = true;
    in.touch_zone = "back";
    in.touch_energy = 0.5f;
    in.touch_local = {0.0f, 0.25f, -0.1f};
    const PoseChoice pose = choose_pose(State::PETTED, 1.0f, false);
    RigTargets r = rig_targets(in, pose, 0.0f);
    EXPECT_NEAR(r.eyes, 0.55f, EPS);
    EXPECT_NEAR(r.pitch, -0.075f, EPS);
    in.touch_local.z = 0.05f;  // the front half
    EXPECT_EQ(rig_targets(in, pose, 0.0f).pitch, 0.0f);
    in.touch_zone = "belly";  // no pleasure there
    r = rig_targets(in, pose, 0.0f);
    EXPECT_EQ(r.eyes, 1.0f);
}

// ---- Legs ------------------------------------------------------------------------------------

TEST(CatLegs, ASittingCatWithABentFrontPawHoldsItUp) {
    const BoneTargets t = targets_of(bent_front_left(cat_in(State::SIT)));
    // The good leg stands upright under the chest, which leans back 0.4; the bad one 0.45 forward of it.
    expect_angles(t[B::upperarm_L], {0.36f - 0.45f, 0.0f, 0.0f}, "upperarm.L");
    expect_angles(t[B::forearm_L], {0.55f, 0.0f, 0.0f}, "forearm.L");
    expect_angles(t[B::upperarm_R], {0.36f, 0.0f, 0.0f}, "upperarm.R");
    expect_angles(t[B::forearm_R], {0.0f, 0.0f, 0.0f}, "forearm.R");
    // The hind legs sit as any sitting cat's (their fold is pinned on the skeleton below).
    const BoneTargets plain = targets_of(cat_in(State::SIT));
    for (B hind : {B::thigh_L, B::shin_L, B::hock_L, B::thigh_R, B::shin_R, B::hock_R}) {
        expect_angles(t[hind], plain[hind], pose_bone_name(hind).data());
    }
    // Settling into sleep sits the same way.
    const BoneTargets settling = targets_of(bent_front_left(cat_in(State::SLEEP, 0.2f)));
    expect_angles(settling[B::upperarm_L], {0.36f - 0.45f, 0.0f, 0.0f}, "upperarm.L settling");
}

// Where a bone's origin lands in the rig's frame when the generated skeleton takes `targets`
// and the rig its placement.
glm::vec3 posed_joint(const BoneTargets& targets, const RigTargets& rig, B bone) {
    catgen::Pose pose;
    for (std::size_t i = 0; i < POSE_BONE_COUNT; ++i) {
        const int b = catgen::bone_index(POSE_BONE_NAMES[i]);
        if (b >= 0) pose.rotation[static_cast<std::size_t>(b)] = catgen::angles_to_quat(targets.angles[i]);
    }
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), glm::vec3(rig.x, rig.y, rig.z)) *
                             glm::rotate(glm::mat4(1.0f), rig.pitch, glm::vec3(1.0f, 0.0f, 0.0f)) *
                             glm::rotate(glm::mat4(1.0f), PI, glm::vec3(0.0f, 1.0f, 0.0f));  // the model faces -z
    const auto global = catgen::global_transforms(pose);
    return glm::vec3(placed * global[static_cast<std::size_t>(catgen::bone_index(pose_bone_name(bone)))][3]);
}

// The angle above the horizontal of the line from a to b, seen from the side (the rig's -z is
// forward).
float rise_angle(const glm::vec3& a, const glm::vec3& b) { return std::atan2(b.y - a.y, a.z - b.z); }

TEST(CatLegs, ASittingCatRestsOnItsHaunchesWithAStraightFrontAndASteepBack) {
    const CatAnimInput in = cat_in(State::SIT);
    const PoseChoice pose = choose_pose(in.state, in.state_age, false);
    BoneTargets t = targets_of(in);
    neck_head_targets(in, pose, {0.0f, 0.0f}, t);  // the sitting back and neck
    const RigTargets rig = rig_targets(in, pose, 0.0f);
    const RigTargets standing;
    const auto at = [&](B bone) { return posed_joint(t, rig, bone); };
    for (auto [hip, knee, heel] : {std::tuple{B::thigh_L, B::shin_L, B::hock_L}, std::tuple{B::thigh_R, B::shin_R, B::hock_R}}) {
        EXPECT_LT(at(heel).y, 0.025f) << "the heel rests on the floor";
        EXPECT_GT(at(heel).y, 0.0f) << "and not under it";
        EXPECT_LT(at(knee).y, at(hip).y + 0.02f) << "the knee stays at the hip";
        EXPECT_LT(at(hip).y, 0.06f) << "the haunches are down";
        EXPECT_NEAR(at(heel).z, posed_joint(BoneTargets{}, standing, heel).z, 0.02f) << "the hind feet stay where they stood";
    }
    for (auto [shoulder, paw] : {std::pair{B::upperarm_L, B::paw_L}, std::pair{B::upperarm_R, B::paw_R}}) {
        const float rest = catgen::BONES[static_cast<std::size_t>(catgen::bone_index(pose_bone_name(paw)))].head.y;
        EXPECT_NEAR(at(paw).y, rest, 0.01f) << "the front paws stand on the floor";
        EXPECT_NEAR(rise_angle(at(paw), at(shoulder)), PI / 2.0f, 0.15f) << "the front legs are near vertical";
        // A sitting cat's back rises from the haunches to the shoulders at 40 degrees or more;
        // leaning the straight body only as far as the front legs allow, it rose at 28.
        EXPECT_GT(rise_angle(at(B::thigh_L), at(shoulder)), 0.68f);
        EXPECT_LT(rise_angle(at(B::thigh_L), at(shoulder)), 1.05f);
    }
    EXPECT_GT(rise_angle(at(B::spine), at(B::chest)), 0.65f) << "the chest is up";
}

TEST(CatLegs, ASittingCatsTailLiesOnTheFloorRoundItsFeet) {
    CatAnimInput in = cat_in(State::SIT);
    const PoseChoice pose = choose_pose(in.state, in.state_age, false);
    for (const float time : {0.0f, 2.0f, 5.5f}) {  // through its slow sway
        in.time = time;
        BoneTargets t = targets_of(in);
        neck_head_targets(in, pose, {0.0f, 0.0f}, t);
        tail_targets(choose_tail_mood(in, pose), in, t);
        const RigTargets rig = rig_targets(in, pose, 0.0f);
        const glm::vec3 heel = posed_joint(t, rig, B::hock_R);
        const glm::vec3 paw = posed_joint(t, rig, B::paw_R);
        for (B bone : TAIL_POSE_BONES) {
            const glm::vec3 p = posed_joint(t, rig, bone);
            EXPECT_GT(p.y, -0.005f) << pose_bone_name(bone) << " at " << time << ": not into the floor";
            EXPECT_LT(p.y, 0.04f) << pose_bone_name(bone) << " at " << time << ": lying on it";
            if (p.z < heel.z + 0.03f) {  // level with the hind feet or ahead of them
                EXPECT_GT(std::abs(p.x), std::abs(heel.x) + 0.02f) << pose_bone_name(bone) << ": beside the feet";
            }
        }
        // Round the haunch and forward past the hind feet, the tip by the front paws.
        const glm::vec3 last = posed_joint(t, rig, B::tail_5);
        EXPECT_LT(last.z, heel.z - 0.08f) << time;
        EXPECT_LT(last.z - paw.z, 0.1f) << time;
    }
}

TEST(CatLegs, DiagonalLegsWalkTogetherAndTheBentOneBarelySwings) {
    CatAnimInput in = cat_in(State::WALK);
    in.gait = 1.0f;
    in.stride_phase = PI / 2.0f;  // the front left leg at the back of its swing
    const BoneTargets t = targets_of(in);
    EXPECT_NEAR(t[B::upperarm_L].x, 0.42f, EPS);
    EXPECT_NEAR(t[B::thigh_R].x, 0.42f, EPS);
    EXPECT_NEAR(t[B::upperarm_R].x, -0.42f, EPS);
    EXPECT_NEAR(t[B::thigh_L].x, -0.42f, EPS);
    // Half a stride on: the front left paw swings forward lifted, the back right one bends back.
    in.stride_phase = PI;
    const BoneTargets lifted = targets_of(in);
    EXPECT_NEAR(lifted[B::forearm_L].x, 0.7f, EPS);
    EXPECT_NEAR(lifted[B::shin_R].x, -0.6f, EPS);
    EXPECT_NEAR(lifted[B::forearm_R].x, 0.0f, EPS);

    in.stride_phase = PI / 2.0f;
    const BoneTargets bent = targets_of(bent_front_left(in));
    EXPECT_NEAR(bent[B::upperarm_L].x, 0.42f * 0.3f - 0.15f, EPS);
    in.stride_phase = PI;
    EXPECT_EQ(targets_of(bent_front_left(in))[B::forearm_L].x, 0.0f);
}

TEST(CatLegs, TheBentLegTakesTheCommonPoseWhereEveryLegWorks) {
    const State states[] = {State::SCRATCH_POST, State::SWAT, State::POUNCE, State::LOAF, State::ROLL,
                            State::SLEEP, State::LOUNGE, State::HIDING};
    for (State s : states) {
        // At time 0 the good paw and the other one bat and scratch alike, so only the bent
        // paw's own rule could tell them apart.
        CatAnimInput in = cat_in(s);
        in.time = 0.0f;
        const BoneTargets common = targets_of(in);
        const BoneTargets bent = targets_of(bent_front_left(in));
        for (B bone : {B::upperarm_L, B::forearm_L, B::paw_L}) {
            expect_angles(bent[bone], common[bone], cat_state_name(s).data());
        }
    }
}

TEST(CatLegs, TheGoodPawScratchesAtAShoeAndPawsAtThePaperOnlyWithinReach) {
    CatAnimInput shoe = bent_front_left(cat_in(State::SHOE));
    shoe.time = PI / 20.0f;  // sin(time x 10) = 1
    BoneTargets t = targets_of(shoe);
    EXPECT_NEAR(t[B::upperarm_R].x, -0.15f, EPS);  // the good right paw digs
    EXPECT_NEAR(t[B::thigh_L].x, -0.5f, EPS);
    CatAnimInput paper = cat_in(State::PAPER);
    paper.time = shoe.time;
    EXPECT_EQ(targets_of(paper)[B::upperarm_L].x, 0.0f);
    paper.paper_near = true;
    EXPECT_NEAR(targets_of(paper)[B::upperarm_L].x, -0.15f, EPS);
    EXPECT_EQ(targets_of(paper)[B::upperarm_R].x, 0.0f);
}

// ---- Lying -----------------------------------------------------------------------------------

TEST(CatLying, CurledTheLegsTuckAndTheBodyBendsNoseToTail) {
    const CatAnimInput in = cat_in(State::SLEEP);
    const PoseChoice pose = choose_pose(State::SLEEP, in.state_age, false);
    BoneTargets t = targets_of(in);
    expect_angles(t[B::upperarm_L], {-0.75f, 0.0f, 0.05f}, "upperarm.L");
    expect_angles(t[B::upperarm_R], {-0.55f, 0.0f, -0.05f}, "upperarm.R");
    expect_angles(t[B::forearm_R], {1.75f, 0.0f, 0.0f}, "forearm.R");
    expect_angles(t[B::paw_L], {0.7f, 0.0f, 0.0f}, "paw.L");
    expect_angles(t[B::thigh_L], {-1.35f, 0.0f, 0.05f}, "thigh.L");
    expect_angles(t[B::thigh_R], {-1.15f, 0.0f, -0.05f}, "thigh.R");
    expect_angles(t[B::shin_L], {1.6f, 0.0f, 0.0f}, "shin.L");
    expect_angles(t[B::hock_R], {-0.5f, 0.0f, 0.0f}, "hock.R");

    // Whatever the head was doing, lying curled replaces it.
    t[B::head] = {0.3f, 0.6f, 0.0f};
    t[B::neck] = {0.1f, 0.4f, 0.0f};
    lying_body(in, pose, t);
    expect_angles(t[B::spine], {0.7f, 0.0f, 0.0f}, "spine");
    expect_angles(t[B::chest], {0.6f, 0.0f, 0.0f}, "chest");
    expect_angles(t[B::neck], {0.6f, 0.0f, 0.0f}, "neck");
    expect_angles(t[B::head], {0.5f, 0.0f, 0.25f}, "head");
}

TEST(CatLying, OnTheSideOnTheBackAndUnderTheBlanket) {
    const CatAnimInput lounge = cat_in(State::LOUNGE);
    BoneTargets side = targets_of(lounge);
    expect_angles(side[B::upperarm_L], {-0.8f, 0.0f, 0.15f}, "side upperarm.L");
    expect_angles(side[B::thigh_R], {-0.45f, 0.0f, 0.0f}, "side thigh.R");
    lying_body(lounge, choose_pose(State::LOUNGE, lounge.state_age, false), side);
    expect_angles(side[B::spine], {0.1f, 0.0f, 0.0f}, "side spine");
    expect_angles(side[B::head], {-0.05f, 0.0f, 0.1f}, "side head");

    CatAnimInput roll = cat_in(State::ROLL);
    roll.time = 0.0f;
    BoneTargets back = targets_of(roll);
    expect_angles(back[B::upperarm_L], {-1.0f, 0.0f, 0.3f}, "belly up upperarm.L");
    expect_angles(back[B::thigh_R], {-0.75f, 0.0f, -0.6f}, "belly up thigh.R");
    expect_angles(back[B::hock_L], {-0.5f, 0.0f, 0.0f}, "belly up hock.L");
    back[B::spine] = {0.1f, 0.0f, 0.0f};
    back[B::head] = {0.2f, 0.0f, 0.0f};
    lying_body(roll, choose_pose(State::ROLL, roll.state_age, false), back);
    expect_angles(back[B::spine], {0.1f, 0.0f, 0.15f}, "roll spine");
    expect_angles(back[B::chest], {0.0f, 0.0f, 0.35f}, "roll chest");
    expect_angles(back[B::neck], {-0.25f, 0.0f, 0.0f}, "roll neck");
    expect_angles(back[B::head], {0.2f, 0.0f, 0.0f}, "roll head");

    const CatAnimInput blanket = cat_in(State::UNDER_BLANKET);
    BoneTargets under = targets_of(blanket);
    expect_angles(under[B::upperarm_R], {1.1f, 0.0f, 0.0f}, "blanket upperarm.R");
    expect_angles(under[B::shin_L], {1.4f, 0.0f, 0.0f}, "blanket shin.L");
    under[B::head] = {0.15f, 0.0f, 0.2f};
    lying_body(blanket, choose_pose(State::UNDER_BLANKET, blanket.state_age, false), under);
    expect_angles(under[B::head], {0.15f, 0.0f, 0.2f}, "blanket head");
    expect_angles(under[B::spine], {0.0f, 0.0f, 0.0f}, "blanket spine");
}

// ---- Idle actions ----------------------------------------------------------------------------

TEST(CatActions, AGoodRightPawGroomsShakesAndTheBentLeftKneadsAtHalfStrength) {
    CatAnimInput in = bent_front_left(cat_in(State::SIT));
    in.action = "groom";
    in.action_progress = 0.2f;  // paw up, licking it
    BoneTargets t = targets_of(in);
    const glm::vec3 left_before = t[B::upperarm_L];
    action_pose(in, t);
    expect_angles(t[B::upperarm_L], left_before, "groom: the bent paw stays");
    expect_angles(t[B::upperarm_R], {0.36f - 1.9f, 0.0f, 0.3f}, "groom: the right paw up");
    expect_angles(t[B::forearm_R], {2.5f, 0.0f, 0.0f}, "groom: folded to the mouth");
    EXPECT_LT(t[B::head].y, 0.0f);  // turned to the right paw

    in.action = "paw_shake";
    in.action_progress = 0.5f;
    in.time = 0.0f;
    t = targets_of(in);
    action_pose(in, t);
    expect_angles(t[B::upperarm_L], {0.36f - 0.45f, 0.0f, 0.0f}, "paw_shake: the bent paw stays");
    EXPECT_NEAR(t[B::upperarm_R].x, -0.75f, EPS);

    in.state = State::IDLE;
    in.action = "knead";
    in.action_progress = 0.5f;   // env 1
    in.time = PI / 10.0f;        // the left paw pressing, the right one up
    t = targets_of(in);
    action_pose(in, t);
    expect_angles(t[B::upperarm_L], {-0.5f, 0.0f, 0.0f}, "knead upperarm.L");
    expect_angles(t[B::forearm_L], {0.65f, 0.0f, 0.0f}, "knead forearm.L");
    expect_angles(t[B::upperarm_R], {-0.2f, 0.0f, 0.0f}, "knead upperarm.R");
    in.time += PI / 5.0f;        // the right paw pressing, at full strength
    t = targets_of(in);
    action_pose(in, t);
    expect_angles(t[B::upperarm_R], {-0.8f, 0.0f, 0.0f}, "knead upperarm.R pressing");
    expect_angles(t[B::forearm_R], {1.3f, 0.0f, 0.0f}, "knead forearm.R pressing");
}

TEST(CatActions, TheHindStretchWorksTheRightLegThenTheLeft) {
    CatAnimInput in = cat_in(State::IDLE);
    in.action = "hind_stretch";
    struct Case {
        float p;
        float right, left;  // thigh x
    };
    const Case cases[] = {{0.25f, 0.85f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.75f, 0.0f, 0.85f}, {0.125f, 0.60104f, 0.0f}};
    for (const Case& c : cases) {
        in.action_progress = c.p;
        BoneTargets t;
        action_pose(in, t);
        EXPECT_NEAR(t[B::thigh_R].x, c.right, 1e-4f) << c.p;
        EXPECT_NEAR(t[B::thigh_L].x, c.left, 1e-4f) << c.p;
    }
}

TEST(CatActions, LookSuppressingActionsTakeTheLookBackAndTheRestAddToIt) {
    CatAnimInput in = cat_in(State::SIT);
    in.action_progress = 0.5f;  // env 1
    for (std::string_view action : {"sniff", "chatter", "nose_boop", "groom_other"}) {
        in.action = action;
        BoneTargets t;
        t[B::neck].y = 0.3f;
        t[B::head].y = 0.45f;
        action_pose(in, t);
        EXPECT_NEAR(t[B::head].y, action == "chatter" ? 0.2f : 0.0f, EPS) << action;
    }
    in.action = "yawn";
    BoneTargets t;
    t[B::head] = {0.1f, 0.45f, 0.0f};
    action_pose(in, t);
    expect_angles(t[B::head], {0.1f - 0.35f, 0.45f, 0.0f}, "yawn head");
    expect_angles(t[B::jaw], {0.5f, 0.0f, 0.0f}, "yawn jaw");
    expect_angles(t[B::ear_L], {-0.3f, 0.0f, 0.0f}, "yawn ears");
}

TEST(CatActions, ActionsLimitTheEyesAndTheStretchBowsAboutTheHips) {
    CatAnimInput in = cat_in(State::IDLE);
    in.action_progress = 0.5f;
    struct Case {
        std::string_view action;
        float eyes;
    };
    const Case cases[] = {{"groom", 0.1f}, {"nose_boop", 0.5f}, {"head_shake", 0.3f}, {"knead", 0.35f},
                          {"sniff", 0.7f}, {"lick_lips", 0.6f}, {"slow_blink", 0.07f}, {"sneeze", 0.1936f},
                          {"hind_stretch", 0.4f}, {"stretch", 0.3f}, {"look_around", 1.0f}};
    for (const Case& c : cases) {
        in.action = c.action;
        RigTargets r;
        action_placement(in, r);
        EXPECT_NEAR(r.eyes, c.eyes, EPS) << c.action;
    }
    in.action = "stretch";
    RigTargets bow;
    action_placement(in, bow);
    const glm::vec2 shift = catmath::pivot_shift(-0.35f, 0.0f, 0.15f);
    EXPECT_NEAR(bow.pitch, -0.35f, EPS);
    EXPECT_NEAR(bow.y, shift.x, EPS);
    EXPECT_NEAR(bow.z, shift.y, EPS);
    EXPECT_LT(bow.y, 0.0f);  // the chest goes down
}

}  // namespace
}  // namespace fellnest
