// The arithmetic of a cat's choices and errands: the roll's bands and what a missing place hands
// on, the whims' chances and their order, each room's band, the quirk band's candidates, the bowl
// a hungry cat picks, the litter visit's phases and turn, where a cat stops for a treat.
#include <gtest/gtest.h>

#include <string_view>

#include <glm/vec2.hpp>

#include "game/cat/cat_choose_rules.h"
#include "game/cat/cat_errands_rules.h"

namespace fellnest {
namespace {

using namespace choose;

// ---- The roll ----------------------------------------------------------------------------------

TEST(CatChooseRules, RollBandsFollowTheCumulativeThresholds) {
    // loves_boxes 0.5 and playful 0.5: box 0.18 and tree 0.15, so the thresholds are 0.08 (roll),
    // 0.26 (box), 0.40 (quirk), 0.55 (tree), 0.69 (living), 0.77 (kitchen), 0.83 (bath), 0.95
    // (placed).
    const RollFacts all{.placed = true};
    // A draw and the band it must land in; the loop prints the draw on failure, since the table
    // holds nothing else to tell its rows apart.
    struct Case {
        double r;
        Band band;
    };
    // The draws come in pairs 0.001 either side of a threshold, so a bound that moves by more than
    // that fails on one side. None sits exactly on a bound, where the rounding of the summed
    // widths would decide the result.
    const Case cases[] = {
        {0.079, Band::Box},  // affection 70 is not above 70: no roll
        {0.259, Band::Box},  {0.261, Band::Quirk},   {0.399, Band::Quirk},   {0.401, Band::Tree},
        {0.549, Band::Tree}, {0.551, Band::Living},  {0.689, Band::Living},  {0.691, Band::Kitchen},
        {0.769, Band::Kitchen}, {0.771, Band::Bathroom}, {0.829, Band::Bathroom}, {0.831, Band::Placed},
        {0.949, Band::Placed}, {0.951, Band::Rest},  {0.999, Band::Rest},
    };
    for (const Case& c : cases) EXPECT_EQ(roll_band(c.r, all), c.band) << "r " << c.r;

    // The copy keeps the places and traits, so the other thresholds stay put and a changed band
    // can only come from the affection.
    RollFacts fond = all;
    fond.affection = 70.5;
    // Below 0.08 the share belongs to the roll only when affection is over 70; otherwise the box
    // takes it, and 0.079 gives Box in the table above. The later thresholds don't shift either
    // way.
    EXPECT_EQ(roll_band(0.079, fond), Band::Roll);
    EXPECT_EQ(roll_band(0.081, fond), Band::Box);
}

// The box is 0.08 + 0.2 x loves_boxes wide and the tree 0.1 + 0.1 x playful, while the quirk band
// between them keeps its width of 0.14. For the first cat that gives 0.08 + 0.28 = 0.36, then
// 0.50, then 0.60.
TEST(CatChooseRules, TraitsWidenTheBoxAndTheTree) {
    RollFacts f;
    f.loves_boxes = 1.0;  // box 0.28: up to 0.36
    f.playful = 0.0;      // tree 0.1: quirk up to 0.5, tree up to 0.6
    EXPECT_EQ(roll_band(0.359, f), Band::Box);
    EXPECT_EQ(roll_band(0.499, f), Band::Quirk);
    EXPECT_EQ(roll_band(0.599, f), Band::Tree);
    EXPECT_EQ(roll_band(0.601, f), Band::Living);
    // Both traits are swapped to their other ends: 0.08 + 0.08 = 0.16 for the box, 0.30 for the
    // quirk and 0.50 for the tree, so the draw 0.499 moves from the quirk to the tree.
    f.loves_boxes = 0.0;  // box 0.08: up to 0.16
    f.playful = 1.0;      // tree 0.2: up to 0.5
    EXPECT_EQ(roll_band(0.159, f), Band::Box);
    EXPECT_EQ(roll_band(0.161, f), Band::Quirk);
    EXPECT_EQ(roll_band(0.499, f), Band::Tree);
}

// The bands keep their thresholds when a place is missing; the draw just falls through to the next
// place that exists. Shares only move forward: with the sofa missing, 0.60 goes to the kitchen,
// never back to the tree.
TEST(CatChooseRules, AMissingPlaceHandsItsShareToTheNextBand) {
    struct Case {
        bool sofa, counter, tub, placed;
        double r;
        Band band;
    };
    const Case cases[] = {
        {false, true, true, false, 0.60, Band::Kitchen},    // the living room's share goes to the kitchen
        {false, false, true, false, 0.60, Band::Bathroom},  // and on to the bathroom
        {false, false, false, true, 0.60, Band::Placed},    // and to the placed items
        {false, false, false, false, 0.60, Band::Wander},   // nothing there: below 0.62 the cat wanders
        {false, false, false, false, 0.63, Band::Rest},     // above it, it rests
        {true, false, true, false, 0.70, Band::Bathroom},   // the kitchen's share goes to the bathroom
        {true, true, false, false, 0.80, Band::Rest},       // the bath's share: no placed items, above 0.62
        {true, true, true, false, 0.90, Band::Rest},        // the placed band without placed items
    };
    for (const Case& c : cases) {
        // The traits and affection stay at their defaults, so the living room still starts at 0.55
        // and the bathroom still ends at 0.83, as in the first test.
        const RollFacts f{.sofa = c.sofa, .counter = c.counter, .tub = c.tub, .placed = c.placed};
        EXPECT_EQ(roll_band(c.r, f), c.band) << "r " << c.r << " sofa " << c.sofa << " counter " << c.counter
                                             << " tub " << c.tub << " placed " << c.placed;
    }
}

TEST(CatChooseRules, WithTheFlatsPlacesPresentNoRollWanders) {
    for (double boxes : {0.0, 1.0}) {
        for (double playful : {0.0, 1.0}) {
            const RollFacts f{.loves_boxes = boxes, .playful = playful, .affection = 90.0};
            for (int i = 0; i < 1000; ++i) {
                const double r = i / 1000.0;
                // An assertion that ends the test, so one shifted threshold reports its first draw
                // instead of hundreds.
                ASSERT_NE(roll_band(r, f), Band::Wander) << "r " << r;
            }
        }
    }
}

// Low values are the urgent ones, with 20 itself no longer urgent for the bladder. The needs are
// checked in a fixed order and not by which is lowest: hunger 10 wins over thirst 5. A mood that
// is already thirsty stays so even at hunger 10, and a sleeping cat is left asleep.
TEST(CatChooseRules, AnUrgentBodyNeedComesBeforeLonelinessAndBoredom) {
    struct Case {
        std::string_view mood;
        double hunger, thirst, bladder;
        std::string_view pressing;
    };
    const Case cases[] = {
        {"lonely", 50.0, 50.0, 19.9, "toilet"},  // the empty bladder hidden behind affection 0
        {"lonely", 50.0, 50.0, 20.0, "lonely"},
        {"bored", 10.0, 5.0, 5.0, "hungry"},     // hunger first, then thirst, then the bladder
        {"tired", 30.0, 15.0, 5.0, "thirsty"},
        {"happy", 60.0, 60.0, 60.0, "happy"},
        {"thirsty", 10.0, 12.0, 50.0, "thirsty"},  // already about the body: as it is
        {"sleeping", 5.0, 5.0, 5.0, "sleeping"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pressing_mood(c.mood, c.hunger, c.thirst, c.bladder), c.pressing)
            << c.mood << " " << c.hunger << "/" << c.thirst << "/" << c.bladder;
    }
}

// ---- Whims -------------------------------------------------------------------------------------

TEST(CatChooseRules, WhimChancesFollowTheTraits) {
    const WhimFacts f{.active = 0.4, .talkative = 0.5, .curious = 0.25, .cuddly = 1.0, .playful = 0.5,
                      .hides_often = true, .dawn_or_dusk = true};
    // The array's order is also the order in which pick_whim spends its draw, so reordering it
    // changes which whim a given draw picks.
    const auto c = whim_chances(f);
    EXPECT_DOUBLE_EQ(c[0], 0.06);                        // nap: 0.1 x (1 - active)
    EXPECT_DOUBLE_EQ(c[1], 0.015 + 0.024 + 0.05);        // zoomies, at dawn or dusk
    EXPECT_DOUBLE_EQ(c[2], 0.06);                        // chat
    EXPECT_DOUBLE_EQ(c[3], 0.03);                        // inspect
    EXPECT_DOUBLE_EQ(c[4], 0.08);                        // cuddle
    EXPECT_DOUBLE_EQ(c[5], 0.02);                        // tail chase
    EXPECT_DOUBLE_EQ(c[6], 0.05);                        // hide away, with the habit
    WhimFacts plain = f;
    plain.hides_often = false;
    plain.dawn_or_dusk = false;
    // Without twilight the last 0.05 drops out and 0.015 + 0.024 is left.
    EXPECT_DOUBLE_EQ(whim_chances(plain)[1], 0.039);
    EXPECT_DOUBLE_EQ(whim_chances(plain)[6], 0.0);
}

// Each chance is subtracted from the draw in turn. A draw of 0.2 goes to 0.15, 0.105, 0.045 and
// then -0.015 at the fourth chance, so it picks Inspect; a draw still not below zero after the
// last chance picks nothing.
TEST(CatChooseRules, TheFirstWhimToTakeTheDrawBelowZeroIsPicked) {
    // Chances 0.05, 0.045, 0.06, 0.06, 0.04, 0.02, 0: bounds 0.05, 0.095, 0.155, 0.215, 0.255, 0.275.
    const WhimFacts f;
    struct Case {
        double r;
        std::optional<Whim> whim;
    };
    const Case cases[] = {
        {0.0, Whim::Nap},          {0.0499, Whim::Nap},      {0.0501, Whim::Zoomies}, {0.0949, Whim::Zoomies},
        {0.0951, Whim::Chat},      {0.1549, Whim::Chat},     {0.1551, Whim::Inspect}, {0.2149, Whim::Inspect},
        {0.2151, Whim::Cuddle},    {0.2549, Whim::Cuddle},   {0.2551, Whim::TailChase},
        {0.2749, Whim::TailChase}, {0.2751, std::nullopt},   {0.99, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(pick_whim(c.r, f), c.whim) << "r " << c.r;

    // A whim whose chance is nought is never picked, not even by a draw of exactly 0.
    WhimFacts restless = f;
    // Full activity makes the nap's chance 0, and 0 - 0 is not below zero, so the draw passes on
    // to the zoomies. A test for "zero or below" would pick the nap here.
    restless.active = 1.0;
    EXPECT_EQ(pick_whim(0.0, restless), Whim::Zoomies);
    WhimFacts hider = f;
    hider.hides_often = true;
    // The habit adds 0.05 behind the tail chase, so the bounds before it stay as they were and the
    // last one moves from 0.275 to 0.325.
    EXPECT_EQ(pick_whim(0.2751, hider), Whim::HideAway);
    EXPECT_EQ(pick_whim(0.3251, hider), std::nullopt);
}

TEST(CatChooseRules, DawnAndDuskAreTheTwilightPhases) {
    // The golden phase counts as twilight too, not just the two phases the function is named
    // after.
    for (std::string_view d : {"dawn", "golden", "dusk"}) EXPECT_TRUE(is_dawn_or_dusk(d)) << d;
    for (std::string_view d : {"night", "day", ""}) EXPECT_FALSE(is_dawn_or_dusk(d)) << d;
}

// ---- The rooms' bands --------------------------------------------------------------------------

TEST(CatChooseRules, LivingRoomBand) {
    struct Case {
        double p, cuddly;
        bool chair, desk;
        LivingPick pick;
    };
    const Case cases[] = {
        {0.349, 0.0, true, true, LivingPick::Sofa},    {0.351, 0.0, true, true, LivingPick::Window},
        {0.549, 1.0, true, true, LivingPick::Sofa},    {0.551, 1.0, true, true, LivingPick::Window},
        {0.699, 0.5, true, true, LivingPick::Window},  {0.701, 0.5, true, true, LivingPick::Chair},
        {0.849, 0.5, true, true, LivingPick::Chair},   {0.851, 0.5, true, true, LivingPick::Desk},
        {0.75, 0.5, false, true, LivingPick::Desk},    {0.75, 0.5, false, false, LivingPick::Nothing},
        {0.95, 0.5, true, false, LivingPick::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(living_pick(c.p, c.cuddly, c.chair, c.desk), c.pick) << "p " << c.p << " cuddly " << c.cuddly;
    }
}

// The fridge ends at 0.25 + 0.25 x greedy, at the cost of the counter, which ends at 0.75. Without
// a chair the tap takes over from there.
TEST(CatChooseRules, KitchenBand) {
    struct Case {
        double p, greedy;
        bool chair;
        KitchenPick pick;
    };
    const Case cases[] = {
        {0.249, 0.0, true, KitchenPick::Fridge},  {0.251, 0.0, true, KitchenPick::Counter},
        {0.499, 1.0, true, KitchenPick::Fridge},  {0.501, 1.0, true, KitchenPick::Counter},
        {0.749, 0.5, true, KitchenPick::Counter}, {0.751, 0.5, true, KitchenPick::KitchenChair},
        {0.879, 0.5, true, KitchenPick::KitchenChair}, {0.881, 0.5, true, KitchenPick::Tap},
        {0.80, 0.5, false, KitchenPick::Tap},
    };
    for (const Case& c : cases) EXPECT_EQ(kitchen_pick(c.p, c.greedy, c.chair), c.pick) << "p " << c.p;
}

// The shower takes c and the rest is split 40, 35 and 25 percent between tub, basin and washer.
// Without the habit 0.1 + 0.4 x 0.9 = 0.46 and 0.1 + 0.75 x 0.9 = 0.775, so changing c moves all
// three bounds.
TEST(CatChooseRules, BathroomBandFavoursTheShowerForCatsWithTheHabit) {
    struct Case {
        double p;
        bool shower;
        BathPick pick;
    };
    // Without the habit c = 0.1: bounds 0.1, 0.46, 0.775; with it c = 0.6: bounds 0.6, 0.76, 0.9.
    const Case cases[] = {
        {0.099, false, BathPick::ShowerTop}, {0.101, false, BathPick::Tub},   {0.459, false, BathPick::Tub},
        {0.461, false, BathPick::Basin},     {0.774, false, BathPick::Basin}, {0.776, false, BathPick::Washer},
        {0.599, true, BathPick::ShowerTop},  {0.601, true, BathPick::Tub},    {0.759, true, BathPick::Tub},
        {0.761, true, BathPick::Basin},      {0.899, true, BathPick::Basin},  {0.901, true, BathPick::Washer},
    };
    for (const Case& c : cases) EXPECT_EQ(bath_pick(c.p, c.shower), c.pick) << "p " << c.p << " shower " << c.shower;
}

TEST(CatChooseRules, OnlyACatOnTheFloorGetsThePaperOrAToy) {
    // Only the first `count` entries of `names` are read, and duplicates are counted because a
    // name may be listed more than once to weigh more.
    const auto count = [](const QuirkCandidates& c, std::string_view name) {
        int n = 0;
        for (std::size_t i = 0; i < c.count; ++i) n += c.names[i] == name;
        return n;
    };
    // The cat is off the floor here although toys are there, so being raised rules out both paper
    // and toy and leaves the four common quirks.
    const QuirkCandidates raised = quirk_candidates(false, true);
    EXPECT_EQ(raised.count, 4u);
    EXPECT_EQ(count(raised, "paper") + count(raised, "toy"), 0);
    const QuirkCandidates bare = quirk_candidates(true, false);
    EXPECT_EQ(bare.count, 5u);
    EXPECT_EQ(count(bare, "paper"), 1);
    EXPECT_EQ(count(bare, "toy"), 0);
    const QuirkCandidates toys = quirk_candidates(true, true);
    EXPECT_EQ(toys.count, 7u);
    // The toy is listed twice, which makes it two of the seven entries; the four common quirks and
    // the paper make up the other five.
    EXPECT_EQ(count(toys, "toy"), 2);
    for (std::string_view q : {"shoe", "dustpan", "door", "laptop"}) EXPECT_EQ(count(toys, q), 1) << q;
}

// ---- Errands -----------------------------------------------------------------------------------

TEST(CatErrandsRules, TheHungryCatTakesTheBowlItLikesBetterAndWetOnATie) {
    struct Case {
        std::string_view wet, dry;
        double wet_pref, dry_pref;
        std::string_view bowl;
    };
    const Case cases[] = {
        {"wet_tuna", "dry", 0.5, 0.5, "wet"}, {"wet_tuna", "dry", 0.4, 0.5, "dry"},
        {"wet_tuna", "dry", 0.9, 0.5, "wet"}, {"", "dry", 1.0, 0.0, "dry"},
        {"wet_tuna", "", -1.0, 1.0, "wet"},   {"", "", 0.5, 0.5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errands::preferred_bowl(c.wet, c.dry, c.wet_pref, c.dry_pref), c.bowl)
            << c.wet << "/" << c.dry << " " << c.wet_pref << "/" << c.dry_pref;
    }
}

// A phase begins exactly at its bound: 2.0 is already Squat and 5.0 already Cover. The turn lasts
// from 5.0 to 7.6, and 2.6 x 1.2 = 3.12 is close to half a turn in radians; changing either number
// alone leaves the cat facing another way.
TEST(CatErrandsRules, LitterVisitDigsSquatsAndCoversTurningUntilItsLastMoments) {
    using errands::LitterPhase;
    struct Case {
        float age;
        LitterPhase phase;
        float turn;
    };
    const Case cases[] = {
        {0.0f, LitterPhase::Dig, 0.0f},    {1.99f, LitterPhase::Dig, 0.0f},   {2.0f, LitterPhase::Squat, 0.0f},
        {4.99f, LitterPhase::Squat, 0.0f}, {5.0f, LitterPhase::Cover, 1.2f},  {7.59f, LitterPhase::Cover, 1.2f},
        {7.6f, LitterPhase::Cover, 0.0f},  {7.99f, LitterPhase::Cover, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errands::litter_phase(c.age), c.phase) << c.age;
        EXPECT_FLOAT_EQ(errands::litter_turn_rate(c.age), c.turn) << c.age;
    }
}

// The stop lies 0.2 from the treat towards the cat, measured on the floor plane, with its height
// set to 0. From the east that is 1.0 + 0.2 = 1.2 in x.
TEST(CatErrandsRules, ACatStopsShortOfATreatOnTheSideItComesFrom) {
    const glm::vec3 treat{1.0f, 0.01f, 2.0f};
    const glm::vec3 from_east = errands::treat_stop(treat, {3.0f, 0.0f, 2.0f});
    EXPECT_NEAR(from_east.x, 1.2f, 1e-6f);
    EXPECT_NEAR(from_east.z, 2.0f, 1e-6f);
    EXPECT_EQ(from_east.y, 0.0f);
    // The cat's height of 0.4 must not count: included in the direction's length, it would bring
    // the stop closer than 0.2 on the floor.
    const glm::vec3 diagonal = errands::treat_stop(treat, {0.0f, 0.4f, 1.0f});
    EXPECT_NEAR(glm::length(glm::vec2(diagonal.x - 1.0f, diagonal.z - 2.0f)), 0.2f, 1e-6f);
    EXPECT_LT(diagonal.x, 1.0f);
    EXPECT_LT(diagonal.z, 2.0f);
    // At 0.005 from the treat the direction is too short to rely on, and at no distance it could
    // not be normalised, so the stop falls back to the +z side: 2.0 + 0.2 = 2.2.
    const glm::vec3 on_it = errands::treat_stop(treat, {1.005f, 0.0f, 2.0f});
    EXPECT_NEAR(on_it.x, 1.0f, 1e-6f);
    EXPECT_NEAR(on_it.z, 2.2f, 1e-6f);
}

}  // namespace
}  // namespace fellnest
