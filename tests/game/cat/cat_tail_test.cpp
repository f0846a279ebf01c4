// The tail's mood by irritation, lying, state, walk, mood and action, and its bones' angles.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "game/cat/cat_tail.h"

namespace fellnest {
namespace {

// One row of the mood table. The input is a full CatAnimInput held by value, so rows share nothing
// and can be reordered or removed freely; the text is printed only when its row fails.
struct MoodCase {
    const char* what;
    CatAnimInput in;
    TailMood expected;
};

// The baseline the rows vary. An age of 5 puts the cat well into its state, and "happy" is none of
// the moods the rows single out (lonely, hungry, bored, tired), so a row fails only over what it
// changes itself.
CatAnimInput cat(CatState state, float age = 5.0f) {
    CatAnimInput in;
    in.state = state;
    in.state_age = age;
    in.mood = "happy";
    return in;
}

// Takes the input by value and changes that copy, so a row can be built inside the table's
// initializer without touching another row's input.
template <class F>
CatAnimInput with(CatAnimInput in, F&& change) {
    change(in);
    return in;
}

TEST(CatTail, MoodFollowsTheFirstRuleThatApplies) {
    // Several rows differ in one field to show which rule wins. Irritation beats sleep: SLEEP
    // alone gives curled, with irritated_time 0.5 it gives lash. Tiredness beats an action: IDLE
    // with "stretch" gives happy, but tired as well gives low. A rule moved up or down in
    // choose_tail_mood shows up in these pairs.
    const MoodCase cases[] = {
        {"irritated while asleep", with(cat(CatState::SLEEP), [](auto& c) { c.irritated_time = 0.5f; }), TailMood::lash},
        {"irritated while petted", with(cat(CatState::PETTED), [](auto& c) { c.irritated_time = 0.1f; c.touch_zone = "back"; }), TailMood::lash},
        {"asleep", cat(CatState::SLEEP), TailMood::curled},
        {"still sitting down to sleep", cat(CatState::SLEEP, 0.3f), TailMood::curled},
        {"lounging", cat(CatState::LOUNGE), TailMood::curled},
        {"under the blanket", cat(CatState::UNDER_BLANKET), TailMood::curled},
        {"nudging, settled on the blanket", with(cat(CatState::NUDGE), [](auto& c) { c.settled_on_blanket = true; }), TailMood::curled},
        {"nudging the player", cat(CatState::NUDGE), TailMood::greeting},
        {"petted on the back", with(cat(CatState::PETTED), [](auto& c) { c.touch_zone = "back"; }), TailMood::quiver},
        {"petted on the head", with(cat(CatState::PETTED), [](auto& c) { c.touch_zone = "head"; }), TailMood::happy},
        {"sitting", cat(CatState::SIT), TailMood::wrapped},
        {"sitting, chattering", with(cat(CatState::SIT), [](auto& c) { c.action = "chatter"; }), TailMood::hunt},
        {"loafing, kneading", with(cat(CatState::LOAF), [](auto& c) { c.action = "knead"; }), TailMood::wrapped},
        {"peeking from under the bed", with(cat(CatState::HIDING), [](auto& c) { c.hide_kind = "bed"; c.peek_time = 0.4f; }), TailMood::hunt},
        {"peeking from the box", with(cat(CatState::HIDING), [](auto& c) { c.hide_kind = "box"; c.peek_time = 0.4f; }), TailMood::wrapped},
        {"hidden, not peeking", with(cat(CatState::HIDING), [](auto& c) { c.hide_kind = "bed"; }), TailMood::wrapped},
        {"scratching the post", cat(CatState::SCRATCH_POST), TailMood::scratch_post},
        {"rolling", cat(CatState::ROLL), TailMood::roll},
        {"drinking", cat(CatState::DRINK), TailMood::eat},
        {"stalking", cat(CatState::STALK), TailMood::hunt},
        {"head in a shoe", cat(CatState::SHOE), TailMood::hunt},
        {"chasing", cat(CatState::CHASE), TailMood::happy},
        {"at the litter box", cat(CatState::LITTER), TailMood::relaxed},
        {"in the box", cat(CatState::IN_BOX), TailMood::happy},
        {"walking, lonely", with(cat(CatState::WALK), [](auto& c) { c.mood = "lonely"; }), TailMood::greeting},
        {"walking, hungry", with(cat(CatState::WALK), [](auto& c) { c.mood = "hungry"; }), TailMood::greeting},
        {"walking, bored", with(cat(CatState::WALK), [](auto& c) { c.mood = "bored"; }), TailMood::greeting},
        {"walking, tired", with(cat(CatState::WALK), [](auto& c) { c.mood = "tired"; }), TailMood::happy},
        {"walking, content", cat(CatState::WALK), TailMood::happy},
        {"standing, tired", with(cat(CatState::IDLE), [](auto& c) { c.mood = "tired"; }), TailMood::low},
        {"standing, stretching", with(cat(CatState::IDLE), [](auto& c) { c.action = "stretch"; }), TailMood::happy},
        {"standing, tired and stretching", with(cat(CatState::IDLE), [](auto& c) { c.mood = "tired"; c.action = "stretch"; }), TailMood::low},
        {"standing", cat(CatState::IDLE), TailMood::relaxed},
        {"jumping", cat(CatState::JUMP), TailMood::relaxed},
    };
    for (const MoodCase& c : cases) {
        // The mood chooser takes the pose as an argument, so it is derived here from the same
        // state, age and blanket flag. That is how a NUDGE settled on the blanket ends up curled
        // while a plain NUDGE greets.
        const PoseChoice pose = choose_pose(c.in.state, c.in.state_age, c.in.settled_on_blanket);
        // Comparing names instead of enum values makes a failure print readable words.
        EXPECT_EQ(tail_mood_name(choose_tail_mood(c.in, pose)), tail_mood_name(c.expected)) << c.what;
    }
}

TEST(CatTail, BonesCarryBaseCurveAndTipAndSway) {
    CatAnimInput in = cat(CatState::IDLE);
    in.time = 0.7f;
    BoneTargets t;
    // The mood is passed in directly, so this test does not depend on the rules that choose it.
    tail_targets(TailMood::greeting, in, t);
    // The root carries the tail high, the bones after it bend a little, the tip hooks over.
    EXPECT_FLOAT_EQ(t[PoseBone::tail_1].x, 1.45f);
    EXPECT_FLOAT_EQ(t[PoseBone::tail_3].x, -0.02f);
    EXPECT_FLOAT_EQ(t[PoseBone::tail_5].x, -0.72f);
    for (std::size_t i = 0; i < 5; ++i) {
        const glm::vec3& a = t[TAIL_POSE_BONES[i]];
        // Each bone lags the one before it by 0.6 rad, which sends the sway down the tail as a
        // wave. At time 0.7 the root has sin(1.05) * 0.05, about 0.043, and the tip sin(-1.35) *
        // 0.05, about -0.049.
        EXPECT_NEAR(a.y, std::sin(0.7f * 1.5f - 0.6f * static_cast<float>(i)) * 0.05f, 1e-6f) << i;
        EXPECT_EQ(a.z, 0.0f);
    }
}

TEST(CatTail, WrappedSwaysOnlyTowardsTheTipAroundItsCurl) {
    // Shared by all three rounds, so tail_targets has to overwrite the yaw: adding to it would
    // give the root 0.84 in the second round.
    BoneTargets t;
    for (const float time : {0.0f, 0.9f, 3.3f}) {
        CatAnimInput in = cat(CatState::LOAF);
        in.time = time;
        tail_targets(TailMood::wrapped, in, t);
        EXPECT_FLOAT_EQ(t[PoseBone::tail_1].y, 0.42f) << time;  // the root does not sway
        EXPECT_NEAR(t[PoseBone::tail_5].y, 0.42f + std::sin(time * 0.9f - 2.4f) * 0.06f, 1e-6f) << time;
        // The middle bone gets half the tip's sway. At time 0 that is 0.42 + sin(-1.2) * 0.03,
        // about 0.392.
        EXPECT_NEAR(t[PoseBone::tail_3].y, 0.42f + std::sin(time * 0.9f - 1.2f) * 0.06f * 0.5f, 1e-6f) << time;
    }
}

TEST(CatTail, QuiverShakesOnlyTheTip) {
    CatAnimInput in = cat(CatState::PETTED);
    // Puts the shake near its peak: 0.05 * 30 is 1.5 rad, and sin(1.5) * 0.18 is about 0.18, so a
    // missing shake cannot pass for a small one.
    in.time = 0.05f;
    BoneTargets t;
    tail_targets(TailMood::quiver, in, t);
    EXPECT_FLOAT_EQ(t[PoseBone::tail_1].y, 0.0f);
    EXPECT_FLOAT_EQ(t[PoseBone::tail_4].y, 0.0f);
    EXPECT_NEAR(t[PoseBone::tail_5].y, std::sin(0.05f * 30.0f) * 0.18f, 1e-6f);
    EXPECT_FLOAT_EQ(t[PoseBone::tail_5].x, -0.25f);
}

TEST(CatTail, TheStrideSwingsTheTailAtMostAtAWalk) {
    CatAnimInput in = cat(CatState::WALK);
    in.stride_phase = 1.1f;
    BoneTargets walk, run;
    in.gait = 1.0f;
    tail_targets(TailMood::roll, in, walk);  // roll: no curl, sways by time only
    // Faster than a walk, yet the same angles are expected below: the stride's share stops growing
    // at gait 1.
    in.gait = 1.6f;
    tail_targets(TailMood::roll, in, run);
    for (std::size_t i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        // Time sway plus stride swing, each with its own lag per bone. For the second bone that is
        // sin(-0.6) * 0.3 + sin(0.6) * 0.06, about -0.169 + 0.034 = -0.136.
        const float expected = std::sin(-0.6f * fi) * 0.3f + std::sin(1.1f - 0.5f * fi) * 0.06f;
        EXPECT_NEAR(walk[TAIL_POSE_BONES[i]].y, expected, 1e-6f) << i;
        EXPECT_NEAR(run[TAIL_POSE_BONES[i]].y, expected, 1e-6f) << i;
    }
}

}  // namespace
}  // namespace fellnest
