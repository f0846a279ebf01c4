// The cat view's life: which states the timer ends and which it never does, what follows when
// one ends, play states without a target, pinned states and their release, replanning, being
// sent somewhere, arriving (lines, actions, story events, signals), waking, falling asleep, what
// each state faces, the animation's rhythm off screen, the name label and the debug behaviours.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/label_3d.h"
#include "game/cat/cat_view.h"
#include "tests/game/cat/cat_life_world.h"

namespace fellnest {
namespace {

using testing::CatWorld;
using testing::FRAME;
using State = CatState;

constexpr float PI = std::numbers::pi_v<float>;

// The yaw that faces `to` from `from` (facing -z at yaw 0).
float yaw_to(const glm::vec3& from, const glm::vec3& to) { return std::atan2(-(to.x - from.x), -(to.z - from.z)); }
float angle_between(float a, float b) { return std::abs(std::remainder(a - b, 2.0f * PI)); }

// ---- The timer rule ------------------------------------------------------------------------------

TEST(CatLife, TimedStatesEndOnTheNextFrameIntoIdle) {
    const State timed[] = {State::REACT, State::EAT,   State::PLAY, State::ROLL,   State::IN_BOX,
                           State::SCRATCH_POST, State::LOUNGE, State::PETTED, State::SIT,
                           State::SHOE, State::DRINK, State::LITTER, State::LOAF};
    for (State state : timed) {
        SCOPED_TRACE(cat_state_name(state));
        CatWorld world(CatWorld::Flat::None);
        CatView& view = world.add_view(world.brumo(), {});
        // With the timer at zero, the single frame that follows has to end the state.
        view._enter(state, 0.0f);  // no time at all
        world.frame();
        // The litter box is the one timed state here that does not end in IDLE directly; the cat
        // walks first and idles on arrival.
        if (state == State::LITTER) {
            // Off to run after the litter box, resting 2 s where it gets to.
            EXPECT_EQ(view._state, State::WALK);
            EXPECT_EQ(view._arrive_state, State::IDLE);
            continue;
        }
        EXPECT_EQ(view._state, State::IDLE);
        // The new idle time lies between 2 and 4 s; the lower bound leaves room for one frame
        // already taken off it.
        EXPECT_GE(view._state_time, 2.0f - FRAME);
        EXPECT_LE(view._state_time, 4.0f);
    }
}

TEST(CatLife, SomeStatesNeverEndByTheTimer) {
    // The two flags are what may hold a state in place of the timer. UNDER_BLANKET is listed twice
    // because either one is enough: a sleeping record, or bedtime with the cat awake.
    struct Case {
        State state;
        bool record_sleeps;
        bool bedtime;
    };
    const Case cases[] = {{State::WALK, false, false},    {State::JUMP, false, false},
                          {State::SLEEP, true, false},    {State::UNDER_BLANKET, true, false},
                          {State::UNDER_BLANKET, false, true}, {State::NUDGE, false, true},
                          {State::PAPER, false, false},   {State::HIDING, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(cat_state_name(c.state));
        CatWorld world(CatWorld::Flat::None);
        CatData& cat = world.brumo();
        CatView& view = world.add_view(cat, {});
        // Set after the view is added, so the cat is not put to bed at the start, and before the
        // first frame, so the state is already held when the view first checks it.
        cat.is_sleeping = c.record_sleeps;
        view._bedtime = c.bedtime;
        // A timer this far below zero would end any timed state on the first frame, so a state
        // still there after 2 s is not run by the timer.
        view._enter(c.state, -100.0f);
        if (c.state == State::WALK || c.state == State::JUMP) {
            // A long way, so neither arrives nor lands while we watch.
            view.motion._route = {{{0.0f, 0.0f, -50.0f}, c.state == State::JUMP, 0.2f}};
            view.motion.jump_prep = 100.0f;
            view._arrive_state = State::SIT;
        }
        world.run(2.0f);
        EXPECT_EQ(view._state, c.state);
    }
}

TEST(CatLife, AStateThatEndsBringsItsCommandAndStory) {
    // What a finished state leaves behind. The quirk can change the result for one and the same
    // state: scratching the post unlocks the story event, scratching with the "door" quirk sends
    // the same command but unlocks nothing.
    struct Case {
        State state;
        std::string_view quirk;
        std::string_view command;  // "" for none
        bool story;                // "scratch_post" unlocked
    };
    const Case cases[] = {{State::SCRATCH_POST, "", "scratch", true},
                          {State::SCRATCH_POST, "door", "scratch", false},
                          {State::SHOE, "shoe", "explore", false},
                          {State::ROLL, "", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(cat_state_name(c.state)) + " " + std::string(c.quirk));
        CatWorld world(CatWorld::Flat::None);
        CatView& view = world.add_view(world.brumo(), {});
        view._enter(c.state, 0.5f);
        // Set after _enter, so the case's quirk is the one in place when the state ends, whatever
        // entering does to it.
        view._quirk = c.quirk;
        // The state lasts 0.5 s. At 0.4 s nothing may have been sent yet, and the next 0.2 s carry
        // it past the end, so the command belongs to the ending and not to the start.
        world.run(0.4f);
        EXPECT_TRUE(world.commands.empty());
        world.run(0.2f);
        EXPECT_EQ(view._state, State::IDLE);
        if (c.command.empty()) {
            EXPECT_TRUE(world.commands.empty());
        } else {
            // A command is recorded as its word and the cat's id, here "scratch brumo". Comparing
            // the whole list also catches one sent twice.
            EXPECT_EQ(world.commands, std::vector<std::string>{std::string(c.command) + " brumo"});
        }
        EXPECT_EQ(world.did_unlock("scratch_post"), c.story);
    }
}

// With no target to chase, the next frame turns each play state into SIT for 5 to 9 s, even though
// its own timer still had 30 s to go.
TEST(CatLife, APlayStateWithoutATargetSitsItOutOnTheGround) {
    for (State state : PLAY_STATES) {
        SCOPED_TRACE(cat_state_name(state));
        CatWorld world(CatWorld::Flat::None);
        CatView& view = world.add_view(world.brumo(), {});
        view._enter(state, 30.0f);
        view.set_position({0.2f, 0.3f, 0.1f});  // in the middle of a pounce
        world.frame();
        EXPECT_EQ(view._state, State::SIT);
        EXPECT_GE(view._state_time, 5.0f - FRAME);
        EXPECT_LE(view._state_time, 9.0f);
        // Only a pounce is set down on the floor. The other play states keep the height they had,
        // here 0.3, so the fallback must not flatten the position for all of them.
        EXPECT_FLOAT_EQ(view.position().y, state == State::POUNCE ? 0.0f : 0.3f);
    }
}

// ---- Pinned states -------------------------------------------------------------------------------

TEST(CatLife, APinnedStateHoldsUntilReleased) {
    struct Case {
        std::string_view name;
        State state;
        bool idle_actions;  // still grooms and yawns
    };
    // The mixed spellings "Sit" and "IDLE" check that the name is matched without regard to case.
    const Case cases[] = {{"loaf", State::LOAF, true}, {"Sit", State::SIT, true}, {"IDLE", State::IDLE, true},
                          {"eat", State::EAT, false}, {"under_blanket", State::UNDER_BLANKET, false},
                          {"walk", State::WALK, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatWorld world(CatWorld::Flat::None);
        CatData& cat = world.brumo();
        CatView& view = world.add_view(cat, {0.5f, 0.0f, 0.5f});
        view.debug_force_state(c.name);
        // Holds the state's number while pinned and -1 when nothing is, so 0 cannot be used to
        // mean "not pinned".
        EXPECT_EQ(view._forced_state, static_cast<int>(c.state));
        EXPECT_EQ(view._state, c.state);
        EXPECT_FLOAT_EQ(view._state_time, CatView::FOREVER);
        // Nothing moves it: not the timer, not a sleeping record, not a request to come.
        view._state_time = 0.0f;
        cat.is_sleeping = true;
        // LOAF, SIT and IDLE would accept this request if they were not pinned, so here it is the
        // pin that refuses.
        EXPECT_FALSE(view.visit_spot({2.0f, 0.0f, 0.0f}, 5.0f));
        bool acted = false;
        for (int i = 0; i < 20 * 60; ++i) {
            world.frame();
            // Remembers an action seen in any frame, since it may be over again by the time the
            // loop ends.
            acted = acted || !view._action.empty();
        }
        EXPECT_EQ(view._state, c.state);
        EXPECT_EQ(view.position(), glm::vec3(0.5f, 0.0f, 0.5f));
        EXPECT_EQ(acted, c.idle_actions);
        // Cleared before the release: once the pin is gone, a record still asleep would send the
        // cat to bed instead of leaving it idle.
        cat.is_sleeping = false;

        view.release_forced_state();
        EXPECT_EQ(view._forced_state, -1);
        EXPECT_EQ(view._state, State::IDLE);
        EXPECT_FLOAT_EQ(view._state_time, 2.0f);
        world.run(2.1f);
        // The 2 s of idling are over by now. The cat may have picked another state or IDLE again,
        // so the check accepts either a different state or a freshly filled timer.
        EXPECT_TRUE(view._state != State::IDLE || view._state_time > 0.0f);
    }
    // A name that is no state pins nothing.
    CatWorld world(CatWorld::Flat::None);
    CatView& view = world.add_view(world.brumo(), {});
    view._enter(State::SIT, 3.0f);
    view.debug_force_state("dance");
    // An empty name is ignored just like an unknown one, so the SIT entered above stays and
    // nothing is pinned.
    view.debug_force_state("");
    EXPECT_EQ(view._forced_state, -1);
    EXPECT_EQ(view._state, State::SIT);
}

// ---- Being sent, replanning, arriving --------------------------------------------------------------

TEST(CatLife, OnlyAFreeCatCanBeSentSomewhere) {
    // SIT appears three times on purpose: free, with a sleeping record and at bedtime. Only the
    // first is accepted, so the state alone does not decide whether the cat can be sent.
    struct Case {
        State state;
        bool sleeps;
        bool bedtime;
        bool accepted;
    };
    const Case cases[] = {{State::IDLE, false, false, true},  {State::WALK, false, false, true},
                          {State::SIT, false, false, true},   {State::LOAF, false, false, true},
                          {State::LOUNGE, false, false, true}, {State::REACT, false, false, true},
                          {State::EAT, false, false, false},  {State::JUMP, false, false, false},
                          {State::PETTED, false, false, false}, {State::LITTER, false, false, false},
                          {State::SLEEP, true, false, false}, {State::SIT, true, false, false},
                          {State::SIT, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(cat_state_name(c.state));
        CatWorld world(CatWorld::Flat::None);
        CatData& cat = world.brumo();
        CatView& view = world.add_view(cat, {});
        view._enter(c.state, 10.0f);
        // Both flags are set after the state and no frame runs before the request, so visit_spot
        // itself has to look at them; the view has had no chance to react by changing state.
        cat.is_sleeping = c.sleeps;
        view._bedtime = c.bedtime;
        EXPECT_EQ(view.visit_spot({1.0f, 0.0f, 0.0f}, 7.0f, "*kommt dir hinterher*"), c.accepted);
        if (!c.accepted) {
            // A refused request must leave the cat as it was, not halfway into a walk.
            EXPECT_EQ(view._state, c.state);
            continue;
        }
        EXPECT_EQ(view._state, State::WALK);
        ASSERT_TRUE(world.run_until([&] { return view._state != State::WALK; }, 10.0f));
        EXPECT_EQ(view._state, State::SIT);
        // The 7 s given to visit_spot are the sitting time on arrival, not a limit on the walk.
        // The tolerance covers the frames counted off since the cat got there.
        EXPECT_NEAR(view._state_time, 7.0f, 0.05f);
        EXPECT_EQ(view.last_said(), "*kommt dir hinterher*");
    }
}

TEST(CatLife, InspectingSniffsAtTheNearestFreeFloorPoint) {
    CatWorld world;
    CatView& view = world.add_view(world.brumo(), world.spot("bed") + glm::vec3(0.0f, 0.0f, 0.4f));
    // The middle of the human bed: no floor to stand on there.
    const glm::vec3 bed = world.spot("bed_top");
    // The expected point comes from the same path table the flat uses, at floor height below the
    // bed's middle, so the test still holds if the furniture is moved.
    const glm::vec3 floor = world.flat->table.paths().nearest_free({bed.x, 0.0f, bed.z});
    ASSERT_TRUE(view.inspect(bed, "*prüft, ob alles fest ist*"));
    EXPECT_EQ(view.motion._route.back().to, floor);
    // The route may contain jumps, so both moving states are waited out; stopping at the first
    // state other than WALK could end the wait in mid route.
    ASSERT_TRUE(world.run_until([&] { return view._state != State::WALK && view._state != State::JUMP; }, 60.0f));
    EXPECT_EQ(view._state, State::IDLE);
    EXPECT_NEAR(view._state_time, 3.0f, 0.05f);
    EXPECT_EQ(view._action, "sniff");
    EXPECT_EQ(view.last_said(), "*prüft, ob alles fest ist*");
}

TEST(CatLife, AWalkingCatStopsWhenTheSpotTableChangesAndChoosesAgain) {
    CatWorld world(CatWorld::Flat::None);
    CatView& view = world.add_view(world.brumo(), {});
    view._enter(State::SIT, 10.0f);
    view.replan();  // not walking: nothing happens
    EXPECT_EQ(view._state, State::SIT);
    // Five units away, so the cat is still on its way when replan is called a second later.
    view.walk_to({0.0f, 0.0f, -5.0f}, State::LOAF, 10.0f);
    world.run(1.0f);
    view.replan();
    EXPECT_EQ(view._state, State::IDLE);
    // A short idle instead of a new choice on the spot: still IDLE after 0.9 s, and past the end
    // after another 0.2 s.
    EXPECT_FLOAT_EQ(view._state_time, 1.0f);
    EXPECT_TRUE(view.motion._route.empty());
    // The planned LOAF has to be dropped together with the route; otherwise the cat could still
    // take up a rest meant for the old spot.
    EXPECT_EQ(view._arrive_state, State::IDLE);
    const glm::vec3 stopped = view.position();
    world.run(0.9f);
    EXPECT_EQ(view._state, State::IDLE);
    EXPECT_LT(glm::distance(view.position(), stopped), 0.05f);
    world.run(0.2f);
    EXPECT_TRUE(view._state != State::IDLE || view._state_time > 0.0f);
}

TEST(CatLife, ArrivingSaysItsLineStartsItsActionAndTellsWhoWaits) {
    // Everything an arrival can set off, one row per combination. REACT unlocks "comes_to_you" in
    // the plain row but not with "slow_blink", and UNDER_BLANKET signals "snuggled" in both rows
    // but unlocks its event only at bedtime.
    struct Case {
        State state;
        std::string_view text;
        std::string_view action;
        bool bedtime;
        std::string_view unlocked;  // story event, "" for none
        std::string_view signal;    // "bedtime_waiting", "snuggled" or ""
    };
    const Case cases[] = {
        {State::IN_BOX, "", "", false, "box", ""},
        {State::REACT, "Miau~?", "", false, "comes_to_you", ""},
        {State::REACT, "Mrrp~", "slow_blink", false, "", ""},
        {State::NUDGE, "", "", true, "", "bedtime_waiting"},
        {State::UNDER_BLANKET, "*kriecht unter deine Bettdecke*", "", false, "", "snuggled"},
        {State::UNDER_BLANKET, "", "", true, "under_blanket", "snuggled"},
        {State::SIT, "Miau!", "groom", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(cat_state_name(c.state)) + " " + std::string(c.text));
        CatWorld world(CatWorld::Flat::None);
        CatData& cat = world.brumo();
        CatView& view = world.add_view(cat, {});
        // Without bedtime, only a sleeping record keeps a cat under the blanket. Setting it after
        // add_view lets the cat start on the floor and walk there instead of beginning in bed.
        cat.is_sleeping = c.state == State::UNDER_BLANKET && !c.bedtime;
        view._bedtime = c.bedtime;
        // The lambdas below refer to this list, so it is declared before the connections and is
        // destroyed after them.
        std::vector<std::string> signals;
        ScopedConnection a = view.bedtime_waiting.connect([&] { signals.emplace_back("bedtime_waiting"); });
        ScopedConnection b = view.snuggled.connect([&] { signals.emplace_back("snuggled"); });
        view.walk_to({0.0f, 0.0f, -0.5f}, c.state, 6.0f, c.text);
        // walk_to is given no action here, so the action is set directly, after the call that
        // plans the walk and before the first frame.
        view._arrive_action = c.action;
        ASSERT_TRUE(world.run_until([&] { return view._state != State::WALK; }, 10.0f));
        EXPECT_EQ(view._state, c.state);
        EXPECT_EQ(view._action, c.action);
        if (!c.text.empty()) {
            EXPECT_EQ(view.last_said(), c.text);
        }
        // Counting as well as looking up the name catches an additional unlock, and for rows
        // without an event it proves that nothing was unlocked at all.
        EXPECT_EQ(world.unlocked.size(), c.unlocked.empty() ? 0u : 1u);
        if (!c.unlocked.empty()) {
            EXPECT_TRUE(world.did_unlock(c.unlocked));
        }
        // The same for signals: exactly one or none, so a row for "snuggled" also fails if
        // "bedtime_waiting" fires with it.
        EXPECT_EQ(signals.size(), c.signal.empty() ? 0u : 1u);
        if (!c.signal.empty()) {
            EXPECT_EQ(signals.front(), c.signal);
        }
    }
}

// ---- Sleeping and waking ---------------------------------------------------------------------------

TEST(CatLife, WakingStretchesAndComesOutFromUnderTheBlanket) {
    CatWorld world;
    CatData& cat = world.brumo();
    cat.is_sleeping = true;
    // The record is filled in before the view exists, because the view takes its first state from
    // it: "tree_mid" starts in SLEEP, while "human_bed" further down starts in UNDER_BLANKET.
    cat.sleep_spot = "tree_mid";
    CatView& view = world.add_view(cat, {});
    ASSERT_EQ(view._state, State::SLEEP);
    world.run(1.0f);
    cat.is_sleeping = false;  // as the needs simulation wakes a rested cat
    world.frame();
    EXPECT_EQ(view._state, State::IDLE);
    // The tight tolerance means the frame that wakes the cat must not already take its own time
    // off the stretch.
    EXPECT_NEAR(view._state_time, 5.4f, 1e-4f);
    EXPECT_EQ(view._action, "stretch");
    EXPECT_EQ(view.last_said(), "*streckt sich*");

    CatData& other = world.add_family("nelka");
    other.is_sleeping = true;
    other.sleep_spot = "human_bed";
    CatView& snug = world.add_view(other, {});
    ASSERT_EQ(snug._state, State::UNDER_BLANKET);
    int left = 0;
    ScopedConnection c = snug.left_blanket.connect([&] { ++left; });
    // Bedtime keeps it there though it is awake.
    snug._bedtime = true;
    other.is_sleeping = false;
    world.run(1.0f);
    EXPECT_EQ(snug._state, State::UNDER_BLANKET);
    EXPECT_EQ(left, 0);
    snug._bedtime = false;
    // In this one frame the signal fires, the line is said and the walk out begins. The cat is
    // still on its way afterwards, so its idle state and the 2 s are found in the arrival fields,
    // not in the current state.
    world.frame();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(snug.last_said(), "*streckt sich*");
    EXPECT_EQ(snug._state, State::WALK);
    EXPECT_EQ(snug._arrive_state, State::IDLE);
    EXPECT_FLOAT_EQ(snug._arrive_duration, 2.0f);
}

TEST(CatLife, ASleepingRecordSendsTheCatToBedExceptInTheAirAtBedtimeOrOnItsWay) {
    // One situation per row in which the record falls asleep. Bed is the answer only for a cat on
    // the ground that is neither kept up by bedtime nor already walking to a resting place.
    struct Case {
        std::string_view what;
        bool to_bed;
    };
    for (const Case c : {Case{"sit", true}, Case{"react", true}, Case{"jump", false}, Case{"bedtime", false},
                         Case{"on its way", false}}) {
        SCOPED_TRACE(c.what);
        CatWorld world;
        CatData& cat = world.brumo();
        CatView& view = world.add_view(cat, world.spot("bed") + glm::vec3(0.5f, 0.0f, 1.0f));
        std::vector<RouteStep> route;
        if (c.what == "sit") view._enter(State::SIT, 30.0f);
        if (c.what == "react") view._enter(State::REACT, 30.0f);
        if (c.what == "bedtime") {
            view._bedtime = true;
            view._enter(State::SIT, 30.0f);
        }
        if (c.what == "jump") {
            view.motion._route = {{view.position() + glm::vec3(0.0f, 0.4f, -0.3f), true, 0.2f}};
            // No preparation left, so the cat leaves the ground instead of crouching first; a cat
            // in the air must finish its jump before anything else is decided.
            view.motion.jump_prep = 0.0f;
            view._enter(State::JUMP);
        }
        if (c.what == "on its way") {
            view._walk_to_rest({"tree_top", world.spot("tree_top"), 1.0}, State::SLEEP, 0.0f, "");
            // Kept to compare with later: the cat must go on to the place it had chosen and not
            // pick a new one because its record now sleeps.
            route = view.motion._route;
        }
        // Set last, once each situation is in place, so that the one frame below is the first to
        // see a sleeping record.
        cat.is_sleeping = true;
        world.frame();
        const bool walking_to_bed = view._state == State::WALK && view._arrive_state == State::SLEEP;
        // A cat already on its way passes this test too, since it is walking towards SLEEP as
        // well; the comparison of route ends below is what tells it apart from one newly sent to
        // bed.
        EXPECT_EQ(walking_to_bed || view._arrive_state == State::UNDER_BLANKET, c.to_bed || c.what == "on its way");
        if (c.to_bed) {
            // Sending the cat to bed also writes the chosen place into its record.
            EXPECT_FALSE(cat.sleep_spot.empty());
        }
        if (c.what == "on its way") {
            EXPECT_EQ(view.motion._route.back().to, route.back().to);
        }
    }
}

// ---- Facing ----------------------------------------------------------------------------------------

TEST(CatLife, EachStateFacesWhatItLooksAt) {
    // The spot is what the cat looks at, not where it stands. State and quirk pick it together:
    // DRINK faces "bowl_water", but "tap_face" with the "tap" quirk.
    struct Case {
        State state;
        std::string_view quirk;
        std::string_view spot;
    };
    const Case cases[] = {{State::SHOE, "shoe", "shoes_face"},  {State::SCRATCH_POST, "", "tree_post"},
                          {State::SCRATCH_POST, "door", "door_face"}, {State::DRINK, "", "bowl_water"},
                          {State::DRINK, "tap", "tap_face"},  {State::EAT, "", "bowl_wet"},
                          {State::LOAF, "window", "window_face"}, {State::SIT, "fridge", "fridge_face"},
                          {State::LOAF, "shoulder", "chair_back_face"}, {State::NUDGE, "", "bed_face"},
                          {State::UNDER_BLANKET, "", "bed_under_look"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(cat_state_name(c.state)) + " " + std::string(c.quirk));
        CatWorld world;
        CatData& cat = world.brumo();
        // These two flags keep UNDER_BLANKET and NUDGE going for the whole run; without them the
        // cat could leave the state before it has finished turning.
        cat.is_sleeping = c.state == State::UNDER_BLANKET;
        CatView& view = world.add_view(cat, {0.6f, 0.0f, 0.4f});
        view._bedtime = c.state == State::NUDGE;
        view._enter(c.state, 50.0f);
        view._quirk = c.quirk;
        // Starts 2 rad off the right direction, so the check below passes only if the cat really
        // turns within the 2 s.
        view.set_yaw(yaw_to(view.position(), world.spot(c.spot)) + 2.0f);
        world.run(2.0f);
        EXPECT_LT(angle_between(view.yaw(), yaw_to(view.position(), world.spot(c.spot))), 0.01f);
    }
}

// ---- Animation, label --------------------------------------------------------------------------------

TEST(CatLife, OffScreenTheAnimationRunsEveryThirdFrameWithTheTimeSummed) {
    CatWorld world(CatWorld::Flat::None);
    CatView& view = world.add_view(world.brumo(), {});
    std::vector<float> runs;
    // Replaces the animation step with a recorder, so both the number of calls and the time handed
    // to each can be checked.
    view.animate = [&runs](float t) { runs.push_back(t); };
    for (int i = 0; i < 6; ++i) world.frame(0.01f);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_FLOAT_EQ(runs.back(), 0.01f);
    view.offscreen = true;
    runs.clear();
    for (int i = 0; i < 9; ++i) world.frame(0.01f);
    ASSERT_EQ(runs.size(), 3u);
    // Three frames of 0.01 s arrive as one step of 0.03 s. If the time of the skipped frames were
    // dropped, each call would get 0.01 and the animation would run at a third of its speed off
    // screen.
    for (float t : runs) EXPECT_NEAR(t, 0.03f, 1e-6f);
}

TEST(CatLife, TheNameLabelFloatsAboveTheCatAndHidesWithIt) {
    CatWorld world(CatWorld::Flat::None);
    CatData& cat = world.brumo();
    CatView& view = world.add_view(cat, {});
    const Label3D* label = view.get_node_as<Label3D>("NameLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, cat.name);
    EXPECT_EQ(label->position(), glm::vec3(0.0f, 0.55f, 0.0f));
    EXPECT_EQ(label->font_size, 36);
    EXPECT_FLOAT_EQ(label->pixel_size, 0.0012f);
    EXPECT_EQ(label->outline_size, 10);
    EXPECT_EQ(label->modulate, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
    EXPECT_TRUE(label->billboard);
    view._enter(State::HIDING, 10.0f);
    world.frame();
    // The label follows the state on the next frame, not in _enter itself, which is why a frame
    // runs before each check.
    EXPECT_FALSE(label->visible());
    view._enter(State::SIT, 10.0f);
    world.frame();
    EXPECT_TRUE(label->visible());
    cat.name = "Brumolino";
    cat.appearance.bent_paw = "front_right";
    // Name and bent paw are changed in the record only; this call is what carries them over to the
    // label and the leg the animation uses.
    view.refresh_appearance();
    EXPECT_EQ(label->text, "Brumolino");
    EXPECT_EQ(view._bent_leg, "front_right");
}

// ---- Debug behaviours --------------------------------------------------------------------------------

TEST(CatLife, DebugBehavioursLastAndKeepGoing) {
    // The flag separates two ways of getting there: some behaviours put the cat on the spot within
    // the call, the others let it walk, jumps included.
    struct Case {
        std::string_view action;
        std::string_view spot;  // where it ends up
        State state;
        std::string_view quirk;
        bool at_once;
    };
    const Case cases[] = {{"sofa", "sofa", State::LOUNGE, "", false},
                          {"window", "sill", State::LOAF, "window", false},
                          {"scratch", "tree_scratch", State::SCRATCH_POST, "", false},
                          {"tub", "tub", State::LOUNGE, "", true},
                          {"shower_top", "shower_top", State::LOAF, "", true},
                          {"tap", "tap", State::DRINK, "tap", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        CatWorld world;
        CatView& view = world.add_view(world.brumo(), world.spot("bed") + glm::vec3(0.0f, 0.0f, 0.5f));
        ASSERT_TRUE(view.debug_do(c.action));
        // Checked before any frame has run, so the quirk must be in place from the call on, even
        // for a cat that still has to walk.
        EXPECT_EQ(view._quirk, c.quirk);
        if (c.at_once) {
            EXPECT_EQ(view.position(), world.spot(c.spot));
        } else {
            ASSERT_TRUE(world.run_until([&] { return !view.is_walking(); }, 90.0f));
            // A walked route may end slightly off the spot, so a small distance is allowed; a cat
            // placed directly must match it exactly.
            EXPECT_LT(glm::distance(view.position(), world.spot(c.spot)), 0.06f);
        }
        EXPECT_EQ(view._state, c.state);
        // A very long time, so the behaviour stays in view while it is being watched; even after a
        // walk of up to 90 s it has hardly begun to run down.
        EXPECT_GT(view._state_time, 9000.0f);
    }
    // An idle action plays again and again, and no other comes in between.
    CatWorld world(CatWorld::Flat::None);
    CatView& view = world.add_view(world.brumo(), {});
    ASSERT_TRUE(view.debug_do("groom"));
    EXPECT_EQ(view._state, State::SIT);
    for (int i = 0; i < 30 * 60; ++i) {
        world.frame();
        // Checked in every one of the 1800 frames, so a single frame without an action between two
        // rounds of grooming would fail.
        ASSERT_EQ(view._action, "groom");
    }
    // An unknown behaviour is reported by the return value, so a caller can tell a mistyped name
    // from one that started.
    EXPECT_FALSE(view.debug_do("moonwalk"));
}

}  // namespace
}  // namespace fellnest
