// What a cat in the real flat chooses when its rest runs out: the pressing moods, the night nap,
// the whims and the roll with each room's band, steered by the seed of the cat's own generator;
// whims that cannot be carried out fall through to the roll; quirks start their story events.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "engine/io/file_system.h"
#include "game/cat/cat_choose_rules.h"
#include "game/cat/cat_errands_rules.h"
#include "game/services/loc.h"
#include "game/services/story.h"
#include "tests/game/cat/cat_choose_home.h"

namespace fellnest {
namespace {

using testing::ChoiceHome;
using testing::flat_distance;
using testing::seed_where;
using namespace choose;

// A plain cat: the default traits, no habits. With all the flat's places there.
const WhimFacts PLAIN_WHIMS{};
// Handed to roll_band in the seed searches below. It has to describe the same flat the cat finds
// when it rolls, or a seed picked for one band would send the cat into another.
const RollFacts FLAT_ROLL{};

// Takes exactly one draw whether or not a whim comes of it, so the generator stands at the roll's
// draw afterwards. The facts must match the traits of the cat under test.
bool no_whim(Rng& r, const WhimFacts& f = PLAIN_WHIMS) { return !pick_whim(r.uniform(), f).has_value(); }

// Each test describes a decision as a predicate over the draws that lead to it; seed_where finds a
// seed that meets it and the cat then chooses with a generator started from that seed. The
// predicate must therefore draw in the very order _choose_next does. Joining the draws with &&
// keeps that order and drops a seed at its first wrong draw.
class CatChoose : public ChoiceHome {
protected:
    // A cat whose generator starts with the seed, asked what it does next.
    CatView& choosing(const std::function<bool(Rng&)>& draws, const std::function<void(CatData&)>& set = {}) {
        // The seed is found before set runs, so the search knows nothing of the needs or traits
        // set changes. A test that alters something the draws depend on has to put it into its own
        // predicate too.
        CatView& v = add_cat("tom", {0.0f, 0.0f, 0.0f}, seed_where(draws));
        if (set) set(data(v));
        v._choose_next();
        return v;
    }
};

// ---- Pressing moods ----------------------------------------------------------------------------

TEST_F(CatChoose, AHungryCatEatsFromTheBowlItPrefersOrWaitsAtTheEmptyOne) {
    // One filling of the two food bowls with the cat's liking for each food, and the bowl and
    // state that should follow.
    struct Case {
        std::string_view wet, dry;  // what is poured in; "" leaves the bowl empty
        double wet_pref, dry_pref;
        SpotKey goes_to;
        CatState arrives;
    };
    // The first two rows have equal likings, so what lies in the bowls decides. With both filled,
    // a tie of 0.5 to 0.5 goes to the wet bowl, while 0.2 against 0.5 sends the cat to the dry
    // one.
    const Case cases[] = {
        {"", "", 0.0, 0.0, SpotKey::BowlWetFront, CatState::SIT},
        {"", "dry", 0.0, 0.0, SpotKey::BowlDryFront, CatState::EAT},
        {"wet_tuna", "dry", 0.5, 0.5, SpotKey::BowlWetFront, CatState::EAT},
        {"wet_tuna", "dry", 0.2, 0.5, SpotKey::BowlDryFront, CatState::EAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wet) + "/" + std::string(c.dry));
        // Emptied for each row, because food poured for the row before would otherwise still be
        // there and a row with "" would not mean an empty bowl.
        home().bowls = {};
        if (!c.wet.empty()) fill_bowl(c.wet);
        if (!c.dry.empty()) fill_bowl(c.dry);
        clear_cats();
        CatView& v = add_cat("tom");
        // Needs fall as they become urgent, so 20 means a hungry cat, not a fed one.
        data(v).needs.hunger = 20.0;
        data(v).food_prefs["wet_tuna"] = c.wet_pref;
        data(v).food_prefs["dry"] = c.dry_pref;
        v._choose_next();
        EXPECT_TRUE(heads_for(v, c.goes_to, c.arrives));
        // Waiting at an empty bowl lasts a random time from 6 up to 9, while a meal has a fixed
        // length. That is why one branch checks a range and the other an exact value.
        if (c.arrives == CatState::SIT) {
            EXPECT_EQ(v._arrive_text, "Miau!");
            EXPECT_GE(v._arrive_duration, 6.0f);
            EXPECT_LT(v._arrive_duration, 9.0f);
        } else {
            EXPECT_EQ(v._eat_mode, "bowl");
            // The bowl noted for the meal must be the one the cat walks to, or it would stand at
            // one and eat from the other.
            EXPECT_EQ(v._eat_bowl, c.goes_to == SpotKey::BowlWetFront ? "wet" : "dry");
            EXPECT_FLOAT_EQ(v._arrive_duration, errands::EAT_BOWL_SECONDS);
        }
    }
}

TEST_F(CatChoose, AThirstyCatTriesTheTapAQuarterOfTheTimeElseTheBowl) {
    for (bool water : {false, true}) {
        home().bowls.water.amount = water ? 1.0 : 0.0;
        int taps = 0;
        // Fixed seeds instead of searched ones: this test is about how often the tap wins, and the
        // same 120 seeds give the same count on every run.
        for (std::uint64_t seed = 1; seed <= 120; ++seed) {
            clear_cats();
            CatView& v = add_cat("tom", {0.0f, 0.0f, 0.0f}, seed);
            data(v).needs.thirst = 20.0;
            // A second generator with the cat's seed foretells its first draw without using up any
            // of the cat's own. This holds as long as the tap decision is the first thing a
            // thirsty cat draws.
            const bool tap = Rng(seed).uniform() < THIRSTY_TAP_CHANCE;
            taps += tap;
            v._choose_next();
            // The tap is expected with and without water in the bowl; the bowl's level matters
            // just for the cats that do not go there. The seed is printed so that a failing cat
            // can be repeated.
            if (tap) {
                ASSERT_TRUE(heads_for(v, SpotKey::Tap, CatState::DRINK)) << seed;
                EXPECT_EQ(v._quirk, "tap");
            } else if (water) {
                ASSERT_TRUE(heads_for(v, SpotKey::BowlWaterFront, CatState::DRINK)) << seed;
            } else {
                ASSERT_TRUE(heads_for(v, SpotKey::BowlWaterFront, CatState::SIT)) << seed;
                EXPECT_EQ(v._arrive_text, "Miau?");
            }
        }
        // A quarter of 120 seeds is 30, and the bounds leave 15 to either side. The count comes
        // from the foretold draws, but the checks above tie each of them to what the cat really
        // did.
        EXPECT_GT(taps, 15);
        EXPECT_LT(taps, 45);
    }
}

TEST_F(CatChoose, ACatThatNeedsTheBoxGoesToTheLitterEvenWhenLonely) {
    // With affection at 0 the cat is lonely as well, so the second round shows that the bladder is
    // looked at before loneliness.
    for (double affection : {70.0, 0.0}) {
        SCOPED_TRACE(affection);
        clear_cats();
        // This predicate accepts the first seed offered, since the way to the litter must not
        // depend on the draws.
        CatView& v = choosing([](Rng&) { return true; }, [&](CatData& c) {
            c.needs.bladder = 10.0;
            c.needs.affection = affection;
        });
        EXPECT_TRUE(heads_for(v, SpotKey::Litter, CatState::LITTER));
        EXPECT_FLOAT_EQ(v._arrive_duration, errands::LITTER_SECONDS);
    }
}

TEST_F(CatChoose, LonelyAndBoredCatsStartTheirQuirkOrComeToThePlayer) {
    struct Case {
        const char* need;
        bool quirk;
        SpotKey spot;
        CatState state;
    };
    // Each need appears once with its quirk and once without. Lonely cats take the laptop and
    // bored ones the door; without a quirk both come to the player in the same way.
    const Case cases[] = {
        {"affection", true, SpotKey::Laptop, CatState::LOUNGE},
        {"fun", true, SpotKey::Door, CatState::SCRATCH_POST},
        {"affection", false, SpotKey::Front, CatState::REACT},
        {"fun", false, SpotKey::Front, CatState::REACT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.need) + (c.quirk ? " quirk" : " comes over"));
        clear_cats();
        // Comparing the outcome of the draw with c.quirk lets one predicate serve both kinds of
        // row: it looks for a first draw below the chance when the quirk is wanted, and for one at
        // or above it when not.
        CatView& v = add_cat("tom", {0.0f, 0.0f, 0.0f},
                             seed_where([&](Rng& r) { return (r.uniform() < PRESSING_QUIRK_CHANCE) == c.quirk; }));
        // Lowers just the named need, so that the other one does not press as well and blur which
        // mood led to the choice.
        data(v).change_need(c.need, -50.0);
        v._choose_next();
        if (c.quirk) {
            EXPECT_TRUE(heads_for(v, c.spot, c.state));
            EXPECT_EQ(v._quirk, c.spot == SpotKey::Laptop ? "laptop" : "door");
        } else {
            ASSERT_EQ(v._arrive_state, CatState::REACT);
            // The cat stops at a random offset to the side of the front spot, up to 0.5 along x
            // and none along z, so x gets a range and z a single value. The extra 0.05 is leeway
            // for the walk's end point.
            const glm::vec3 goal = walk_goal(v);
            const glm::vec3 front = spots().point(SpotKey::Front);
            EXPECT_LE(std::abs(goal.x - front.x), 0.5f + 0.05f);
            EXPECT_NEAR(goal.z, front.z, 0.05f);
            EXPECT_EQ(v._arrive_text, "Miau~?");
            EXPECT_GE(v._arrive_duration, 6.0f);
            EXPECT_LT(v._arrive_duration, 9.0f);
            EXPECT_EQ(v._quirk, "");
        }
    }
}

