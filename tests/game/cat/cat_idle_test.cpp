// Idle actions: the candidates by state and mood, the cooldown before the next one, lengths and
// progress, follow-ups, the tail chase's spin, the sneeze's late sound and the chatter, and
// which states and marks let actions start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "game/cat/cat_idle.h"
#include "game/cat/cat_view.h"
#include "game/sim/cat_sim.h"
#include "tests/game/cat/cat_life_world.h"

namespace fellnest {
namespace {

using testing::CatWorld;
using testing::FRAME;
using State = CatState;

// The function fills a buffer of fixed size and returns how many entries count, so the rest has to
// be cut off. Order and repeats are kept, and the comparisons below depend on both.
std::vector<std::string_view> candidates(State state, std::string_view mood) {
    IdleCandidates out;
    const std::size_t n = idle_action_candidates(state, mood, out);
    return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n)};
}

TEST(IdleActions, CandidatesFollowTheStateAndTheMood) {
    using Names = std::vector<std::string_view>;
    const Names sit = {"groom", "yawn", "head_tilt", "ear_scratch", "lick_flank", "head_shake",
                       "look_around", "slow_blink", "chatter", "sneeze", "lick_lips"};
    const Names idle = {"yawn", "head_tilt", "stretch", "head_shake", "sniff", "look_around",
                        "slow_blink", "knead", "sneeze", "paw_shake", "lick_lips"};
    const Names loaf = {"yawn", "lick_flank", "look_around", "slow_blink"};
    // Takes the base list by value, so the shared lists stay unchanged from row to row. The extras
    // go at the end because the mood's actions follow those of the state.
    auto plus = [](Names base, const Names& extra) {
        base.insert(base.end(), extra.begin(), extra.end());
        return base;
    };
    struct Case {
        State state;
        std::string_view mood;
        Names expected;
    };
    const Case cases[] = {
        // Eleven from the table and three from the mood, "yawn" among them three times.
        {State::SIT, "tired", plus(sit, {"yawn", "slow_blink", "yawn"})},
        // Moods add only what may start in the state: no chatter standing, no knead sitting.
        {State::IDLE, "bored", plus(idle, {"look_around", "sniff"})},
        {State::SIT, "bored", plus(sit, {"look_around", "chatter"})},
        {State::SIT, "happy", plus(sit, {"slow_blink", "groom"})},
        {State::IDLE, "happy", plus(idle, {"knead", "slow_blink"})},
        {State::LOAF, "tired", plus(loaf, {"yawn", "slow_blink", "yawn"})},
        {State::LOAF, "hungry", loaf},
        {State::LOUNGE, "happy", {}},
        {State::WALK, "tired", {}},
        {State::SLEEP, "sleeping", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(candidates(c.state, c.mood), c.expected) << cat_state_name(c.state) << " " << c.mood;
    }
    // The ones that never start by themselves.
    for (std::string_view name : {"hind_stretch", "nose_boop", "tail_chase", "groom_other"}) {
        for (State s : {State::SIT, State::IDLE, State::LOAF}) {
            for (std::string_view mood : {"happy", "tired", "bored"}) {
                // Mood additions are covered as well, since a mood could bring in a name that the
                // state's own list leaves out.
                const auto got = candidates(s, mood);
                EXPECT_EQ(std::count(got.begin(), got.end(), name), 0) << name;
            }
        }
    }
}

// A cat of its own in an empty flat, holding `state` for a long while.
struct IdleCat {
    // The world owns the view, and the pointer below it is good only as long as this world lives.
    CatWorld world{CatWorld::Flat::None};
    CatView* view = nullptr;

    explicit IdleCat(State state, std::uint64_t seed = 5) {
        view = &world.add_view(world.brumo(), {}, seed);
        // A thousand seconds outlast every run in these tests, so the state does not end by itself
        // and take the action with it.
        view->_enter(state, 1000.0f);
    }
};

TEST(IdleActions, TheFirstStartsAfterFourSecondsAndTheNextAfterFiveToTwelve) {
    for (State state : {State::SIT, State::IDLE, State::LOAF}) {
        SCOPED_TRACE(cat_state_name(state));
        IdleCat cat(state);
        CatView& view = *cat.view;
        float t = 0.0f;
        // The limit ends the loop when no action comes, so a failure shows in the check below and
        // does not hang the test.
        while (view._action.empty() && t < 10.0f) {
            cat.world.frame();
            t += FRAME;
        }
        // Actions start on a frame and t is a sum of frames, so the start can lie about a frame
        // beside the exact time.
        EXPECT_NEAR(t, ACTION_COOLDOWN_START, 1.5f * FRAME);
        // The mood is read from the cat and not assumed, because it decides which extra actions
        // are allowed.
        const auto allowed = candidates(state, CatSim::get_mood(*view.cat()));
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), view._action), allowed.end()) << view._action;
        // The cooldown counts only between actions.
        for (int n = 0; n < 5; ++n) {
            while (!view._action.empty()) cat.world.frame();
            // Counted from the frame in which the last action ended. If the cooldown also ran
            // during an action, a long one would use it up and the gap would fall below the
            // minimum.
            float gap = 0.0f;
            while (view._action.empty() && gap < 20.0f) {
                cat.world.frame();
                gap += FRAME;
            }
            EXPECT_GE(gap, ACTION_COOLDOWN_MIN - FRAME);
            EXPECT_LE(gap, ACTION_COOLDOWN_MAX + FRAME);
        }
    }
}

