// Blinks and double blinks, lids following the pose, pupils and glow and when they are written.
#include <gtest/gtest.h>

#include <vector>

#include "base/rng.h"
#include "game/cat/cat_eyes.h"

namespace fellnest {
namespace {

// The lids are stepped at 60 frames a second, first up to just before the blink is due and then
// through it.
TEST(CatEyes, FirstBlinkAfterThreeSecondsClosesTheLidsBriefly) {
    Rng rng(2);
    CatEyes eyes;
    CatAnimInput in;
    const float d = 1.0f / 60.0f;
    float t = 0.0f;
    // Stops a hundredth of a second early, so that rounding in the summed time cannot let the
    // blink slip into this loop.
    while (t + d < 2.99f) {
        // Open eyes leave the bones alone.
        ASSERT_FALSE(eyes.update(d, 1.0f, in, true, rng).lid_changed) << t;
        t += d;
        ASSERT_EQ(eyes.lid, 1.0f) << t;
    }
    float lowest = 1.0f;
    // Both times are negative until they are found: first when the lid drops below a half, then
    // when it is back above 0.9.
    float closed_from = -1.0f;
    float open_again = -1.0f;
    for (int i = 0; i < 30; ++i) {  // half a second
        const EyeFrame f = eyes.update(d, 1.0f, in, true, rng);
        t += d;
        EXPECT_EQ(f.lid, eyes.lid);
        if (f.lid < 1.0f) {
            EXPECT_TRUE(f.lid_changed);
        }
        lowest = std::min(lowest, f.lid);
        if (f.lid < 0.5f && closed_from < 0.0f) closed_from = t;
        if (closed_from > 0.0f && open_again < 0.0f && f.lid > 0.9f) open_again = t;
    }
    EXPECT_LT(lowest, 0.25f);  // 0.12 s at 20 per second towards 0.1
    // Each frame covers a third of the way to 0.1, so the lid goes 1, 0.7, 0.5, 0.37. It falls
    // below a half in the third frame, 0.05 s after the blink begins.
    EXPECT_NEAR(closed_from, 3.0f + 0.05f, 0.04f);
    EXPECT_GT(open_again, closed_from);
    EXPECT_LT(open_again, 3.0f + 0.35f);
}

TEST(CatEyes, BlinksComeEveryFewSecondsAndSometimesTwice) {
    Rng rng(9);
    CatEyes eyes;
    CatAnimInput in;
    const float d = 0.01f;
    std::vector<float> starts;
    float t = 0.0f;
    for (int i = 0; i < 360000; ++i) {  // an hour
        const float before = eyes.blink_left;
        eyes.update(d, 1.0f, in, true, rng);
        t += d;
        // The time left in a blink only runs down while it lasts, so a jump upwards marks the
        // start of a new one.
        if (eyes.blink_left > before + 0.05f) starts.push_back(t);
    }
    int doubles = 0;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const float gap = starts[i] - starts[i - 1];
        // No gap falls between the two kinds: the second half of a double blink follows after 0.28
        // s, any other blink after 2.5 to 6.5 s.
        if (gap < 1.0f) {
            EXPECT_NEAR(gap, 0.28f, 0.015f);
            ++doubles;
        } else {
            EXPECT_GE(gap, 2.5f - 0.015f);
            EXPECT_LE(gap, 6.5f + 0.015f);
        }
    }
    const float share = static_cast<float>(doubles) / static_cast<float>(starts.size() - 1);
    // About 930 gaps in the hour put the usual error of the share near 0.012, so 0.04 leaves room
    // for more than three times that.
    EXPECT_NEAR(share, 0.15f, 0.04f);
    // An average gap of 0.15 x 0.28 + 0.85 x 4.5 s.
    EXPECT_NEAR(static_cast<float>(starts.size()), 3600.0f / 3.867f, 80.0f);
}

TEST(CatEyes, LidsFollowThePoseOpennessAndStayShutOnASleeper) {
    Rng rng(4);
    CatEyes eyes;
    CatAnimInput in;
    // One step of 0.02 s at 20 per second covers 0.4 of the way, from 1 to 0.62.
    EyeFrame f = eyes.update(0.02f, 0.05f, in, false, rng);
    EXPECT_NEAR(f.lid, 1.0f + (0.05f - 1.0f) * 0.4f, 1e-6f);
    // Twelve seconds, long enough for blinks to fall in. A blink aims at 0.1, which is more open
    // than this pose, yet the lid has to end at 0.05.
    for (int i = 0; i < 600; ++i) f = eyes.update(0.02f, 0.05f, in, false, rng);  // blinks included
    EXPECT_NEAR(f.lid, 0.05f, 1e-4f);
    // A whole second at once goes straight there.
    CatEyes fresh;
    // The step is limited to the whole way: 20 times the distance from 1 to 0.6 would otherwise
    // throw the lid to -7.
    EXPECT_FLOAT_EQ(fresh.update(1.0f, 0.6f, in, false, rng).lid, 0.6f);
}

TEST(CatEyes, PupilTargetsByPlayBedtimeAndWanting) {
    struct Case {
        const char* what;
        CatState state;
        std::string_view mood;
        std::string_view action;
        bool bedtime;
        bool settled;
        float pupil;
        bool wants;
    };
    // Pupils and wanting are decided separately. A hungry cat that pounces has the wide pupils of
    // play and still wants something, a chattering one is interested but wants nothing, and
    // settling on the blanket ends the wanting of a nudge while the pupils stay wide.
    const Case cases[] = {
        {"content", CatState::IDLE, "happy", "", false, false, PUPIL_CALM, false},
        {"hungry", CatState::IDLE, "hungry", "", false, false, PUPIL_INTERESTED, true},
        {"lonely", CatState::SIT, "lonely", "", false, false, PUPIL_INTERESTED, true},
        {"bored", CatState::WALK, "bored", "", false, false, PUPIL_INTERESTED, true},
        {"chattering at a bird", CatState::SIT, "happy", "chatter", false, false, PUPIL_INTERESTED, false},
        {"stalking", CatState::STALK, "happy", "", false, false, PUPIL_WIDE, false},
        {"hungry, pouncing", CatState::POUNCE, "hungry", "", false, false, PUPIL_WIDE, true},
        {"at bedtime", CatState::SIT, "tired", "", true, false, PUPIL_WIDE, false},
        {"nudging the player", CatState::NUDGE, "happy", "", false, false, PUPIL_WIDE, true},
        {"settled on the blanket", CatState::NUDGE, "happy", "", false, true, PUPIL_WIDE, false},
        {"a playful hop", CatState::PLAY, "happy", "", false, false, PUPIL_CALM, false},
    };
    for (const Case& c : cases) {
        CatAnimInput in;
        in.state = c.state;
        in.mood = c.mood;
        in.action = c.action;
        in.bedtime = c.bedtime;
        in.settled_on_blanket = c.settled;
        EXPECT_EQ(pupil_target(in), c.pupil) << c.what;
        EXPECT_EQ(wants_something(in), c.wants) << c.what;
    }
}

TEST(CatEyes, AHungryCatShowsWidePupilsAndGlowWrittenOnlyOnChange) {
    Rng rng(5);
    CatEyes eyes;
    CatAnimInput in;
    in.mood = "hungry";
    // The first tick writes both.
    EyeFrame f = eyes.update(0.1f, 1.0f, in, true, rng);
    ASSERT_TRUE(f.pupil_width.has_value());
    // The pupil starts calm at 0.36 and eases at 3 per second, so 0.1 s covers 0.3 of the way to
    // 0.48 and gives 0.396.
    EXPECT_NEAR(*f.pupil_width, 0.36f + (0.48f - 0.36f) * 0.3f, 1e-6f);
    ASSERT_TRUE(f.glow.has_value());
    EXPECT_EQ(*f.glow, 0.12f);
    int pupil_writes = 0;
    int glow_writes = 0;
    for (int i = 0; i < 300; ++i) {
        f = eyes.update(1.0f / 30.0f, 1.0f, in, true, rng);
        pupil_writes += f.pupil_width ? 1 : 0;
        glow_writes += f.glow ? 1 : 0;
        if (f.pupil_width) {
            EXPECT_EQ(*f.pupil_width, eyes.pupil);
        }
    }
    EXPECT_NEAR(eyes.pupil, PUPIL_INTERESTED, 1e-4f);
    // The value last written may trail the real one by up to 0.002, since a smaller change is not
    // sent.
    EXPECT_NEAR(*eyes.pupil_sent, PUPIL_INTERESTED, 0.0021f);
    EXPECT_EQ(glow_writes, 0);
    // The remaining 0.084 closes by a tenth each frame. The first changes, 0.0084 and 0.0076, are
    // written at once; later ones have to add up over several frames before they pass 0.002.
    EXPECT_GT(pupil_writes, 3);
    EXPECT_LT(pupil_writes, 40);  // only steps of more than 0.002
    // Settled: nothing is written at all.
    for (int i = 0; i < 30; ++i) {
        f = eyes.update(1.0f / 30.0f, 1.0f, in, true, rng);
        EXPECT_FALSE(f.pupil_width.has_value());
        EXPECT_FALSE(f.glow.has_value());
    }
    // In play the pupils widen; fed and content, the glow drops back once.
    in.state = CatState::CHASE;
    // The chase widens the pupils, while the glow follows the mood: no longer hungry, the cat
    // wants nothing and the glow goes from 0.12 to 0.03.
    in.mood = "happy";
    f = eyes.update(1.0f / 30.0f, 1.0f, in, true, rng);
    ASSERT_TRUE(f.glow.has_value());
    EXPECT_EQ(*f.glow, 0.03f);
    for (int i = 0; i < 300; ++i) eyes.update(1.0f / 30.0f, 1.0f, in, true, rng);
    EXPECT_NEAR(eyes.pupil, PUPIL_WIDE, 1e-4f);
}

TEST(CatEyes, WithoutAnEyeMaterialOnlyTheLidsMove) {
    Rng rng(6);
    CatEyes eyes;
    CatAnimInput in;
    // Stalking would widen the pupils if there were a material, so a value that is still calm
    // shows that the pupil step was left out altogether.
    in.state = CatState::STALK;
    const EyeFrame f = eyes.update(0.5f, 0.4f, in, false, rng);
    EXPECT_FALSE(f.pupil_width.has_value());
    EXPECT_FALSE(f.glow.has_value());
    EXPECT_EQ(eyes.pupil, PUPIL_CALM);
    EXPECT_FLOAT_EQ(f.lid, 0.4f);
}

}  // namespace
}  // namespace fellnest