// ---- The night ---------------------------------------------------------------------------------

TEST_F(CatChoose, AtNightACatOftenNapsBeforeAnythingElse) {
    // Set before the cat is asked, as the daytime is read while it chooses. It stays night for the
    // second cat below, which has to get past the nap draw first.
    spots().set_daytime("night");
    // At night the nap takes the first draw, ahead of the whim's; by day the whim's draw comes
    // first.
    CatView& napper = choosing([](Rng& r) { return r.uniform() < NIGHT_NAP_CHANCE; });
    EXPECT_EQ(napper._arrive_state, CatState::LOUNGE);
    EXPECT_EQ(napper._arrive_text, "*gähnt*");
    EXPECT_GE(napper._arrive_duration, 30.0f);
    EXPECT_LT(napper._arrive_duration, 60.0f);

    // No nap: the second draw goes to the whims (none here) and the third to the roll (the box).
    clear_cats();
    CatView& awake = choosing([](Rng& r) {
        return r.uniform() >= NIGHT_NAP_CHANCE && no_whim(r) && roll_band(r.uniform(), FLAT_ROLL) == Band::Box;
    });
    EXPECT_TRUE(heads_for(awake, SpotKey::Box, CatState::IN_BOX));
}

// ---- Whims -------------------------------------------------------------------------------------