TEST(IdleActions, NoneStartByThemselvesWhileTouchedOrInOtherStates) {
    for (State state : {State::SIT, State::LOUNGE, State::EAT, State::REACT, State::SCRATCH_POST}) {
        IdleCat cat(state);
        // Sitting normally allows actions, so in that row the touch alone holds them back. The
        // other rows are untouched and rely on their state.
        cat.view->_touch_active = state == State::SIT;
        // Five times the first cooldown of four seconds, so an action that was allowed would have
        // started by now.
        cat.world.run(20.0f);
        EXPECT_TRUE(cat.view->_action.empty()) << cat_state_name(state);
    }
}

TEST(IdleActions, AnActionRunsItsLengthWithItsProgress) {
    IdleCat cat(State::SIT);
    CatView& view = *cat.view;
    view._start_action("groom");
    EXPECT_EQ(view._action, "groom");
    EXPECT_FLOAT_EQ(view._action_progress(), 0.0f);
    // Grooming lasts seven seconds: 3.5 s is half of it, at 6.9 s it still runs, and at 7.1 s it
    // is over. Progress then reads 0 and not 1, which callers have to tell apart from a fresh
    // start.
    cat.world.run(3.5f);
    EXPECT_NEAR(view._action_progress(), 0.5f, 0.01f);
    cat.world.run(3.4f);
    EXPECT_EQ(view._action, "groom");
    cat.world.run(0.2f);
    EXPECT_TRUE(view._action.empty());
    EXPECT_FLOAT_EQ(view._action_progress(), 0.0f);
    // A name that is no action starts nothing; entering a state ends the one under way.
    view._start_action("juggle");
    EXPECT_TRUE(view._action.empty());
    view._start_action("yawn");
    // Entering the state the cat is already in is enough to end the action.
    view._enter(State::SIT, 5.0f);
    EXPECT_TRUE(view._action.empty());
}

TEST(IdleActions, AStretchIsFollowedByAHindStretchSevenTimesInTen) {
    CatWorld world(CatWorld::Flat::None);
    int followed = 0;
    constexpr int TRIES = 400;
    for (int i = 0; i < TRIES; ++i) {
        // Every try gets a new view with its own seed, from 1000 to 1399, so the draws differ
        // between tries but repeat from run to run.
        CatView& view = world.add_view(world.brumo(), {}, 1000 + static_cast<std::uint64_t>(i));
        view._enter(State::IDLE, 1000.0f);
        view._start_action("stretch");
        // Drives this view directly instead of running whole world frames. The stretch takes 2.4
        // s, and the two extra frames let it end and the follow-up begin.
        for (float t = 0.0f; t < 2.4f + 2.0f * FRAME; t += FRAME) view._live(FRAME);
        if (view._action == "hind_stretch") {
            ++followed;
            // The time counts down, so just after the start nearly the whole 2.6 s is left.
            EXPECT_NEAR(view._action_time, 2.6f, 3.0f * FRAME);
        } else {
            EXPECT_TRUE(view._action.empty()) << view._action;
        }
        // Removes the view of this try, so the world does not gather 400 cats. The reference taken
        // above is dead from here on.
        world.views.pop_back();
    }
    // With 400 tries the share scatters by about 0.023, the root of 0.7 * 0.3 / 400, so 0.07
    // allows three times that.
    EXPECT_NEAR(static_cast<double>(followed) / TRIES, FOLLOW_UP_CHANCE, 0.07);
    // A hind stretch has no follow-up of its own.
    IdleCat cat(State::IDLE);
    cat.view->_start_action("hind_stretch");
    // Just past the 2.6 s of the hind stretch, so an action still set here would have to be a new
    // one.
    cat.world.run(2.7f);
    EXPECT_TRUE(cat.view->_action.empty());
}

