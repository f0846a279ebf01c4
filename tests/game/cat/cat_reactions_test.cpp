// How a cat answers the commands applied to it: every line of the reaction table, the ears and
// the bristling, purring with a heart, the state each reaction leads to and what holds a cat
// where it is, the story events, and commands of other cats or failed ones changing nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/cat/cat_reactions.h"
#include "game/cat/cat_view.h"
#include "tests/game/cat/cat_life_world.h"

namespace fellnest {
namespace {

using testing::CatWorld;
using State = CatState;

// Builds a command addressed to the view's own cat by copying the id from its record, so the view
// must have a cat. The reaction is not part of it: each test passes that separately through
// success() or failure(), which is why "pet" does as the type even for meals.
Command command_for(const CatView& view, std::string_view type = "pet") {
    Command c;
    c.type = std::string(type);
    c.cat_id = view.cat()->id;
    return c;
}

// Each row gets a fresh world and view, so a line can only come from the one react() call of that
// row.
TEST(CatReactions, EveryReactionOfTheTableSaysItsLineAndNoOtherSaysAnything) {
    struct Line {
        Reaction reaction;
        const char* line;  // "" for none
    };
    const Line lines[] = {
        {Reaction::Purr, "Schnurr~"},
        {Reaction::LeanIn, "*schmiegt sich an*"},
        {Reaction::SleepyPurr, "zzz… schnurr"},
        {Reaction::BellyTrust, "*rollt sich wohlig*"},
        {Reaction::Swat, "Fauch! *Pfotenhieb*"},
        {Reaction::Annoyed, "Mrrh!"},
        {Reaction::Enough, "*hat genug*"},
        {Reaction::Shy, "*duckt sich weg*"},
        {Reaction::Eat, "Mjam!"},
        {Reaction::Treat, "Mjam mjam!"},
        {Reaction::Play, "*springt*"},
        {Reaction::Coming, "Miau!"},
        {Reaction::Snuggle, "Schnurr… *kuschelt sich an*"},
        {Reaction::Morning, "Miau! Frühstück?"},
        {Reaction::Love, "Mjam! *schnurrt beim Fressen*"},
        {Reaction::LoveTreat, "Mmmh!! *will mehr*"},
        {Reaction::Meh, "*schnuppert … frisst nur ein bisschen*"},
        {Reaction::Scratch, "*kratzt genüsslich*"},
        {Reaction::LitterDone, "*verscharrt ordentlich*"},
        {Reaction::DirtyLitter, "*rümpft die Nase* Iiih!"},
        {Reaction::Quiet, ""},
        {Reaction::Drink, ""},
        {Reaction::Explore, ""},
        {Reaction::Greet, ""},
        {Reaction::Hiss, ""},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(std::string(reaction_id(l.reaction)));
        CatWorld world(CatWorld::Flat::None);
        CatView& view = world.add_view(world.brumo(), {});
        // Stays empty if the signal never fires, which is what the rows from Quiet to Hiss expect.
        std::string heard;
        // Declared after `heard`, so it is destroyed first and the lambda's reference never
        // outlives the string.
        ScopedConnection c = view.said.connect([&](std::string_view s) { heard = s; });
        CatReactions::react(view, command_for(view), success(l.reaction));
        EXPECT_EQ(heard, l.line);
    }
}

TEST(CatReactions, EarsBackForWhatItDislikedPurrAndAHeartForWhatItLiked) {
    struct Case {
        Reaction reaction;
        bool irritated;
        bool purrs;
    };
    // The two flags are separate columns because a reaction may set neither: Enough walks the cat
    // off in the state test below, yet leaves the ears alone, and Treat gives no purr although
    // LoveTreat does.
    const Case cases[] = {
        {Reaction::Swat, true, false},       {Reaction::Annoyed, true, false},
        {Reaction::Shy, true, false},        {Reaction::DirtyLitter, true, false},
        {Reaction::Enough, false, false},    {Reaction::Eat, false, false},
        {Reaction::Purr, false, true},       {Reaction::LeanIn, false, true},
        {Reaction::SleepyPurr, false, true}, {Reaction::BellyTrust, false, true},
        {Reaction::Snuggle, false, true},    {Reaction::Love, false, true},
        {Reaction::LoveTreat, false, true},  {Reaction::Treat, false, false},
        {Reaction::Quiet, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(reaction_id(c.reaction)));
        CatWorld world(CatWorld::Flat::None);
        CatView& view = world.add_view(world.brumo(), {});
        CatReactions::react(view, command_for(view), success(c.reaction));
        // No frame runs between react() and the checks, so the timers still hold the exact values
        // they were given. Swat must read 1.5, 3.0, 0 and no heart; Purr 0, 0, 4.0 and one heart.
        EXPECT_FLOAT_EQ(view._ears_back_time, c.irritated ? 1.5f : 0.0f);
        EXPECT_FLOAT_EQ(view._irritated_time, c.irritated ? 3.0f : 0.0f);
        EXPECT_FLOAT_EQ(view._purr_hold, c.purrs ? 4.0f : 0.0f);
        EXPECT_EQ(view._hearts, c.purrs ? 1 : 0);
    }
}

// Puts the view into `before` with a known time left, applies one reaction and compares state and
// time at once, without running a frame that would count the time down.
TEST(CatReactions, EachReactionLeadsToItsState) {
    struct Case {
        const char* what;
        Reaction reaction;
        State before;
        // Mostly 7.0, longer than any time a reaction sets here, so a kept time can be told from a
        // new one.
        float start_time;
        bool touched;
        State after;
        float time;  // the state's time afterwards; below 0: not checked
        // Also checks what the walk leads to. It is false for play during a walk, which ends in
        // WALK only because the walk already under way goes on.
        bool walks_off;
    };
    // The box rows show that a lean-in raises the time to at least 3.0: 1.0 becomes 3.0, while 7.0
    // stays 7.0. The same untouched purr turns an idle cat to REACT for 1.5, but leaves one still
    // in PETTED with its 1.0.
    const Case cases[] = {
        {"play hops", Reaction::Play, State::IDLE, 7.0f, false, State::PLAY, 3.0f, false},
        {"play leaves a walk be", Reaction::Play, State::WALK, 0.0f, false, State::WALK, -1.0f, false},
        {"play leaves the box be", Reaction::Play, State::IN_BOX, 7.0f, false, State::IN_BOX, 7.0f, false},
        {"belly trust rolls over", Reaction::BellyTrust, State::PETTED, 1.6f, true, State::ROLL, 5.0f, false},
        {"a swat walks off", Reaction::Swat, State::PETTED, 1.6f, true, State::WALK, -1.0f, true},
        {"annoyed walks off", Reaction::Annoyed, State::SIT, 7.0f, true, State::WALK, -1.0f, true},
        {"enough walks off", Reaction::Enough, State::PETTED, 1.6f, false, State::WALK, -1.0f, true},
        {"shy walks off", Reaction::Shy, State::IDLE, 7.0f, false, State::WALK, -1.0f, true},
        {"a purr under the hand changes nothing", Reaction::Purr, State::PETTED, 1.6f, true, State::PETTED, 1.6f, false},
        {"a purr while the petting lingers", Reaction::Purr, State::PETTED, 1.0f, false, State::PETTED, 1.0f, false},
        {"a lean-in on a touched sitter", Reaction::LeanIn, State::SIT, 7.0f, true, State::SIT, 7.0f, false},
        {"a purr after the stroke turns to the player", Reaction::Purr, State::IDLE, 7.0f, false, State::REACT, 1.5f, false},
        {"a lean-in in the box keeps it there longer", Reaction::LeanIn, State::IN_BOX, 1.0f, false, State::IN_BOX, 3.0f, false},
        {"but never shorter", Reaction::LeanIn, State::IN_BOX, 7.0f, false, State::IN_BOX, 7.0f, false},
        {"a purr while rolling", Reaction::Purr, State::ROLL, 1.0f, false, State::ROLL, 3.0f, false},
        {"a meal changes no state", Reaction::Eat, State::IDLE, 7.0f, false, State::IDLE, 7.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CatWorld world(CatWorld::Flat::None);
        CatView& view = world.add_view(world.brumo(), {});
        // A sleeping cat keeps its state whatever the reaction, as the next test shows, so every
        // row here needs an awake one.
        world.brumo().is_sleeping = false;
        view._enter(c.before, c.start_time);
        // _enter() is given only a state and a time, so the walk row gets its one leg by hand,
        // three metres along negative z.
        if (c.before == State::WALK) view.motion._route = {{{0.0f, 0.0f, -3.0f}, false, 0.0f}};
        view._touch_active = c.touched;
        CatReactions::react(view, command_for(view), success(c.reaction));
        EXPECT_EQ(view._state, c.after);
        if (c.time >= 0.0f) {
            EXPECT_FLOAT_EQ(view._state_time, c.time);
        }
        if (c.walks_off) {
            // The walk itself is only the way out: on arrival the cat is to stand idle for 3
            // seconds.
            EXPECT_EQ(view._arrive_state, State::IDLE);
            EXPECT_FLOAT_EQ(view._arrive_duration, 3.0f);
        }
    }
}

// The four reactions are ones that would each move a free cat to another state (WALK, ROLL, REACT,
// PLAY), so an unchanged state means that something held it.
TEST(CatReactions, ASleepingPinnedOrBusyCatSaysItsLineButStaysAsItIs) {
    struct Case {
        const char* what;
        State state;
        bool sleeps, pinned, bedtime;
    };
    // The first three rows are held by a flag: SIT and IDLE alone would let the cat react. The
    // last three set no flag, so there the state itself has to hold it.
    const Case cases[] = {
        {"asleep", State::SLEEP, true, false, false},  {"pinned", State::SIT, false, true, false},
        {"at bedtime", State::IDLE, false, false, true}, {"in the air", State::JUMP, false, false, false},
        {"nudging", State::NUDGE, false, false, false},  {"under the blanket", State::UNDER_BLANKET, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Reaction r : {Reaction::Swat, Reaction::BellyTrust, Reaction::Purr, Reaction::Play}) {
            CatWorld world(CatWorld::Flat::None);
            CatData& cat = world.brumo();
            CatView& view = world.add_view(cat, {});
            // Pinning goes through the debug call instead of _enter(). The name "sit" has to match
            // the row's State::SIT, so a pinned row with another state would need its own name
            // here.
            if (c.pinned) {
                view.debug_force_state("sit");
            } else {
                view._enter(c.state, 5.0f);
            }
            cat.is_sleeping = c.sleeps;
            view._bedtime = c.bedtime;
            // Read back after the setup instead of assuming 5.0, because the pinned row never
            // passes through _enter() with that time.
            const float time = view._state_time;
            CatReactions::react(view, command_for(view), success(r));
            EXPECT_EQ(view._state, c.state) << reaction_id(r);
            EXPECT_FLOAT_EQ(view._state_time, time) << reaction_id(r);
            EXPECT_EQ(view.last_said(), reaction_text(r)) << reaction_id(r);
        }
        // The sleepy purr still purrs and shows its heart.
        CatWorld world(CatWorld::Flat::None);
        CatView& view = world.add_view(world.brumo(), {});
        world.brumo().is_sleeping = true;
        view._enter(State::SLEEP, 0.0f);
        CatReactions::react(view, command_for(view), success(Reaction::SleepyPurr));
        EXPECT_EQ(view._state, State::SLEEP);
        EXPECT_EQ(view._hearts, 1);
        EXPECT_GT(view._purr_hold, 0.0f);
    }
}

// Unlike the Play row of the line table, which says its line, the cat here is in CHASE and the
// command's type is "play". The state and its 4 seconds must survive, and only the unlock remains
// as an effect.
TEST(CatReactions, PlayWithATargetSaysNothingAndKeepsTheChaseButStillTellsTheStory) {
    CatWorld world(CatWorld::Flat::None);
    CatView& view = world.add_view(world.brumo(), {});
    view._enter(State::CHASE, 4.0f);
    CatReactions::react(view, command_for(view, "play"), success(Reaction::Play));
    EXPECT_EQ(view._state, State::CHASE);
    EXPECT_FLOAT_EQ(view._state_time, 4.0f);
    EXPECT_EQ(view.last_said(), "");
    EXPECT_TRUE(world.did_unlock("play"));
}

TEST(CatReactions, StoryEventsByReaction) {
    struct Case {
        Reaction reaction;
        const char* event;  // "" for none
    };
    // A purr is not enough for a story event: SleepyPurr and Snuggle show a heart in the test
    // above but unlock nothing.
    const Case cases[] = {
        {Reaction::Purr, "first_purr"}, {Reaction::LeanIn, "first_purr"}, {Reaction::Love, "love_food"},
        {Reaction::LoveTreat, "love_food"}, {Reaction::BellyTrust, "belly"}, {Reaction::Play, "play"},
        {Reaction::SleepyPurr, ""}, {Reaction::Snuggle, ""}, {Reaction::Eat, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(reaction_id(c.reaction)));
        // The rows without an event check that nothing at all was unlocked, which only works in a
        // world no earlier row has used.
        CatWorld world(CatWorld::Flat::None);
        CatView& view = world.add_view(world.brumo(), {});
        CatReactions::react(view, command_for(view), success(c.reaction));
        if (*c.event != '\0') {
            EXPECT_TRUE(world.did_unlock(c.event));
        } else {
            EXPECT_TRUE(world.unlocked.empty());
        }
    }
}

// Two separate reasons to ignore a command are tried in turn: a successful one with another cat's
// id, then a failed one with the right id.
TEST(CatReactions, OtherCatsCommandsAndFailuresChangeNothing) {
    CatWorld world(CatWorld::Flat::None);
    CatData& nelka = world.add_family("nelka");
    CatView& brumo = world.add_view(world.brumo(), {});
    CatView& other = world.add_view(nelka, {1.0f, 0.0f, 0.0f});
    brumo._enter(State::IDLE, 5.0f);
    // Swat would change state, line and ears at once, so each check below could catch it if the id
    // were not compared.
    CatReactions::react(brumo, command_for(other), success(Reaction::Swat));
    CatReactions::react(brumo, command_for(brumo), failure(Reaction::Sleeping));
    EXPECT_EQ(brumo._state, State::IDLE);
    EXPECT_EQ(brumo.last_said(), "");
    EXPECT_FLOAT_EQ(brumo._ears_back_time, 0.0f);
    EXPECT_TRUE(world.unlocked.empty());
    // The same swat for its own cat walks it off.
    CatReactions::react(other, command_for(other), success(Reaction::Swat));
    // The counterpart to the checks above: the swat is effective as soon as the id matches, so the
    // first cat was spared by its id alone.
    EXPECT_EQ(other._state, State::WALK);
}

// Here react() is not called directly. The command goes through the bus, and the view has to hear
// of the result by itself.
TEST(CatReactions, TheBusDeliversEveryCommandToTheCatsView) {
    // A head stroke of the player's own cat through the bus: a purr, a heart, the story's first
    // purr; the cat's own meal says its line too.
    CatWorld world(CatWorld::Flat::None);
    CatData& cat = world.brumo();
    cat.is_sleeping = false;
    cat.needs.affection = 30.0;
    CatView& view = world.add_view(cat, {});
    Value zone = Value::object();
    zone["zone"] = Value("head");
    const CommandResult result = world.bus.send("pet", cat.id, zone);
    ASSERT_TRUE(result.ok);
    // Asserted before the view is looked at, so that a different answer from the simulation is not
    // mistaken for a view that failed to show it.
    ASSERT_EQ(result.reaction, Reaction::Purr);
    EXPECT_EQ(view.last_said(), "Schnurr~");
    EXPECT_EQ(view._hearts, 1);
    EXPECT_TRUE(world.did_unlock("first_purr"));
    cat.needs.hunger = 20.0;
    Value food = Value::object();
    food["food"] = Value("wet");
    const CommandResult meal = world.bus.send("feed", cat.id, food);
    ASSERT_TRUE(meal.ok);
    // Which meal reaction comes back is left open, so the line is compared with the text of
    // whatever was returned.
    EXPECT_EQ(view.last_said(), reaction_text(meal.reaction));
    // Rules out a reaction without a line, for which the comparison above would say nothing about
    // a meal being answered aloud.
    EXPECT_FALSE(view.last_said().empty());
}

}  // namespace
}  // namespace fellnest