TEST_F(CatChoose, WhimsAreCarriedOut) {
    // The inner lambda copies w because it outlives the call that makes it. pick_whim gives an
    // optional, and an empty one compares unequal to every whim, so a draw without a whim is
    // passed over.
    const auto whim_is = [](Whim w) { return [w](Rng& r) { return pick_whim(r.uniform(), PLAIN_WHIMS) == w; }; };

    // Chatting happens on the spot. The checks therefore read the current state and its time, not
    // the _arrive_ fields that describe what follows a walk.
    CatView& chat = choosing(whim_is(Whim::Chat));
    EXPECT_EQ(chat._state, CatState::SIT);
    EXPECT_GE(chat._state_time, 3.0f);
    EXPECT_LT(chat._state_time, 5.0f);
    const std::array<std::string_view, 4> lines = {"Mrrp?", "Miau!", "Mrrrh", "Mrrp!"};
    EXPECT_NE(std::find(lines.begin(), lines.end(), chat.last_said()), lines.end()) << chat.last_said();
    // Clearing the home between whims keeps an earlier cat from influencing the next choice. The
    // reference to the old cat is not used past this point.
    clear_cats();

    // Zoomies mix both kinds of check: the cat is already walking, and the idle pause of 1.5 is
    // what awaits it at the end of the run.
    CatView& zoomies = choosing(whim_is(Whim::Zoomies));
    EXPECT_FLOAT_EQ(zoomies._zoomies, 3.5f);
    EXPECT_EQ(zoomies.last_said(), "*rast durchs Zimmer*");
    EXPECT_EQ(zoomies._state, CatState::WALK);
    EXPECT_EQ(zoomies._arrive_state, CatState::IDLE);
    EXPECT_FLOAT_EQ(zoomies._arrive_duration, 1.5f);
    clear_cats();

    CatView& cuddle = choosing(whim_is(Whim::Cuddle));
    EXPECT_EQ(cuddle._arrive_state, CatState::REACT);
    EXPECT_FLOAT_EQ(cuddle._arrive_duration, 6.0f);
    EXPECT_EQ(cuddle._arrive_text, "Mrrp~");
    EXPECT_EQ(cuddle._arrive_action, "slow_blink");
    // A cuddling cat lands within 0.4 of the front spot, closer than the 0.5 allowed to a lonely
    // one; the 0.05 is leeway again.
    EXPECT_LE(std::abs(walk_goal(cuddle).x - spots().point(SpotKey::Front).x), 0.4f + 0.05f);
    clear_cats();

    CatView& inspect = choosing(whim_is(Whim::Inspect));
    EXPECT_EQ(inspect._arrive_state, CatState::IDLE);
    EXPECT_FLOAT_EQ(inspect._arrive_duration, 3.0f);
    EXPECT_EQ(inspect._arrive_text, "*schnuppert neugierig*");
    EXPECT_EQ(inspect._arrive_action, "sniff");
    // The place to sniff at is drawn from several, and the seed search does not fix which. The
    // test takes the distance to the closest of the four and asks that the goal lies on one of
    // them.
    float nearest = 1e9f;
    for (SpotKey k : {SpotKey::Shoes, SpotKey::Door, SpotKey::Laptop, SpotKey::Dustpan}) {
        nearest = std::min(nearest, glm::distance(walk_goal(inspect), spots().point(k)));
    }
    EXPECT_LT(nearest, 0.05f);
    clear_cats();

    // Works here because choosing puts the cat on the floor at the origin; the next test shows the
    // same whim failing on the sofa.
    CatView& tail = choosing(whim_is(Whim::TailChase));
    EXPECT_EQ(tail._state, CatState::IDLE);
    EXPECT_FLOAT_EQ(tail._state_time, 4.0f);
    EXPECT_EQ(tail._action, "tail_chase");
    EXPECT_EQ(tail.last_said(), "*jagt den eigenen Schwanz*");
    clear_cats();

    // The nap shares its state and its range of 30 to 60 with the night nap. The text is what
    // tells the two apart.
    CatView& nap = choosing(whim_is(Whim::Nap));
    EXPECT_EQ(nap._arrive_state, CatState::LOUNGE);
    EXPECT_EQ(nap._arrive_text, "*macht ein Nickerchen*");
    EXPECT_GE(nap._arrive_duration, 30.0f);
    EXPECT_LT(nap._arrive_duration, 60.0f);
}