TEST(IdleActions, ChasingItsTailSpinsFastestInTheMiddle) {
    IdleCat cat(State::IDLE);
    CatView& view = *cat.view;
    view._start_action("tail_chase");
    float turned = 0.0f;
    float first_half = 0.0f;
    std::vector<float> rates;
    while (!view._action.empty()) {
        const float before = view.yaw();
        cat.world.frame();
        // The yaw may jump from pi to -pi, and the remainder folds the difference back: from 3.1
        // to -3.1 is a step of about 0.08 and not -6.2. This holds while a frame turns the cat by
        // less than half a turn.
        const float step = std::remainder(view.yaw() - before, 2.0f * std::numbers::pi_v<float>);
        turned += step;
        // The progress falls back to 0 once the action is over. Without the second test the last
        // frame would pass as an early one and overwrite the half with the whole turn.
        if (view._action_progress() < 0.5f && !view._action.empty()) first_half = turned;
        rates.push_back(step / FRAME);
    }
    // The integral of 2 + 5.5 sin(pi t / 3.2) over 3.2 s: 6.4 + 35.2 / pi.
    EXPECT_NEAR(turned, 6.4f + 35.2f / std::numbers::pi_v<float>, 0.1f);
    // The spin rises and falls evenly around the middle, so half of the roughly 17.6 radians, or
    // 2.8 turns in all, belongs to the first half of the time.
    EXPECT_NEAR(first_half, turned / 2.0f, 0.15f);
    ASSERT_GT(rates.size(), 10u);
    // The sine is 0 at the start and 1 in the middle, which leaves 2 and 2 + 5.5 = 7.5 radians per
    // second.
    EXPECT_NEAR(rates.front(), 2.0f, 0.1f);
    EXPECT_NEAR(rates[rates.size() / 2], 7.5f, 0.1f);
}

TEST(IdleActions, KneadingKeepsThePurrGoingAndUnlocksItsStory) {
    IdleCat cat(State::IDLE);
    cat.view->_start_action("knead");
    // Checked before a frame has run: the unlock belongs to the start of the action, not to its
    // end.
    EXPECT_TRUE(cat.world.did_unlock("knead"));
    // The cat is still kneading here, and the hold is within a frame of its full length, so it has
    // been renewed along the way and not just set once at the start.
    cat.world.run(4.0f);
    EXPECT_GE(cat.view->_purr_hold, KNEAD_PURR - FRAME);
    cat.world.run(1.5f);  // over: the purr runs out
    EXPECT_FLOAT_EQ(cat.view->_purr_hold, 0.0f);
}

// The name is copied into a string because the callback gets only a view of it, which may not
// outlive the call.
struct Sound {
    std::string name;
    glm::vec3 at;
    float db;
};

TEST(IdleActions, ASneezeIsHeardAMomentInUnlessItWasCutShort) {
    for (const bool cut : {false, true}) {
        IdleCat cat(State::SIT);
        CatView& view = *cat.view;
        view.set_position({0.5f, 0.0f, -0.2f});
        std::vector<Sound> sounds;
        view.play_sound = [&sounds](std::string_view name, const glm::vec3& at, float db) {
            sounds.push_back({std::string(name), at, db});
        };
        view._start_action("sneeze");
        // The sound falls between 0.4 and 0.5 s, so the run stops just before it and then just
        // after it.
        cat.world.run(0.4f);
        EXPECT_TRUE(sounds.empty());
        // Entering a state ends the sneeze, and the sound and the words still to come must go with
        // it.
        if (cut) view._enter(State::SIT, 10.0f);
        cat.world.run(0.1f);
        if (cut) {
            EXPECT_TRUE(sounds.empty());
            EXPECT_NE(view.last_said(), "*Hatschi!*");
            continue;
        }
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].name, "sneeze");
        // The sound comes from 0.25 above the cat's position, roughly where the head is, and not
        // from the floor.
        EXPECT_EQ(sounds[0].at, glm::vec3(0.5f, 0.25f, -0.2f));
        EXPECT_FLOAT_EQ(sounds[0].db, -6.0f);
        EXPECT_EQ(view.last_said(), "*Hatschi!*");
    }
}

TEST(IdleActions, ChatteringIsSaidAndHeardAtOnce) {
    IdleCat cat(State::SIT);
    CatView& view = *cat.view;
    view.set_position({1.0f, 0.45f, 2.0f});
    std::vector<Sound> sounds;
    view.play_sound = [&sounds](std::string_view name, const glm::vec3& at, float db) {
        sounds.push_back({std::string(name), at, db});
    };
    // No frame runs after this, so both the words and the sound have to come from _start_action()
    // itself.
    view._start_action("chatter");
    EXPECT_EQ(view.last_said(), "*keckert*");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "chatter");
    // The cat stands at a height of 0.45 and the sound comes 0.3 above it, so a cat up on
    // furniture is heard from there.
    EXPECT_EQ(sounds[0].at, glm::vec3(1.0f, 0.75f, 2.0f));
    EXPECT_FLOAT_EQ(sounds[0].db, -8.0f);
}

}  // namespace
}  // namespace fellnest
