// The look and its clamps, glances, neck and head by pose, the walk's nod, and the lean into the
// hand.
#include <gtest/gtest.h>

#include <cmath>

#include "base/rng.h"
#include "game/cat/cat_face.h"

namespace fellnest {
namespace {

// seen_at() measures from this point, so the yaw and pitch given to it come back unchanged only if
// look_at_point() measures from the same spot. If either moves alone, the expected angles in the
// tables below no longer hold.
const glm::vec3 EYES{0.0f, HEAD_HEIGHT, HEAD_FORWARD};

// A point `distance` metres from between the eyes, `yaw` towards the cat's left and `pitch`
// below the level.
glm::vec3 seen_at(float yaw, float pitch, float distance = 2.0f) {
    // h is the part of the distance along the floor, and a positive pitch lowers the point, hence
    // the minus on y. With yaw 0.6, pitch 0.3 and 2 m, h is 1.91 and the offset about (1.08,
    // -0.59, 1.58), and atan2(1.08, 1.58) leads back to 0.6.
    const float h = std::cos(pitch) * distance;
    return EYES + glm::vec3(std::sin(yaw) * h, -std::sin(pitch) * distance, std::cos(yaw) * h);
}

TEST(CatLook, AnglesAndClamps) {
    // In expected, x is the yaw, positive to the cat's left, and y the pitch, positive downwards.
    // down_limit is an argument because a camera and a toy are allowed different depths.
    struct Case {
        const char* what;
        glm::vec3 point;
        float down_limit;
        glm::vec2 expected;
    };
    // Yaw stops at 0.8 either way and pitch at 0.5 upwards, while the lower stop is the row's own
    // limit. Beyond a yaw somewhere between 1.39 and 1.45 the point counts as behind and both
    // angles drop to zero, so the pitch of 0.2 is lost as well instead of being kept with a
    // clamped yaw.
    const Case cases[] = {
        {"straight ahead", seen_at(0.0f, 0.0f), 0.4f, {0.0f, 0.0f}},
        {"left and below", seen_at(0.6f, 0.3f), 0.4f, {0.6f, 0.3f}},
        {"to the right", seen_at(-0.5f, 0.0f), 0.4f, {-0.5f, 0.0f}},
        {"far left", seen_at(1.2f, 0.0f), 0.4f, {0.8f, 0.0f}},
        {"far right", seen_at(-1.3f, 0.1f), 0.4f, {-0.8f, 0.1f}},
        {"just not behind", seen_at(1.39f, 0.0f), 0.4f, {0.8f, 0.0f}},
        {"behind on the left", seen_at(1.45f, 0.2f), 0.4f, {0.0f, 0.0f}},
        {"behind on the right", seen_at(-2.5f, 0.2f), 0.4f, {0.0f, 0.0f}},
        {"high above", seen_at(0.2f, -1.0f), 0.4f, {0.2f, -0.5f}},
        {"camera far below", seen_at(0.0f, 0.9f), 0.4f, {0.0f, 0.4f}},
        {"toy far below", seen_at(0.0f, 0.9f), 1.0f, {0.0f, 0.9f}},
        {"toy at the paws", seen_at(0.0f, 1.3f, 0.3f), 1.0f, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 look = look_at_point(c.point, c.down_limit);
        // The point has gone through sines and cosines and back, so the angles match only to
        // within rounding.
        EXPECT_NEAR(look.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(look.y, c.expected.y, 1e-5f) << c.what;
    }
}

TEST(CatLook, ByStateCameraToyWindowAndGlance) {
    CatGlance glance;
    // value is the eased glance that look_direction() adds to the camera's angles: 0.3 + 0.1 and
    // 0.2 - 0.05 give the 0.4 and 0.15 of the sitting row. The target stays at zero here and must
    // not matter.
    glance.value = {0.1f, -0.05f};
    const glm::vec3 camera = seen_at(0.3f, 0.2f);
    // The pitch of 0.7 is deeper than the 0.4 used for the camera above, so the stalking row
    // passes only if a toy gets a wider lower limit.
    const glm::vec3 toy = seen_at(-0.4f, 0.7f, 0.5f);

    CatAnimInput in;
    in.has_camera = true;
    in.camera_local = camera;
    // Camera and toy are both present in every row, so the state and the quirk alone decide which
    // of them is looked at.
    in.has_play_target = true;
    in.play_target_local = toy;

    struct Case {
        const char* what;
        CatState state;
        std::string_view quirk;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"sitting: the camera and the glance", CatState::SIT, "", {0.4f, 0.15f}},
        {"in the box", CatState::IN_BOX, "", {0.4f, 0.15f}},
        {"loafing at the window", CatState::LOAF, "window", {0.0f, 0.0f}},
        {"petted: the camera, no glance", CatState::PETTED, "", {0.3f, 0.2f}},
        {"stalking the toy", CatState::STALK, "", {-0.4f, 0.7f}},
        {"walking", CatState::WALK, "", {0.0f, 0.0f}},
        {"asleep", CatState::SLEEP, "", {0.0f, 0.0f}},
        {"playful hop (not a chase)", CatState::PLAY, "", {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        in.state = c.state;
        in.quirk = c.quirk;
        const glm::vec2 look = look_direction(in, glance);
        EXPECT_NEAR(look.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(look.y, c.expected.y, 1e-5f) << c.what;
    }

    // No camera: only the glance; a play state without a target looks ahead.
    in.has_camera = false;
    in.state = CatState::IDLE;
    in.quirk = "";
    EXPECT_EQ(look_direction(in, glance), glance.value);
    in.state = CatState::CHASE;
    in.has_play_target = false;
    EXPECT_EQ(look_direction(in, glance), glm::vec2(0.0f));
}

TEST(CatLook, GlancesAsideForASecondOrTwoThenBackForSeconds) {
    Rng rng(7);
    CatGlance g;
    // Ten milliseconds is short against the shortest glance of 0.8 s, and the two steps of slack
    // in the checks below cover changes that fall between steps.
    const float dt = 0.01f;
    float since = 0.0f;
    glm::vec2 last_target{0.0f};
    int glances = 0;
    int returns = 0;
    float first_glance_at = -1.0f;
    for (int i = 0; i < 60000; ++i) {  // ten minutes
        g.update(dt, rng);
        since += dt;
        // A zero target means rest, so a change away from zero starts a glance, and a change from
        // anything else has to lead back to zero. One glance may not run straight into another.
        if (g.target != last_target) {
            if (last_target == glm::vec2(0.0f)) {
                // The first rest is set by START_TIMER and not by the three to eight seconds, so
                // it is exempt from the lower bound and checked after the loop. The step just
                // taken is counted, hence i + 1.
                if (first_glance_at < 0.0f) first_glance_at = static_cast<float>(i + 1) * dt;
                else EXPECT_GE(since, 3.0f - 2.0f * dt) << "rested too briefly";
                EXPECT_LE(since, 8.0f + 2.0f * dt);
                // Positive y is down, so the cat glances up to 0.25 above the level but at most
                // 0.15 below it.
                EXPECT_GE(g.target.x, -0.7f);
                EXPECT_LE(g.target.x, 0.7f);
                EXPECT_GE(g.target.y, -0.25f);
                EXPECT_LE(g.target.y, 0.15f);
                ++glances;
            } else {
                EXPECT_EQ(g.target, glm::vec2(0.0f));
                EXPECT_GE(since, 0.8f - 2.0f * dt) << "glanced too briefly";
                EXPECT_LE(since, 2.0f + 2.0f * dt);
                ++returns;
            }
            last_target = g.target;
            since = 0.0f;
        }
    }
    EXPECT_NEAR(first_glance_at, CatGlance::START_TIMER, 2.0f * dt);
    // About one glance every 1.4 + 5.5 seconds.
    EXPECT_GT(glances, 70);
    // 600 s divided by 6.9 s is about 87 glances, and the bounds leave room for the luck of the
    // seed.
    EXPECT_LT(glances, 110);
    // The run may end in the middle of a glance, which leaves the returns one behind.
    EXPECT_NEAR(returns, glances, 1);

    // It eases towards its target by nine times the bone time.
    CatGlance e;
    // The long timer keeps update() from choosing another target while the easing is measured.
    e.target = {0.5f, 0.0f};
    e.timer = 10.0f;
    e.update(0.05f, rng);
    EXPECT_NEAR(e.value.x, 0.5f * 0.45f, 1e-6f);
    // Nine times 0.5 s is 4.5, so the share of the way has to stop at 1. Unlimited, the value
    // would shoot far past the target.
    e.update(0.5f, rng);
    EXPECT_FLOAT_EQ(e.value.x, 0.5f);
}

TEST(CatHead, NeckAndHeadByPose) {
    const glm::vec2 look{0.5f, 0.2f};
    struct Case {
        const char* what;
        CatState state;
        CatState pose;
        glm::vec3 neck, head;
    };
    // The neck takes 0.4 of the look and the head 0.6, which together make the whole of it: yaw
    // 0.5 splits into 0.2 and 0.3, pitch 0.2 into 0.08 and 0.12. Sitting adds its own bend of 0.22
    // and 0.14. The last three poses ignore the look.
    const Case cases[] = {
        {"sitting", CatState::SIT, CatState::SIT, {0.22f + 0.08f, 0.2f, 0.0f}, {0.14f + 0.12f, 0.3f, 0.0f}},
        {"standing", CatState::IDLE, CatState::IDLE, {0.08f, 0.2f, 0.0f}, {0.12f, 0.3f, 0.0f}},
        {"purring at the player", CatState::REACT, CatState::REACT, {0.08f, 0.2f, 0.0f}, {0.12f, 0.3f, 0.18f}},
        {"on the post", CatState::SCRATCH_POST, CatState::SCRATCH_POST, {0.45f, 0.0f, 0.0f}, {0.35f, 0.0f, 0.0f}},
        {"under the blanket", CatState::UNDER_BLANKET, CatState::UNDER_BLANKET, {0.1f, 0.0f, 0.0f}, {0.15f, 0.0f, 0.2f}},
        {"paper away from the roll", CatState::PAPER, CatState::PAPER, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        CatAnimInput in;
        in.state = c.state;
        PoseChoice pose;
        pose.pose = c.pose;
        BoneTargets t;
        neck_head_targets(in, pose, look, t);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(t[PoseBone::neck][k], c.neck[k], 1e-6f) << c.what << " neck " << k;
            EXPECT_NEAR(t[PoseBone::head][k], c.head[k], 1e-6f) << c.what << " head " << k;
        }
        EXPECT_EQ(t[PoseBone::jaw], glm::vec3(0.0f)) << c.what;
    }
}

TEST(CatHead, TimedPosesAndTheJaw) {
    CatAnimInput in;
    in.time = 0.3f;
    PoseChoice pose;
    BoneTargets t;

    // At 0.3 s the lapping angle is 18 * 0.3 = 5.4, whose sine is -0.77. The head sinks to about
    // 0.585, while the absolute value keeps the jaw opening, here by about 0.062, in both halves
    // of the swing.
    in.state = pose.pose = CatState::DRINK;
    neck_head_targets(in, pose, {0.4f, 0.1f}, t);
    EXPECT_FLOAT_EQ(t[PoseBone::neck].x, 0.4f);
    EXPECT_NEAR(t[PoseBone::head].x, 0.6f + std::sin(5.4f) * 0.02f, 1e-6f);
    EXPECT_NEAR(t[PoseBone::jaw].x, 0.08f * std::abs(std::sin(5.4f)), 1e-6f);
    EXPECT_EQ(t[PoseBone::head].y, 0.0f);  // no look while lapping

    // Cleared so that the jaw angle left by lapping cannot leak into the next pose.
    t = {};
    in.state = pose.pose = CatState::CATCH;
    neck_head_targets(in, pose, {0.4f, 0.1f}, t);
    EXPECT_EQ(t[PoseBone::jaw], glm::vec3(CATCH_JAW, 0.0f, 0.0f));  // the feather in its mouth
    EXPECT_FLOAT_EQ(t[PoseBone::head].y, 0.24f);

    t = {};
    in.state = pose.pose = CatState::LITTER;
    in.litter_phase = "squat";
    neck_head_targets(in, pose, {}, t);
    EXPECT_FLOAT_EQ(t[PoseBone::neck].x, 0.2f);
    EXPECT_FLOAT_EQ(t[PoseBone::head].x, -0.1f);
    // The targets are not cleared between the phases. The head must be set and not added to, or
    // 0.35 on top of -0.1 would give 0.25.
    in.litter_phase = "dig";
    neck_head_targets(in, pose, {}, t);
    EXPECT_FLOAT_EQ(t[PoseBone::head].x, 0.35f);

    in.state = pose.pose = CatState::PAPER;
    // With the roll near, the pose sets both bones and drops the look, whose yaw of 0.4 would
    // otherwise show in y. Away from it the table above expects zeros.
    in.paper_near = true;
    neck_head_targets(in, pose, {0.4f, 0.1f}, t);
    EXPECT_EQ(t[PoseBone::neck], glm::vec3(0.3f, 0.0f, 0.0f));
    EXPECT_EQ(t[PoseBone::head], glm::vec3(0.3f, 0.0f, 0.0f));

    // Rubbing against the player at bedtime: the head dips with max(0, sin(3.2 t)).
    in.state = pose.pose = CatState::NUDGE;
    // The dip is sin(1.28), about 0.96, which brings the neck to 0.39. The sideways roll runs at
    // half that rate, sin(0.64), so successive dips lean to opposite sides.
    in.time = 0.4f;
    neck_head_targets(in, pose, {}, t);
    const float b = std::sin(1.28f);
    EXPECT_NEAR(t[PoseBone::neck].x, 0.1f + 0.3f * b, 1e-6f);
    EXPECT_NEAR(t[PoseBone::head].z, 0.35f * std::sin(0.64f), 1e-6f);
    // Scratching replaces the rubbing pose completely: the roll left in z by the call before has
    // to be gone.
    in.scratching = true;
    neck_head_targets(in, pose, {}, t);
    EXPECT_EQ(t[PoseBone::head], glm::vec3(0.35f, 0.0f, 0.0f));

    // A sleeping cat still sitting down shows the sitting neck without a look.
    t = {};
    // State and pose differ here, and the pose chooses the bend: 0.22 is the sitting neck from the
    // table above without its share of the look.
    in.state = CatState::SLEEP;
    pose.pose = CatState::SIT;
    neck_head_targets(in, pose, {}, t);
    EXPECT_NEAR(t[PoseBone::neck].x, 0.22f, 1e-6f);
    // Its back rounds into the shoulders.
    EXPECT_EQ(t[PoseBone::spine], glm::vec3(0.3f, 0.0f, 0.0f));
    EXPECT_EQ(t[PoseBone::chest], glm::vec3(0.3f, 0.0f, 0.0f));
}

TEST(CatHead, WalkingBobDipsTwiceAStrideUpToAWalk) {
    CatAnimInput in;
    in.stride_phase = 0.5f;
    BoneTargets t;
    // The bob is added to what the pose has set, so 0.1 has to survive under it. The neck swings
    // with twice the stride phase, sin(1.0), and the spine sways with the phase itself, both
    // scaled by the gait.
    t[PoseBone::neck].x = 0.1f;
    in.gait = 0.5f;
    walking_bob(in, t);
    EXPECT_NEAR(t[PoseBone::neck].x, 0.1f + std::sin(1.0f) * 0.035f * 0.5f, 1e-6f);
    EXPECT_NEAR(t[PoseBone::spine].y, std::sin(0.5f) * 0.06f * 0.5f, 1e-6f);

    BoneTargets run;
    // A gait above 1 counts as 1. Unlimited, the dip would be about 0.047 instead of 0.029.
    in.gait = 1.6f;
    walking_bob(in, run);
    EXPECT_NEAR(run[PoseBone::neck].x, std::sin(1.0f) * 0.035f, 1e-6f);

    BoneTargets still;
    // The phase is still 0.5, so it is the gait alone that brings a standing cat's bob to exactly
    // zero.
    in.gait = 0.0f;
    walking_bob(in, still);
    EXPECT_EQ(still[PoseBone::neck], glm::vec3(0.0f));
    EXPECT_EQ(still[PoseBone::spine], glm::vec3(0.0f));
}

TEST(CatHead, LeansIntoAHandOnAHappyZone) {
    CatAnimInput in;
    in.touch_active = true;
    in.touch_energy = 0.8f;
    in.touch_local = {0.03f, 0.33f, 0.15f};  // half way to the left of the head

    struct Case {
        std::string_view zone;
        glm::vec3 spine, neck, head;
    };
    // A hand on the head turns and tilts it towards that side, chin and neck share one stronger
    // lift, and the back moves the spine alone. Belly and tail get no lean although the touch is
    // active.
    const Case cases[] = {
        {"head", {0, 0, 0}, {-0.12f, 0, 0}, {-0.16f, 0.1f, 0.14f}},
        {"chin", {0, 0, 0}, {-0.24f, 0, 0}, {-0.36f, 0, 0.08f}},
        {"neck", {0, 0, 0}, {-0.24f, 0, 0}, {-0.36f, 0, 0.08f}},
        {"back", {-0.096f, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"belly", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"tail", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        in.touch_zone = c.zone;
        BoneTargets t;
        petting_response(in, t);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(t[PoseBone::spine][k], c.spine[k], 1e-6f) << c.zone;
            EXPECT_NEAR(t[PoseBone::neck][k], c.neck[k], 1e-6f) << c.zone;
            EXPECT_NEAR(t[PoseBone::head][k], c.head[k], 1e-6f) << c.zone;
        }
    }

    // A hand far to the right counts as fully on the right.
    in.touch_zone = "head";
    // Halfway, at 0.03, the side is 0.5 and the turn 0.1, so the side is full at 0.06. Without the
    // clamp -0.2 would count as -3.3 and turn the head by -0.67.
    in.touch_local.x = -0.2f;
    BoneTargets right;
    petting_response(in, right);
    EXPECT_NEAR(right[PoseBone::head].y, -0.2f, 1e-6f);

    // Not touched and not in PETTED: nothing; held in PETTED without a touch this frame: leans.
    in.touch_active = false;
    BoneTargets untouched;
    petting_response(in, untouched);
    EXPECT_EQ(untouched[PoseBone::head], glm::vec3(0.0f));
    // Zone and position still hold the last touch, and the same targets are used again because the
    // call before left them at zero.
    in.state = CatState::PETTED;
    petting_response(in, untouched);
    EXPECT_NE(untouched[PoseBone::head], glm::vec3(0.0f));
}

}  // namespace
}  // namespace fellnest
