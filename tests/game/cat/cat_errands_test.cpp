// A cat's errands in the real flat, frame by frame: a meal at the preferred bowl and the lines of
// a meal that fails, treats, the water bowl and the tap, the litter visit's timing, coming when
// food is heard (never out of hiding, and a sleeping cat only when greedy, woken properly),
// begging, being shooed off the counter, and fleeing the running tub awake.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "game/cat/cat_errands_rules.h"
#include "tests/game/cat/cat_choose_home.h"

namespace fellnest {
namespace {

using testing::ChoiceHome;
using testing::flat_distance;
using testing::HOME_T0;
using State = CatState;

// Adds two steps the tests below repeat: sitting out a whole state, and putting a cat to sleep in
// its data and its view at once.
class CatErrands : public ChoiceHome {
protected:
    // Runs until the cat has left `state` after being in it; false when that took too long.
    bool through(CatView& v, State state, float seconds = 60.0f) {
        // The limit holds for each wait on its own, so a call may run for up to twice `seconds`:
        // one span to reach the state, another to leave it.
        if (!run_until([&] { return v._state == state; }, seconds)) return false;
        return run_until([&] { return v._state != state; }, seconds);
    }
    // Sleep is kept in two places, the cat's data (flag, end time, spot) and the view's state.
    // Both are set so that they agree; the wake-up tests then check that flag, spot and end time
    // are all cleared again.
    void fall_asleep(CatView& v, std::string_view spot = "cat_bed") {
        CatData& c = data(v);
        c.is_sleeping = true;
        c.sleep_until = HOME_T0 + 3600.0;
        c.sleep_spot = spot;
        // Well under the 25 that the wake-up tests demand afterwards, so those checks cannot pass
        // on a value left untouched.
        c.needs.energy = 10.0;
        v._enter(State::SLEEP, 0.0f);
    }
};

// ---- Meals -------------------------------------------------------------------------------------

TEST_F(CatErrands, AMealAtTheBowlIsAppliedWhenItEndsAndTheCatLicksItsLips) {
    // Both bowls hold food, so the walk to the wet one has to come from the preference set below,
    // and the dry one must still be full at the end.
    fill_bowl("wet_tuna");
    fill_bowl("dry");
    CatView& v = add_cat("tom");
    // Needs count upwards to contentment: 30 is a hungry cat, and the meal has to raise it. At 99
    // the meal is refused, as the next test shows.
    data(v).needs.hunger = 30.0;
    data(v).food_prefs["wet_tuna"] = 1.0;
    ASSERT_TRUE(v.go_eat_bowl());
    EXPECT_TRUE(heads_for(v, SpotKey::BowlWetFront, State::EAT));
    ASSERT_TRUE(run_until([&] { return v._state == State::EAT; }, 30.0f));
    EXPECT_TRUE(sent_of("eat_bowl").empty()) << "nothing is eaten before the meal ends";
    EXPECT_LT(flat_distance(v.position(), spots().point(SpotKey::BowlWetFront)), 0.1f);

    // Only a tenth of a second of slack over the meal's length, so a meal that drags on fails
    // here.
    ASSERT_TRUE(run_until([&] { return v._state != State::EAT; }, errands::EAT_BOWL_SECONDS + 0.1f));
    EXPECT_EQ(v._state, State::IDLE);
    const auto meals = sent_of("eat_bowl");
    ASSERT_EQ(meals.size(), 1u);
    EXPECT_EQ(text_at(meals[0].payload, "bowl", ""), "wet");
    EXPECT_TRUE(meals[0].result.ok);
    EXPECT_EQ(home().bowl_food("wet"), "");
    EXPECT_EQ(home().bowl_food("dry"), "dry");
    EXPECT_GT(data(v).needs.hunger, 30.0);
    EXPECT_EQ(v._action, "lick_lips");
    EXPECT_EQ(v._eat_mode, "");
}

// In both cases the errand itself is accepted and the cat goes through its whole EAT state. The
// failure shows only when the meal is applied, as a result that is not ok and a line the cat says.
TEST_F(CatErrands, AMealThatFailsSaysWhy) {
    struct Case {
        double hunger;
        bool emptied_on_the_way;
        std::string_view line;
    };
    const Case cases[] = {
        {30.0, true, "Miau? *jemand war schneller*"},
        {99.0, false, "*schnuppert, will gerade nicht*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clear_cats();
        fill_bowl("wet_chicken");
        CatView& v = add_cat("tom");
        data(v).needs.hunger = c.hunger;
        ASSERT_TRUE(v.go_eat_bowl("wet"));
        // Emptied only after the cat has set off, so the food is missing when the meal is applied
        // and not when the errand is accepted.
        if (c.emptied_on_the_way) home().bowls.wet = {};
        ASSERT_TRUE(through(v, State::EAT));
        const auto meals = sent_of("eat_bowl");
        ASSERT_FALSE(meals.empty());
        // The last meal sent belongs to this case, whatever an earlier case may have left in the
        // list.
        EXPECT_FALSE(meals.back().result.ok);
        EXPECT_EQ(v.last_said(), c.line);
        // A full cat leaves the food where it is.
        EXPECT_EQ(home().bowl_food("wet"), c.emptied_on_the_way ? "" : "wet_chicken");
    }
}

TEST_F(CatErrands, ABusyOrSleepingCatDoesNotGoToTheBowl) {
    // With food in a bowl, a refusal in the cases below can only come from what the cat is doing.
    fill_bowl("dry");
    struct Case {
        const char* name;
        std::function<void(CatView&)> make;
    };
    // Some cases set a state, one sets just the bedtime flag and one pins the cat through the
    // debug call. Each of them alone has to be enough to refuse both the bowl and the water.
    const Case cases[] = {
        {"asleep", [this](CatView& v) { fall_asleep(v); }},
        {"bedtime", [](CatView& v) { v._bedtime = true; }},
        {"pinned", [](CatView& v) { v.debug_force_state("sit"); }},
        {"under the blanket", [](CatView& v) { v._enter(State::UNDER_BLANKET); }},
        {"eating", [](CatView& v) { v._enter(State::EAT, 3.0f); }},
        {"in the litter", [](CatView& v) { v._enter(State::LITTER, 3.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_cats();
        CatView& v = add_cat("tom");
        c.make(v);
        // Read after the case is set up, because a refused errand must leave the cat in exactly
        // that state.
        const State before = v._state;
        EXPECT_FALSE(v.go_eat_bowl());
        EXPECT_FALSE(v.go_drink());
        EXPECT_EQ(v._state, before);
    }
    // The opposite case: this cat is idle and free to go, and the lack of food alone stops it.
    clear_cats();
    home().bowls = {};
    home().bowls.water.amount = 0.0;
    CatView& v = add_cat("tom");
    EXPECT_FALSE(v.go_eat_bowl()) << "no food in either bowl";
    EXPECT_EQ(v._state, State::IDLE);
}

// ---- Treats ------------------------------------------------------------------------------------

TEST_F(CatErrands, ATreatIsFetchedByOneCatEatenAndTakenAway) {
    Node floor("Floor");
    Node& near_treat = floor.add<Node>("Treat");
    near_treat.set_position({0.8f, 0.01f, 0.3f});
    Node& far_treat = floor.add<Node>("Treat2");
    far_treat.set_position({-0.6f, 0.01f, -0.8f});
    // Tom stands at the near treat's z of 0.3, so he approaches straight along x and his goal is
    // easy to work out: 0.8 - 0.2 = 0.6.
    CatView& tom = add_cat("tom", {0.2f, 0.0f, 0.3f});
    CatView& mia = add_cat("mia", {1.5f, 0.0f, 0.3f});

    ASSERT_TRUE(tom.fetch_treat(near_treat, "treat_fish"));
    EXPECT_TRUE(tom.is_fetching_treat());
    // Tom comes from the west and stops 0.2 m short of the treat on that side.
    EXPECT_NEAR(walk_goal(tom).x, 0.6f, 0.05f);
    EXPECT_NEAR(walk_goal(tom).z, 0.3f, 0.05f);
    EXPECT_FALSE(tom.fetch_treat(far_treat, "treat_fish")) << "one treat at a time";
    // Tom's refused attempt must not reserve the far treat, so another cat can still take it.
    EXPECT_TRUE(mia.fetch_treat(far_treat, "treat_cream"));

    ASSERT_TRUE(through(tom, State::EAT));
    const auto feeds = sent_of("feed");
    // Mia has over 2 m to walk against Tom's 0.4 m, so his is the only feed sent by the time he is
    // done.
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0].cat_id, "tom");
    EXPECT_EQ(text_at(feeds[0].payload, "food", ""), "treat_fish");
    // The treat is only queued for removal and not yet destroyed, which is why the reference can
    // still be read here.
    EXPECT_TRUE(near_treat.is_queued_for_free());
    EXPECT_FALSE(tom.is_fetching_treat());
    EXPECT_EQ(tom._action, "lick_lips");
}

// The treat's node matters for the walk's goal and for clearing it away, but not for the feeding.
// Once the cat has accepted, the errand runs to its end even if the node disappears.
TEST_F(CatErrands, ATreatGoneBeforeTheCatArrivesIsStillEatenAndFed) {
    Node floor("Floor");
    auto* treat = &floor.add<Node>("Treat");
    treat->set_position({1.2f, 0.01f, 0.0f});
    CatView& v = add_cat("tom");
    ASSERT_TRUE(v.fetch_treat(*treat, "treat_crunchy"));
    // `treat` must not be used after this line. That is_fetching_treat() turns false shows that
    // the cat notices the loss of the node by itself.
    floor.remove_child(*treat);  // destroyed at once
    EXPECT_FALSE(v.is_fetching_treat());
    ASSERT_TRUE(through(v, State::EAT));
    EXPECT_EQ(sent_of("feed").size(), 1u);
}

// ---- Drinks ------------------------------------------------------------------------------------

TEST_F(CatErrands, DrinkingAtTheBowlUsesWaterAndAtTheTapNone) {
    fill_water();
    CatView& v = add_cat("tom");
    data(v).needs.thirst = 30.0;
    ASSERT_TRUE(v.go_drink());
    EXPECT_TRUE(heads_for(v, SpotKey::BowlWaterFront, State::DRINK));
    // The time at the bowl is fixed when the errand starts and carried along until the cat
    // arrives.
    EXPECT_FLOAT_EQ(v._arrive_duration, errands::DRINK_SECONDS);
    ASSERT_TRUE(through(v, State::DRINK));
    ASSERT_EQ(sent_of("drink").size(), 1u);
    EXPECT_TRUE(sent_of("drink")[0].payload.as_object().empty());
    // What one drink leaves in the bowl. The same 0.75 is expected again after the tap, which
    // takes nothing from it.
    EXPECT_DOUBLE_EQ(home().bowls.water.amount, 0.75);

    // The cat has to be idle again first, since go_drink_tap() refuses one that is still drinking.
    ASSERT_TRUE(run_until([&] { return v._state == State::IDLE && v._state_time <= 0.05f; }, 10.0f));
    ASSERT_TRUE(v.go_drink_tap());
    EXPECT_TRUE(heads_for(v, SpotKey::Tap, State::DRINK));
    EXPECT_FLOAT_EQ(v._arrive_duration, errands::DRINK_SECONDS + 1.5f);
    EXPECT_EQ(v._arrive_text, "*trinkt aus dem Wasserhahn*");
    ASSERT_TRUE(run_until([&] { return v._state == State::DRINK; }, 60.0f));
    // Bowl and tap share the DRINK state. They are told apart by this query and by the "source" in
    // the payload, which is "tap" here and absent for the bowl.
    EXPECT_TRUE(v.is_drinking_at_tap());
    EXPECT_LT(flat_distance(v.position(), spots().point(SpotKey::Tap)), 0.1f);
    ASSERT_TRUE(run_until([&] { return v._state != State::DRINK; }, 6.0f));
    ASSERT_EQ(sent_of("drink").size(), 2u);
    EXPECT_EQ(text_at(sent_of("drink")[1].payload, "source", ""), "tap");
    EXPECT_DOUBLE_EQ(home().bowls.water.amount, 0.75);
}

TEST_F(CatErrands, AnEmptyWaterBowlIsSaidSoAndAfterAGoodDrinkTheHeadIsShakenHalfTheTime) {
    // Nothing has filled the bowl, yet go_drink() accepts: the cat finds out only at the end of
    // its DRINK state. An empty food bowl, by contrast, stops go_eat_bowl() at once.
    CatView& dry = add_cat("tom");
    ASSERT_TRUE(dry.go_drink());
    ASSERT_TRUE(through(dry, State::DRINK));
    EXPECT_EQ(dry.last_said(), "Miau? *der Napf ist leer*");

    // Twelve cats, each with its own seed, must show both outcomes at least once. The test does
    // not ask for an even split, which so few draws could not promise.
    int shakes = 0, calm = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        clear_cats();
        // Filled again for each cat, because every drink at the bowl lowers the water.
        fill_water();
        CatView& v = add_cat("tom", {0.0f, 0.0f, 0.0f}, seed);
        data(v).needs.thirst = 20.0;
        ASSERT_TRUE(v.go_drink());
        ASSERT_TRUE(through(v, State::DRINK));
        ASSERT_FALSE(sent_of("drink").empty());
        // A drink that failed would otherwise be counted as a calm one and hide the error.
        ASSERT_TRUE(sent_of("drink").back().result.ok);
        (v._action == "head_shake" ? shakes : calm) += 1;
    }
    EXPECT_GT(shakes, 0);
    EXPECT_GT(calm, 0);
}

// A second errand replaces the first completely. If a trace of the tap stayed behind, the drink
// would be sent with the tap as its source and the bowl would keep all its water.
TEST_F(CatErrands, ACatCalledToTheFreshWaterOnItsWayToTheTapDrinksFromTheBowl) {
    fill_water();
    CatView& v = add_cat("tom");
    data(v).needs.thirst = 30.0;
    ASSERT_TRUE(v.go_drink_tap());
    ASSERT_TRUE(v.go_drink());
    EXPECT_TRUE(heads_for(v, SpotKey::BowlWaterFront, State::DRINK));
    ASSERT_TRUE(through(v, State::DRINK));
    ASSERT_EQ(sent_of("drink").size(), 1u);
    // The empty string is the default passed to text_at, so it means that the payload names no
    // source.
    EXPECT_EQ(text_at(sent_of("drink")[0].payload, "source", ""), "");
    EXPECT_DOUBLE_EQ(home().bowls.water.amount, 0.75);
}

TEST_F(CatErrands, TheTapIsRefusedByABusyOrHiddenCatAndInAFlatWithoutOne) {
    struct Case {
        const char* name;
        std::function<void(CatView&)> make;
    };
    // The touched cat is otherwise idle, so the touch flag has to be enough by itself to refuse
    // the tap.
    const Case cases[] = {
        {"touched", [](CatView& v) { v._touch_active = true; }},
        {"hiding", [](CatView& v) { v._enter(State::HIDING, CatView::FOREVER); }},
        {"drinking", [](CatView& v) { v._enter(State::DRINK, 2.0f); }},
        {"jumping", [](CatView& v) { v._enter(State::JUMP); }},
        {"pinned", [](CatView& v) { v.debug_force_state("loaf"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_cats();
        CatView& v = add_cat("tom");
        c.make(v);
        EXPECT_FALSE(v.go_drink_tap());
        // A refusal must leave no mark on the cat, so the quirk stays empty.
        EXPECT_EQ(v._quirk, "");
    }
    // A table without entries makes a flat that has no tap. The cat is idle and would be free to
    // go, but there is no spot to send it to.
    SpotTable bare;
    clear_cats();
    CatView& v = add_cat("tom");
    v._spots = &bare;
    EXPECT_FALSE(v.go_drink_tap());
}

// ---- The litter box ----------------------------------------------------------------------------

TEST_F(CatErrands, ALitterVisitDigsSquatsCoversTurningAndEndsInADash) {
    // The cat starts on the litter spot and is put into the state directly, so no walk mixes into
    // the times and turns measured below.
    CatView& v = add_cat("tom", spots().point(SpotKey::Litter));
    data(v).needs.bladder = 12.0;
    // The test steps this one cat itself, a sixtieth of a second at a time, so that it can look at
    // the phase and the yaw between any two frames.
    const float dt = 1.0f / 60.0f;
    v._enter(State::LITTER, errands::LITTER_SECONDS);
    float yaw = v.yaw();
    float turned_digging = 0.0f, turned_covering = 0.0f, turned_last = 0.0f;
    while (v._state == State::LITTER) {
        const float age = v._state_age;
        // Age and phase are both read before the step and so belong to the same moment: digging up
        // to 2 s, squatting up to 5 s, then covering.
        const std::string_view phase = v._litter_phase();
        EXPECT_EQ(phase, age < 2.0f ? "dig" : age < 5.0f ? "squat" : "cover") << age;
        v._live(dt);
        // The step that ends the visit already starts the dash, so a turn made in it must not be
        // added to the covering.
        if (v._state != State::LITTER) break;
        // The remainder brings the difference into the range of half a turn either way. Without
        // it, going from 3.1 to -3.1 would count as 6.2 rad instead of about 0.08.
        const float step = std::abs(std::remainder(v.yaw() - yaw, 6.2831853f));
        yaw = v.yaw();
        (age < 5.0f ? turned_digging : age < 7.6f ? turned_covering : turned_last) += step;
        // Ends the loop with a failure if the cat never leaves the litter box.
        ASSERT_LT(v._time, 9.0f);
    }
    EXPECT_NEAR(v._time, errands::LITTER_SECONDS, 2 * dt);
    EXPECT_LT(turned_digging, 1e-4f);
    // The cat turns only from 5.0 s to 7.6 s of the visit: 2.6 s at 1.2 rad a second make 3.12
    // rad, just under half a turn. The 0.05 allows for a frame, worth 0.02 rad, falling on either
    // side of a limit.
    EXPECT_NEAR(turned_covering, 1.2f * 2.6f, 0.05f);
    EXPECT_LT(turned_last, 1e-4f);

    ASSERT_EQ(sent_of("use_litter").size(), 1u);
    EXPECT_DOUBLE_EQ(data(v).needs.bladder, 100.0);
    EXPECT_EQ(home().litter_dirt, 1);
    EXPECT_NEAR(v._zoomies, 2.5f - dt, 1e-4f);  // set as the visit ended, then counted down by its frame
    // The dash is an ordinary walk that ends in two seconds of idling, with the zoomies timer
    // running alongside.
    EXPECT_EQ(v._state, State::WALK);
    EXPECT_EQ(v._arrive_state, State::IDLE);
    EXPECT_FLOAT_EQ(v._arrive_duration, 2.0f);
}

// ---- Food heard, begging -----------------------------------------------------------------------

TEST_F(CatErrands, HearingFoodBringsTheCatToTheWetBowlButNeverOutOfHiding) {
    struct Case {
        const char* name;
        std::function<void(CatView&)> make;
        bool comes;
    };
    // A resting cat gets up for food just as an idle one does. The bedtime cat is refused for its
    // flag alone, the pinned one although it is pinned to "idle".
    const Case cases[] = {
        {"idle", [](CatView&) {}, true},
        {"resting", [](CatView& v) { v._enter(State::LOUNGE, 20.0f); }, true},
        {"hiding", [](CatView& v) { v._enter(State::HIDING, CatView::FOREVER); }, false},
        {"eating", [](CatView& v) { v._enter(State::EAT, 3.0f); }, false},
        {"under the blanket", [](CatView& v) { v._enter(State::UNDER_BLANKET); }, false},
        {"bedtime", [](CatView& v) { v._bedtime = true; }, false},
        {"pinned", [](CatView& v) { v.debug_force_state("idle"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_cats();
        CatView& v = add_cat("tom");
        c.make(v);
        const State before = v._state;
        EXPECT_EQ(v.hear_food(), c.comes);
        if (c.comes) {
            // The cat comes to sit and call, not to eat: no bowl is filled in this test, and the
            // state on arrival is SIT.
            EXPECT_TRUE(heads_for(v, SpotKey::BowlWetFront, State::SIT));
            EXPECT_FLOAT_EQ(v._arrive_duration, 8.0f);
            EXPECT_EQ(v._arrive_text, "Miau!!");
        } else {
            EXPECT_EQ(v._state, before);
        }
    }
}

TEST_F(CatErrands, OnlyAGreedySleeperWakesForFoodAndItIsWokenProperly) {
    // The two values lie on either side of the limit, and 0.7 itself already wakes the cat.
    for (double greedy : {0.69, 0.7}) {
        SCOPED_TRACE(greedy);
        clear_cats();
        // The wake-ups are counted exactly in each case, so those of the case before must be gone.
        sent.clear();
        CatView& v = add_cat("tom");
        data(v).personality.greedy = greedy;
        fall_asleep(v);
        const bool wakes = greedy >= 0.7;
        EXPECT_EQ(v.hear_food(), wakes);
        EXPECT_EQ(sent_of("wake_up").size(), wakes ? 1u : 0u);
        EXPECT_EQ(data(v).is_sleeping, !wakes);
        if (wakes) {
            EXPECT_EQ(data(v).sleep_until, 0.0);
            EXPECT_EQ(data(v).sleep_spot, "");
            // The sleeper started at 10, so waking has to lift its energy to at least 25.
            EXPECT_GE(data(v).needs.energy, 25.0);
            EXPECT_TRUE(heads_for(v, SpotKey::BowlWetFront, State::SIT));
            // Awake for good: it walks on instead of lying down again.
            run_until([] { return false; }, 1.0f);
            EXPECT_EQ(v._state, State::WALK);
        } else {
            EXPECT_EQ(v._state, State::SLEEP);
        }
    }
}

TEST_F(CatErrands, OnlyAGreedyCatBegsAtTheCupboard) {
    // Begging takes a greed of 0.6, less than the 0.7 that gets a sleeper up. The last four cases
    // use 0.9, far above the limit, so that only the cat's situation can be the reason for their
    // refusal.
    struct Case {
        const char* name;
        double greedy;
        std::function<void(CatView&)> make;
        bool begs;
    };
    const Case cases[] = {
        {"greedy", 0.6, [](CatView&) {}, true},
        {"not greedy enough", 0.59, [](CatView&) {}, false},
        {"touched", 0.9, [](CatView& v) { v._touch_active = true; }, false},
        {"eating", 0.9, [](CatView& v) { v._enter(State::EAT, 3.0f); }, false},
        {"hiding", 0.9, [](CatView& v) { v._enter(State::HIDING, CatView::FOREVER); }, false},
        {"asleep", 0.9, [this](CatView& v) { fall_asleep(v); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_cats();
        CatView& v = add_cat("tom");
        data(v).personality.greedy = c.greedy;
        c.make(v);
        EXPECT_EQ(v.beg_for_food(), c.begs);
        if (c.begs) {
            EXPECT_TRUE(heads_for(v, SpotKey::BowlWetFront, State::SIT));
            EXPECT_EQ(v._arrive_text, "Miau! Miau!");
            EXPECT_FLOAT_EQ(v._arrive_duration, 8.0f);
        }
    }
}

TEST_F(CatErrands, BeggingAtAPointKeepsFacingWhatItBegsFor) {
    Node fridge("Fridge");
    // The fridge stands at one spot and the cat begs from another, so walking there and looking at
    // it are checked apart.
    fridge.set_position(spots().point(SpotKey::FridgeFace));
    CatView& v = add_cat("tom");
    // Left over from an earlier pastime; starting to beg has to clear it.
    v._quirk = "window";
    ASSERT_TRUE(v.beg_at(spots().point(SpotKey::FridgeFront), &fridge, "Miau?"));
    EXPECT_EQ(v._quirk, "");
    EXPECT_EQ(v.social_face.get(), &fridge);
    EXPECT_TRUE(heads_for(v, SpotKey::FridgeFront, State::SIT));
    EXPECT_FLOAT_EQ(v._arrive_duration, 7.0f);
    ASSERT_TRUE(run_until([&] { return v._state == State::SIT; }, 40.0f));
    // The condition is never true, so this just lets two seconds pass for the cat to finish
    // turning.
    run_until([] { return false; }, 2.0f);
    const glm::vec3 to = fridge.global_position() - v.position();
    // A yaw of 0 looks along -z, hence the two minus signs.
    const glm::vec3 facing{-std::sin(v.yaw()), 0.0f, -std::cos(v.yaw())};
    // Height is dropped so that only the direction on the floor counts. A dot product above 0.95
    // means the cat looks within about 18 degrees of the fridge.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(to.x, 0.0f, to.z)), facing), 0.95f);

    clear_cats();
    CatView& pinned = add_cat("mia");
    pinned.debug_force_state("sit");
    EXPECT_FALSE(pinned.beg_at(spots().point(SpotKey::FridgeFront), &fridge, "Miau?"));
    // A refused cat must not be left staring at the fridge either.
    EXPECT_EQ(pinned.social_face.get(), nullptr);
}

// ---- Counter and tub ---------------------------------------------------------------------------

TEST_F(CatErrands, ACatShooedOffTheCounterSitsInFrontOfItInAHuff) {
    CatView& v = add_cat("tom", spots().point(SpotKey::CounterTop));
    // Set by hand to match a cat that went up there by itself, so that shoo_down() has a quirk to
    // clear.
    v._quirk = "counter";
    v._enter(State::LOAF, 20.0f);
    ASSERT_TRUE(v.is_on_counter());
    ASSERT_TRUE(v.shoo_down());
    EXPECT_EQ(v._quirk, "");
    EXPECT_FLOAT_EQ(v._ears_back_time, 2.0f);
    EXPECT_EQ(v.last_said(), "*springt beleidigt runter*");
    EXPECT_EQ(v._arrive_state, State::SIT);
    // How long it sulks is drawn at random, from 4 up to but not including 7 seconds.
    EXPECT_GE(v._arrive_duration, 4.0f);
    EXPECT_LT(v._arrive_duration, 7.0f);
    ASSERT_TRUE(run_until([&] { return !v.is_walking(); }, 30.0f));
    const glm::vec3 floor = spots().point(SpotKey::CounterFloor);
    EXPECT_FALSE(v.is_on_counter());
    EXPECT_LT(v.position().y, 0.05f);
    // The landing point is scattered around the floor spot: up to 0.4 m to either side and up to
    // 0.3 m towards +z, but not towards -z. The extra 0.1 m in each check allows for where the
    // walk stops.
    EXPECT_LE(std::abs(v.position().x - floor.x), 0.4f + 0.1f);
    EXPECT_GE(v.position().z, floor.z - 0.1f);
    EXPECT_LE(v.position().z, floor.z + 0.3f + 0.1f);
}

TEST_F(CatErrands, ASleepingCatInTheTubIsWokenByTheWaterAndJumpsOut) {
    CatView& v = add_cat("tom", spots().point(SpotKey::Tub));
    fall_asleep(v, "tub");
    ASSERT_TRUE(v.is_in_tub());
    // Sleep refuses most errands, but running water wakes any sleeper in the tub, with no look at
    // how greedy it is.
    ASSERT_TRUE(v.flee_water());
    // The wake-up is sent to the home as it is for food, so flag, spot, end time and energy must
    // all come out right here too.
    ASSERT_EQ(sent_of("wake_up").size(), 1u);
    EXPECT_FALSE(data(v).is_sleeping);
    EXPECT_EQ(data(v).sleep_spot, "");
    EXPECT_EQ(data(v).sleep_until, 0.0);
    EXPECT_GE(data(v).needs.energy, 25.0);
    EXPECT_FLOAT_EQ(v._zoomies, 1.5f);
    EXPECT_FLOAT_EQ(v._ears_back_time, 2.5f);
    EXPECT_EQ(v.last_said(), "*springt erschrocken aus der Wanne!*");
    EXPECT_EQ(v._arrive_state, State::SIT);
    EXPECT_FLOAT_EQ(v._arrive_duration, 4.0f);
    ASSERT_TRUE(run_until([&] { return !v.is_walking(); }, 30.0f));
    EXPECT_FALSE(v.is_in_tub());
    EXPECT_EQ(v._state, State::SIT);
    EXPECT_LT(flat_distance(v.position(), spots().point(SpotKey::BathFloor)), 0.9f);
}

TEST_F(CatErrands, OnlyARestingCatFleesTheWater) {
    struct Case {
        State state;
        bool flees;
    };
    // All the cats are in the tub, so their state alone decides. One already walking is on its way
    // and one eating or drinking is busy; neither is sent off.
    for (const Case& c : {Case{State::SIT, true}, Case{State::LOAF, true}, Case{State::LOUNGE, true},
                          Case{State::IDLE, true}, Case{State::WALK, false}, Case{State::EAT, false},
                          Case{State::DRINK, false}}) {
        SCOPED_TRACE(cat_state_name(c.state));
        clear_cats();
        CatView& v = add_cat("tom", spots().point(SpotKey::Tub));
        v._enter(c.state, 5.0f);
        EXPECT_EQ(v.flee_water(), c.flees);
        // A cat that flees ends up in WALK. The case that starts in WALK would look the same
        // without having fled, so the second condition takes it out.
        EXPECT_EQ(v._state == State::WALK && c.state != State::WALK, c.flees);
    }
}

}  // namespace
}  // namespace fellnest
