/*
 * Ages cats by calling the simulation with explicit timestamps and checks needs, sleep and mood,
 * so no real clock is involved. Each call advances a cat from its last_update to the given time
 * and stores that time, so repeated calls on one cat continue where the last stopped. Cases
 * compare either single needs or the whole to_dict() value, which also catches side effects on
 * other saved fields.
 */
#include "game/sim/cat_sim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fellnest {
namespace {

constexpr double T0 = 1700000000.0;
constexpr double HOUR = 3600.0;
constexpr double DAY = 24 * HOUR;

// Without a last_update, the first simulate call would only start the clock and no need would
// change.
CatData cat_seen_at(double t) {
    CatData c;
    c.last_update = t;
    return c;
}

TEST(CatSim, OneHourLowersEveryNeedByItsRate) {
    struct Case {
        const char* label;
        bool asleep;
        Personality traits;
        Needs expected;
    };
    // Needs start at 80 where these numbers show it: hunger loses 4.5 + 3 * greedy per hour, so
    // 0.5 gives 74.0 and 0.95 gives 72.65. Sleep scales the loss to 0.35, hence 80 - 6 * 0.35 =
    // 77.9, while energy gains 20.
    const Case cases[] = {
        {"awake, middle traits", false, {}, {74.0, 73.0, 70.0, 62.0, 65.0, 85.5}},
        {"awake, greedy, playful, aloof", false, {.playful = 1.0, .cuddly = 0.0, .greedy = 0.95},
         {72.65, 73.0, 70.0, 60.0, 66.25, 85.5}},
        // Energy starts low so that the hour is slept through.
        {"asleep, middle traits", true, {}, {77.9, 77.55, 30.0, 67.2, 68.25, 88.425}},
    };
    for (const Case& c : cases) {
        CatData cat = cat_seen_at(T0);
        cat.personality = c.traits;
        cat.is_sleeping = c.asleep;
        if (c.asleep) cat.needs.energy = 10.0;
        CatSim::simulate(cat, T0 + HOUR);
        for (const NeedKey& n : NEED_KEYS) EXPECT_NEAR(cat.needs.*n.field, c.expected.*n.field, 1e-9) << c.label << " " << n.key;
        EXPECT_EQ(cat.is_sleeping, c.asleep) << c.label;
        EXPECT_EQ(cat.last_update, T0 + HOUR) << c.label;
    }
}

TEST(CatSim, NeedsStopAtZero) {
    CatData cat = cat_seen_at(T0);
    cat.needs.hunger = 1.0;
    CatSim::simulate(cat, T0 + HOUR);
    EXPECT_EQ(cat.needs.hunger, 0.0);
}

TEST(CatSim, ACatNeverSimulatedStartsItsClockNow) {
    CatData cat;
    CatSim::simulate(cat, T0);
    EXPECT_EQ(cat.last_update, T0);
    EXPECT_EQ(cat.to_dict(), [] { CatData c; c.last_update = T0; return c.to_dict(); }());
}

TEST(CatSim, TimeStandingStillOrRunningBackwardsChangesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity must be rejected outright, not treated as a long absence and capped. The dictionary
    // comparison also proves that last_update never moves back.
    for (double now : {T0, T0 - HOUR, nan, inf}) {
        CatData cat = cat_seen_at(T0);
        const Value before = cat.to_dict();
        CatSim::simulate(cat, now);
        EXPECT_EQ(cat.to_dict(), before) << now;
    }
}

TEST(CatSim, CatchUpStopsAtThreeDays) {
    const double now = T0 + 5 * DAY;
    CatData five_days = cat_seen_at(T0);
    CatData three_days = cat_seen_at(now - 3 * DAY);
    CatSim::simulate(five_days, now);
    CatSim::simulate(three_days, now);
    EXPECT_EQ(five_days.to_dict(), three_days.to_dict());
    EXPECT_EQ(five_days.last_update, now);
    // Guards against both cats matching merely because neither was simulated.
    EXPECT_LT(five_days.needs.hunger, 80.0);

    // The 90 seconds beyond the cap are dropped, yet the clock still ends at now.
    CatData just_over = cat_seen_at(now - 3 * DAY - 90.0);
    CatSim::simulate(just_over, now);
    EXPECT_EQ(just_over.to_dict(), three_days.to_dict());
}

// Energy falls from 80 by 10 an hour and reaches 15 after 6.5 hours, when sleep begins. It then
// gains 20 an hour, reaching 95 four hours later, when the cat wakes.
TEST(CatSim, ATiredCatSleepsAndWakesRested) {
    CatData cat = cat_seen_at(T0);
    // A minute either side of each moment leaves room for rounding in the step sums.
    CatSim::simulate(cat, T0 + 6.5 * HOUR - 60);
    EXPECT_FALSE(cat.is_sleeping);
    CatSim::simulate(cat, T0 + 6.5 * HOUR + 60);
    EXPECT_TRUE(cat.is_sleeping);
    EXPECT_EQ(cat.sleep_spot, "cat_bed");
    CatSim::simulate(cat, T0 + 10.5 * HOUR - 120);
    EXPECT_TRUE(cat.is_sleeping);
    CatSim::simulate(cat, T0 + 10.5 * HOUR + 120);
    EXPECT_FALSE(cat.is_sleeping);
    EXPECT_EQ(cat.sleep_spot, "");
    EXPECT_GE(cat.needs.energy, 95.0);
}

TEST(CatSim, ATuckedInCatSleepsUntilItsTimeWhateverItsEnergy) {
    CatData cat = cat_seen_at(T0);
    cat.is_sleeping = true;
    cat.sleep_spot = "human_bed";
    cat.needs.energy = 90.0;
    // From 90, energy fills up within half an hour, so only sleep_until can keep the cat asleep
    // this long. Reaching that time exactly already wakes it and clears the field.
    cat.sleep_until = T0 + 8 * HOUR;
    CatSim::simulate(cat, T0 + 8 * HOUR - 60);
    EXPECT_TRUE(cat.is_sleeping);
    EXPECT_EQ(cat.needs.energy, 100.0);
    CatSim::simulate(cat, T0 + 8 * HOUR);
    EXPECT_FALSE(cat.is_sleeping);
    EXPECT_EQ(cat.sleep_until, 0.0);
    EXPECT_EQ(cat.sleep_spot, "");
}

TEST(CatSim, DamagedTraitsNeverMakeANeedRise) {
    CatData cat = cat_seen_at(T0);
    // A negative trait counts as 0, leaving the base loss of 4.5; unclamped, 4.5 + 3 * -5 would be
    // -10.5 and raise hunger.
    cat.personality.greedy = -5.0;
    CatSim::simulate(cat, T0 + HOUR);
    EXPECT_NEAR(cat.needs.hunger, 80.0 - 4.5, 1e-9);
}

TEST(CatSim, MoodIsTheLowestNeedAndEarlierNeedsWinTies) {
    struct Case {
        const char* label;
        Needs needs;
        bool asleep;
        std::string mood;
    };
    // Needs are listed as hunger, thirst, energy, fun, affection, bladder, which is also the tie
    // order. A need must be below 60 to set the mood: 60 stays happy, 59.9 does not.
    const Case cases[] = {
        {"all at sixty", {60, 60, 60, 60, 60, 60}, false, "happy"},
        {"hunger and thirst tie", {40, 40, 80, 80, 80, 80}, false, "hungry"},
        {"thirst", {80, 59.9, 80, 80, 80, 80}, false, "thirsty"},
        {"energy", {80, 80, 10, 80, 80, 80}, false, "tired"},
        {"fun", {80, 80, 80, 30, 80, 80}, false, "bored"},
        {"affection", {80, 80, 80, 80, 30, 80}, false, "lonely"},
        {"bladder", {80, 80, 80, 80, 80, 5}, false, "toilet"},
        {"fun ties with bladder", {80, 80, 80, 20, 80, 20}, false, "bored"},
        {"asleep whatever its needs", {0, 0, 0, 0, 0, 0}, true, "sleeping"},
    };
    for (const Case& c : cases) {
        CatData cat;
        cat.needs = c.needs;
        cat.is_sleeping = c.asleep;
        EXPECT_EQ(CatSim::get_mood(cat), c.mood) << c.label;
    }
}

}  // namespace
}  // namespace fellnest