TEST_F(CatChoose, AWhimThatCannotBeCarriedOutLeavesTheChoiceToTheRoll) {
    // Chasing its tail on the sofa: not there. The roll's draw follows and sends it to the box.
    const std::uint64_t tail_then_box = seed_where([](Rng& r) {
        return pick_whim(r.uniform(), PLAIN_WHIMS) == Whim::TailChase && roll_band(r.uniform(), FLAT_ROLL) == Band::Box;
    });
    CatView& raised = add_cat("tom", spots().point(SpotKey::Sofa), tail_then_box);
    raised._choose_next();
    // An empty action shows the whim was dropped before it changed the cat, not begun and then
    // overwritten by the roll.
    EXPECT_EQ(raised._action, "");
    EXPECT_TRUE(heads_for(raised, SpotKey::Box, CatState::IN_BOX));

    // Nothing to sniff at in a flat without shoes, door, laptop, dustpan or placed items: with
    // none of the flat's places either, a roll in the rest band leaves it sitting or loafing.
    SpotTable bare;
    const std::uint64_t inspect_then_rest = seed_where([](Rng& r) {
        return pick_whim(r.uniform(), PLAIN_WHIMS) == Whim::Inspect && r.uniform() > 0.96;
    });
    CatView& curious = add_cat("mia", {0.0f, 0.0f, 0.0f}, inspect_then_rest);
    // Swaps the real flat's table for the empty one before the choice. The view holds a pointer,
    // so bare has to live through the call below.
    curious._spots = &bare;
    curious._choose_next();
    // The search fixes the whim's and the roll's draws but not the one that picks the pose, so
    // either pose is right.
    EXPECT_TRUE(curious._state == CatState::SIT || curious._state == CatState::LOAF) << cat_state_name(curious._state);
    // A leftover "sniff" here would mean the failed whim had already written part of its plan.
    EXPECT_EQ(curious._arrive_action, "");
}

