// The ears: flattening and its timer, twitches (as often when posed every third frame as every
// frame), following the head, pleasure under a stroke.
#include <gtest/gtest.h>

#include "base/rng.h"
#include "game/cat/cat_ears.h"

namespace fellnest {
namespace {

TEST(CatEars, FlattenedForTheViewsTimeCountedInBoneTime) {
    Rng rng(3);
    CatEars ears;
    CatAnimInput in;
    float back = 0.5f;
    BoneTargets t;
    t[PoseBone::head].y = 0.4f;  // no following while flat
    ears.update(0.1f, back, in, t, rng);
    EXPECT_EQ(t[PoseBone::ear_L], glm::vec3(-0.7f, 0.4f, 0.0f));
    EXPECT_EQ(t[PoseBone::ear_R], glm::vec3(-0.7f, -0.4f, 0.0f));
    EXPECT_NEAR(back, 0.4f, 1e-6f);
    // Three skipped frames' worth at once count as much as three frames.
    ears.update(0.3f, back, in, t, rng);
    EXPECT_NEAR(back, 0.1f, 1e-6f);
    ears.update(0.3f, back, in, t, rng);
    EXPECT_EQ(back, 0.0f);
    EXPECT_EQ(t[PoseBone::ear_L].x, -0.7f);  // the frame that used the last of it is still flat
    ears.update(0.01f, back, in, t, rng);
    EXPECT_EQ(t[PoseBone::ear_L].x, 0.0f);
}

TEST(CatEars, NoTwitchStartsWhileFlattened) {
    Rng rng(11);
    CatEars ears;
    CatAnimInput in;
    BoneTargets t;
    float back = 1000.0f;
    for (int i = 0; i < 3000; ++i) ears.update(0.1f, back, in, t, rng);
    EXPECT_EQ(ears.twitch_left, 0.0f);
    EXPECT_EQ(ears.twitch_right, 0.0f);
}

// How many twitches start in `seconds` of bone updates `step` seconds apart. A twitch shows as
// an angle that is not the last one eased back.
int twitches(float step, float seconds, std::uint64_t seed) {
    Rng rng(seed);
    CatEars ears;
    CatAnimInput in;
    BoneTargets t;
    float back = 0.0f;
    int count = 0;
    const int steps = static_cast<int>(seconds / step);
    const float keep = 1.0f - step * CatEars::TWITCH_EASE;
    for (int i = 0; i < steps; ++i) {
        const float left = ears.twitch_left * keep;
        const float right = ears.twitch_right * keep;
        ears.update(step, back, in, t, rng);
        // A new angle, eased once: off the eased-back curve.
        const bool l = std::abs(ears.twitch_left - left) > 1e-6f;
        const bool r = std::abs(ears.twitch_right - right) > 1e-6f;
        count += (l ? 1 : 0) + (r ? 1 : 0);
        EXPECT_LE(std::abs(ears.twitch_left), CatEars::TWITCH_ANGLE);
        EXPECT_LE(std::abs(ears.twitch_right), CatEars::TWITCH_ANGLE);
    }
    return count;
}

TEST(CatEars, TwitchAsOftenWhenPosedEveryThirdFrame) {
    // 0.35 twitches a second: about 1400 in an hour and a bit, whether the bones are posed
    // every frame at 30 frames a second or every third frame with three frames' time.
    const float seconds = 4000.0f;
    const int every_frame = twitches(1.0f / 30.0f, seconds, 5);
    const int every_third = twitches(0.1f, seconds, 6);
    const float expected = CatEars::TWITCH_RATE * seconds;
    EXPECT_NEAR(static_cast<float>(every_frame), expected, expected * 0.1f);
    EXPECT_NEAR(static_cast<float>(every_third), expected, expected * 0.1f);
}

TEST(CatEars, TwitchesEaseBackAndFollowTheHeadAndAStroke) {
    Rng rng(1);
    CatEars ears;
    ears.twitch_left = 0.5f;
    ears.twitch_right = -0.2f;
    CatAnimInput in;
    BoneTargets t;
    t[PoseBone::head].y = 0.5f;
    t[PoseBone::neck].y = 0.2f;
    float back = 0.0f;
    // This seed draws no twitch on the first update: each angle eases back by bone time x 3.
    ears.update(0.1f, back, in, t, rng);
    ASSERT_FLOAT_EQ(ears.twitch_left, 0.5f * 0.7f);
    EXPECT_FLOAT_EQ(ears.twitch_right, -0.2f * 0.7f);
    const float follow = 0.7f * 0.3f;
    EXPECT_NEAR(t[PoseBone::ear_L].y, 0.35f + follow, 1e-6f);
    EXPECT_NEAR(t[PoseBone::ear_R].y, -0.14f + follow, 1e-6f);

    // A stroke on the head lays them back and out a little.
    in.touch_active = true;
    in.touch_zone = "head";
    in.touch_energy = 0.5f;
    ears.twitch_left = ears.twitch_right = 0.0f;
    t = {};
    ears.update(0.0f, back, in, t, rng);
    EXPECT_NEAR(t[PoseBone::ear_L].x, -0.1f, 1e-6f);
    EXPECT_NEAR(t[PoseBone::ear_L].z, -0.2f, 1e-6f);
    EXPECT_NEAR(t[PoseBone::ear_R].x, -0.1f, 1e-6f);
    EXPECT_NEAR(t[PoseBone::ear_R].z, 0.2f, 1e-6f);
    // On the belly they do not.
    in.touch_zone = "belly";
    ears.update(0.0f, back, in, t, rng);
    EXPECT_EQ(t[PoseBone::ear_L], glm::vec3(0.0f));
}

}  // namespace
}  // namespace fellnest