// ---- The roll ----------------------------------------------------------------------------------

// Each band and room pick, found by the draws that lead there: where the cat goes, how it
// arrives, what it says, the quirk it takes, how long it stays.
TEST_F(CatChoose, TheRollsBandsAndRoomsSendTheCatToTheirPlaces) {
    // One row for each outcome of the roll, with what the cat should carry along to the place.
    struct Case {
        const char* name;
        std::function<bool(Rng&)> after_roll;  // the draws after the whim's and the roll's
        Band band;
        SpotKey spot;
        CatState state;
        std::string_view text;
        std::string_view quirk;
        float min, max;
        bool scaled = false;  // by the cat's rest factor
    };
    // Turns a pick function and the wanted result into a predicate that uses one draw. Both are
    // copied into it, as the rows keep the predicate until the loop runs.
    const auto p_is = [](auto pick, auto want) {
        return [pick, want](Rng& r) { return pick(r.uniform()) == want; };
    };
    // The fixed arguments stand for the plain cat in the full flat. They must agree with what the
    // cat itself passes to living_pick, or the seed found for the sofa could lead to the window.
    const auto living = [](double p) { return living_pick(p, 0.5, true, true); };
    const auto kitchen = [](double p) { return kitchen_pick(p, 0.5, true); };
    const auto bath = [](double p) { return bath_pick(p, false); };
    // For bands where no later draw changes the outcome; the box is settled by the roll alone.
    const auto any = [](Rng&) { return true; };
    // Most rows need one draw after the roll. The hammock needs two: the first must not fall to
    // scratching, and the second picks index 3 of the five tree places.
    const Case cases[] = {
        {"box", any, Band::Box, SpotKey::Box, CatState::IN_BOX, "", "", 8.0f, 15.0f},
        {"scratch", [](Rng& r) { return r.uniform() < TREE_SCRATCH_CHANCE; }, Band::Tree, SpotKey::TreeScratch,
         CatState::SCRATCH_POST, "*kratz kratz*", "", 3.0f, 5.0f},
        {"tree hammock", [](Rng& r) { return r.uniform() >= TREE_SCRATCH_CHANCE && r.below(5) == 3; }, Band::Tree,
         SpotKey::TreeHammock, CatState::LOUNGE, "", "", 15.0f, 30.0f},
        {"sofa", p_is(living, LivingPick::Sofa), Band::Living, SpotKey::Sofa, CatState::LOUNGE,
         "*macht es sich auf dem Sofa bequem*", "", 15.0f, 35.0f},
        {"window", p_is(living, LivingPick::Window), Band::Living, SpotKey::Sill, CatState::LOAF,
         "*schaut aus dem Fenster*", "window", 15.0f, 30.0f},
        {"chair", p_is(living, LivingPick::Chair), Band::Living, SpotKey::ChairSeat, CatState::LOUNGE,
         "*rollt sich auf deinem Stuhl ein*", "", 15.0f, 30.0f},
        {"desk", p_is(living, LivingPick::Desk), Band::Living, SpotKey::DeskTop, CatState::LOAF,
         "*legt sich auf den Schreibtisch*", "", 12.0f, 25.0f},
        {"fridge", p_is(kitchen, KitchenPick::Fridge), Band::Kitchen, SpotKey::FridgeFront, CatState::SIT,
         "*starrt den Kühlschrank an* Miau?", "fridge", 8.0f, 14.0f},
        {"counter", p_is(kitchen, KitchenPick::Counter), Band::Kitchen, SpotKey::CounterTop, CatState::LOAF,
         "*sitzt auf der Arbeitsplatte, als wäre nichts*", "counter", 12.0f, 25.0f, true},
        {"kitchen chair", p_is(kitchen, KitchenPick::KitchenChair), Band::Kitchen, SpotKey::KitchenChairSeat,
         CatState::LOUNGE, "*rollt sich auf dem Küchenstuhl ein*", "", 15.0f, 30.0f},
        {"tap", p_is(kitchen, KitchenPick::Tap), Band::Kitchen, SpotKey::Tap, CatState::DRINK,
         "*trinkt aus dem Wasserhahn*", "tap", 5.0f, 5.0f},
        {"shower", p_is(bath, BathPick::ShowerTop), Band::Bathroom, SpotKey::ShowerTop, CatState::LOAF,
         "*klettert ganz oben auf die Dusche*", "", 20.0f, 40.0f},
        {"tub", p_is(bath, BathPick::Tub), Band::Bathroom, SpotKey::Tub, CatState::LOUNGE,
         "*legt sich in die leere Badewanne*", "", 15.0f, 30.0f},
        {"basin", p_is(bath, BathPick::Basin), Band::Bathroom, SpotKey::Basin, CatState::LOAF,
         "*setzt sich ins Waschbecken*", "", 12.0f, 25.0f},
        {"washer", p_is(bath, BathPick::Washer), Band::Bathroom, SpotKey::WasherTop, CatState::SIT,
         "*sitzt auf der Waschmaschine*", "", 8.0f, 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_cats();
        // Three stages in the cat's own order: a draw that gives no whim, one that lands in the
        // band, then the row's own draws within it.
        CatView& v = choosing([&](Rng& r) {
            return no_whim(r) && roll_band(r.uniform(), FLAT_ROLL) == c.band && c.after_roll(r);
        });
        EXPECT_TRUE(heads_for(v, c.spot, c.state));
        EXPECT_EQ(v._arrive_text, c.text);
        EXPECT_EQ(v._quirk, c.quirk);
        // Only the counter's row is scaled by the rest factor. The small leeway absorbs float
        // rounding, and the tap's range of 5 to 5 makes the same two checks stand for a fixed
        // time.
        const float scale = c.scaled ? v.rest_factor() : 1.0f;
        EXPECT_GE(v._arrive_duration, c.min * scale - 1e-4f);
        EXPECT_LE(v._arrive_duration, c.max * scale + 1e-4f);
    }
}

TEST_F(CatChoose, OnARainyDayTheWindowCatWatchesTheRain) {
    // The draws below are those of the window row above; the weather alone changes the text.
    spots().set_weather("rain");
    CatView& v = choosing([](Rng& r) {
        return no_whim(r) && roll_band(r.uniform(), FLAT_ROLL) == Band::Living &&
               living_pick(r.uniform(), 0.5, true, true) == LivingPick::Window;
    });
    EXPECT_EQ(v._arrive_text, "*schaut dem Regen zu*");
}

TEST_F(CatChoose, ACatFondOfYouRollsAndOneThatRestsSitsOrLoafsWhereItIs) {
    // Affection of 80 opens the chance to roll over, which is tested on the draw right after the
    // whim's.
    CatView& roller = choosing([](Rng& r) { return no_whim(r) && r.uniform() < ROLL_CHANCE; },
                               [](CatData& c) { c.needs.affection = 80.0; });
    EXPECT_EQ(roller._state, CatState::ROLL);
    EXPECT_FLOAT_EQ(roller._state_time, 4.0f);

    struct Case {
        double energy;
        bool loafs;
    };
    // Both poses are tried at energy 80, and loafing again at 62, where loaf_chance is asked with
    // the lower energy.
    for (const Case& c : {Case{80.0, true}, Case{80.0, false}, Case{62.0, true}}) {
        clear_cats();
        CatView& v = choosing([&](Rng& r) {
            // An active cat has other whim odds than a plain one. The search gets active = 1.0
            // here because the trait is set on the cat after the seed has been found.
            return no_whim(r, WhimFacts{.active = 1.0}) && roll_band(r.uniform(), FLAT_ROLL) == Band::Rest &&
                   (r.uniform() < loaf_chance(c.energy)) == c.loafs;
        }, [&](CatData& cat) {
            cat.needs.energy = c.energy;
            cat.personality.active = 1.0;
        });
        ASSERT_EQ(v._state, c.loafs ? CatState::LOAF : CatState::SIT);
        const float f = v.rest_factor();
        // The factor is 0.7 at both energies, so loafing for 12 to 25 becomes 8.4 to 17.5 and
        // sitting for 8 to 16 becomes 5.6 to 11.2.
        EXPECT_FLOAT_EQ(f, 0.7f);
        EXPECT_GE(v._state_time, (c.loafs ? 12.0f : 8.0f) * f - 1e-4f);
        EXPECT_LE(v._state_time, (c.loafs ? 25.0f : 16.0f) * f + 1e-4f);
    }
}

// ---- Quirks ------------------------------------------------------------------------------------

TEST_F(CatChoose, QuirksGoToTheirPlacesAndUnlockTheirStory) {
    RealFileSystem files;
    Loc loc;
    Story story(files, log, clock, saves, FELLNEST_RES_DIR, loc);
    // Started before any count is taken, so that the entries are there to be unlocked.
    story.start();
    struct Case {
        std::string_view quirk;
        SpotKey spot;
        CatState state;
        std::string_view text;
        float min, max;
    };
    const Case cases[] = {
        {"shoe", SpotKey::Shoes, CatState::SHOE, "*steckt den Kopf in den Schuh*", 6.0f, 10.0f},
        {"dustpan", SpotKey::Dustpan, CatState::LOUNGE, "*kuschelt sich in die Kehrschaufel*", 10.0f, 18.0f},
        {"door", SpotKey::Door, CatState::SCRATCH_POST, "Miau!!", 3.0f, 5.0f},
        {"laptop", SpotKey::Laptop, CatState::LOUNGE, "*legt sich auf die Tastatur*", 12.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quirk);
        clear_cats();
        // The quirk band draws among the four quirks a cat can start (the paper and toys come
        // with play), uniformly.
        CatView& v = add_cat("brumo", {0.0f, 0.0f, 0.0f}, seed_where([&](Rng& r) {
            // The order matters: below(4) gives an index, so 0 must mean the shoe here and in the
            // cat's own list alike.
            const std::array<std::string_view, 4> q = {"shoe", "dustpan", "door", "laptop"};
            return no_whim(r) && roll_band(r.uniform(), FLAT_ROLL) == Band::Quirk && q[r.below(4)] == c.quirk;
        }));
        // Ties the cat to the story whose entries are counted below; the view also needs the story
        // itself, set on the next line.
        data(v).story = "brumo";
        v._story = &story;
        // Counted anew for each quirk, since one story runs through the whole loop and keeps what
        // earlier cats unlocked.
        const int before = story.unlocked_count("brumo");
        v._choose_next();
        EXPECT_TRUE(heads_for(v, c.spot, c.state));
        EXPECT_EQ(v._quirk, c.quirk);
        EXPECT_EQ(v._arrive_text, c.text);
        EXPECT_GE(v._arrive_duration, c.min);
        EXPECT_LT(v._arrive_duration, c.max);
        bool unlocked = false;
        for (const StoryEntry& e : story.entries("brumo")) {
            // The trigger is the quirk's name behind "quirk_", as in "quirk_shoe", and an unlock
            // value above zero marks the entry as opened.
            unlocked = unlocked || (e.trigger == "quirk_" + std::string(c.quirk) && e.unlocked > 0.0);
        }
        EXPECT_TRUE(unlocked);
        // Exactly one more: a quirk opens its own entry and no other.
        EXPECT_EQ(story.unlocked_count("brumo"), before + 1);
    }
}

TEST_F(CatChoose, ZoomiesRunOff) {
    CatView& v = add_cat("tom");
    v.start_zoomies();
    EXPECT_FLOAT_EQ(v._zoomies, 3.5f);
    ASSERT_EQ(v._state, CatState::WALK);
    // The wait of 3 is shorter than the 3.5 the zoomies last, so the speed has to be reached while
    // they are still on. Half as much again as WALK_SPEED keeps an ordinary walk from passing.
    EXPECT_TRUE(run_until([&] { return v.motion.speed > CatView::WALK_SPEED * 1.5f; }, 3.0f))
        << "the cat runs while the zoomies last";
}

}  // namespace
}  // namespace fellnest
