/*
 * Drives a command bus over a home built in memory and checks the returned result, the changed
 * needs and bowls, and what listeners hear. Most tests set the cat or the home directly, send
 * through `bus`, then compare with two recorders: `applied` for announced cat commands and
 * `changed` for the names of altered home parts. Both pile up over several sends until forget()
 * empties them. Time is the plain variable `t` that the clock reads, so needs decay only when a
 * test moves `t`, a command's stamp or a cat's last_update.
 */
#include "game/services/command_bus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/sim/cat_sim.h"

namespace fellnest {

// GoogleTest finds this by argument-dependent lookup, which does not look into unnamed namespaces,
// so it has to stand outside the one below. A failed comparison then shows, for example,
// success("purr").
void PrintTo(const CommandResult& r, std::ostream* os) {
    *os << (r.ok ? "success(" : "failure(") << '"' << r.reaction_id() << "\")";
}

namespace {

// Whole seconds, so sums such as T0 + 12.5 are exact in a double.
constexpr double T0 = 1767096000.0;
constexpr const char* OWNER = "player_1";

// A payload with a single key. An empty text is stored as "", which differs from leaving the key
// out.
Value with(const char* key, const char* text) {
    Value p = Value::object();
    p[key] = text;
    return p;
}

// A home of OWNER with one plain awake cat, "tom", whose clock stands at T0, and a bus whose
// listeners write down everything they hear.
class CommandBusTest : public ::testing::Test {
protected:
    // Holds its own command and result instead of references, because the tests read them after
    // send() has returned.
    struct Applied {
        Command command;
        CommandResult result;
    };

    // The order of these members matters: the clock, the save manager and the bus are each built
    // from the ones above them. The connections come last and so are destroyed first, while the
    // bus and the vectors their listeners write to still exist.
    Log log{[](LogLevel, std::string_view) {}};
    double t = T0;
    // Captures `this` and reads `t` at each call, so assigning `t` in a test moves the clock at
    // once.
    GameClock clock{log, [this] { return t; }};
    RealFileSystem fs;
    // Never started on disk: a script run saves nothing.
    SaveManager saves{clock, fs, log, std::filesystem::temp_directory_path(), [] { return 1u; }};
    CommandBus bus{saves, clock};
    std::vector<Applied> applied;
    std::vector<std::string> changed;
    ScopedConnection on_applied;
    ScopedConnection on_changed;

    void SetUp() override {
        saves.start(true);
        saves.replace_home(home_with("tom"));
        on_applied = bus.command_applied.connect(
            [this](const Command& c, const CommandResult& r) { applied.push_back({c, r}); });
        on_changed = bus.home_changed.connect([this](std::string_view what) { changed.emplace_back(what); });
    }

    // The cat's last_update equals the clock's start, so a command sent at T0 simulates no time
    // and needs stay as a test set them. The relation of 50 is the base of later sums. All else
    // keeps its default, including a full water bowl.
    static HomeData home_with(const char* cat_id, const char* owner = OWNER) {
        HomeData h;
        h.owner_id = owner;
        auto cat = std::make_shared<CatData>();
        cat->id = cat_id;
        cat->owner_id = owner;
        cat->last_update = T0;
        cat->relations[owner] = 50.0;
        h.cats.push_back(cat);
        return h;
    }

    // Looked up at each call, so a replaced home is seen at once. Neither result is checked for
    // null: tom() may only be used while the home holds a cat with that id.
    HomeData& home() { return *saves.home(); }
    CatData& tom() { return *home().get_cat("tom"); }
    void forget() {
        applied.clear();
        changed.clear();
    }
};

// ---- Stamping and routing ---------------------------------------------------------------------

TEST_F(CommandBusTest, SendStampsTypeCatPlayerTimeAndPayload) {
    t = T0 + 12.5;
    const CommandResult r = bus.send("pet", "tom", with("zone", "head"));
    EXPECT_EQ(r, success(Reaction::Purr));
    ASSERT_EQ(applied.size(), 1u);
    const Command& c = applied[0].command;
    EXPECT_EQ(c.type, "pet");
    EXPECT_EQ(c.cat_id, "tom");
    EXPECT_EQ(c.actor_id, OWNER);
    ASSERT_TRUE(c.ts.has_value());
    EXPECT_DOUBLE_EQ(*c.ts, T0 + 12.5);
    EXPECT_EQ(c.text("zone"), "head");
    EXPECT_EQ(applied[0].result, r);
    EXPECT_TRUE(changed.empty());

    // A payload that is not a dictionary carries nothing; the rule reads its key as "".
    EXPECT_EQ(bus.send("pet", "tom", Value("head")), failure(Reaction::Unknown));
    // The failure was still announced, because the cat exists and only the rule refused. The
    // listener gets an object although a plain string was sent.
    EXPECT_TRUE(applied.back().command.payload.is_object());
}

TEST_F(CommandBusTest, TheHomeIsLookedUpAfreshSoAReplacedHomeCountsAtOnce) {
    // The shelter flow puts a new home in place of the old one, at the same address.
    saves.replace_home(home_with("mia", "player_2"));
    // "tom" went with the old home, so this fails before any announcement and the recorder below
    // holds the command for "mia" alone. Its actor is the owner of the new home.
    EXPECT_EQ(bus.send("explore", "tom"), failure(Reaction::Unknown));
    EXPECT_EQ(bus.send("explore", "mia"), success(Reaction::Explore));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].command.actor_id, "player_2");
}

TEST_F(CommandBusTest, CommandsForNoCatOfTheHomeFailUnknownAndAnnounceNothing) {
    struct Case {
        const char* label;
        const char* type;
        const char* cat_id;
    };
    const Case cases[] = {
        {"a cat that is not in the home", "pet", "nobody"},
        {"a care command without a cat", "scratch", ""},
        {"a type nobody knows, without a cat", "dance", ""},
        {"a bowl command for a stranger", "eat_bowl", "nobody"},
    };
    home().cats.push_back(std::make_shared<CatData>());  // a damaged save's cat without an id
    for (const Case& c : cases) {
        const double fun = tom().needs.fun;
        EXPECT_EQ(bus.send(c.type, c.cat_id, with("zone", "head")), failure(Reaction::Unknown)) << c.label;
        // The empty cat_id must not match the empty id of this second cat. A match would bring its
        // last_update from 0 up to T0.
        EXPECT_DOUBLE_EQ(home().cats[1]->last_update, 0.0) << c.label;  // not even simulated
        EXPECT_DOUBLE_EQ(tom().needs.fun, fun) << c.label;
    }
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(changed.empty());
}

TEST_F(CommandBusTest, WithoutAHomeEveryCommandFailsUnknown) {
    // Neither started nor given a home, unlike the fixture's manager. Both routes, for the home
    // and for a cat, have to give up before they touch a home.
    SaveManager unstarted{clock, fs, log, std::filesystem::temp_directory_path()};
    CommandBus early{unstarted, clock};
    int heard = 0;
    ScopedConnection a = early.command_applied.connect([&](const Command&, const CommandResult&) { ++heard; });
    ScopedConnection b = early.home_changed.connect([&](std::string_view) { ++heard; });
    EXPECT_EQ(early.send_home("fill_water"), failure(Reaction::Unknown));
    EXPECT_EQ(early.send("pet", "brumo", with("zone", "head")), failure(Reaction::Unknown));
    EXPECT_EQ(heard, 0);
}

TEST_F(CommandBusTest, ACatIsBroughtUpToTheCommandsTimeBeforeTheRule) {
    // Thirst 97 refuses a drink; an hour of decay (7 per hour) makes the cat thirsty again.
    tom().needs.thirst = 97.0;
    tom().last_update = T0 - 3600.0;
    EXPECT_EQ(bus.send("drink", "tom", with("source", "tap")), success(Reaction::Drink));
    EXPECT_DOUBLE_EQ(tom().last_update, T0);
    EXPECT_DOUBLE_EQ(tom().needs.thirst, 100.0);  // 90 + 40, clamped
    // The hour and the drink together take 14.5 from a bladder of 90, which leaves 75.5.
    EXPECT_NEAR(tom().needs.bladder, 90.0 - 4.5 - 10.0, 1e-9);

    // A prepared command is brought to its own stamp, an unstamped one to the clock's now.
    Command later;
    later.type = "explore";
    later.cat_id = "tom";
    // The clock still stands at T0, so only the stamp can carry the cat an hour forward. That hour
    // costs 8 fun and exploring gives 5 back, a net loss of 3.
    later.ts = T0 + 3600.0;
    const double fun = tom().needs.fun;
    EXPECT_EQ(bus.execute(later), success(Reaction::Explore));
    EXPECT_DOUBLE_EQ(tom().last_update, T0 + 3600.0);
    EXPECT_NEAR(tom().needs.fun, fun - 8.0 + 5.0, 1e-9);

    t = T0 + 7200.0;
    // With the old stamp left in place the command would run at T0 + 3600 again and last_update
    // would not reach the clock's new time.
    later.ts.reset();
    bus.execute(later);
    EXPECT_DOUBLE_EQ(tom().last_update, T0 + 7200.0);
}

// ---- Bowls, water and litter ------------------------------------------------------------------

TEST_F(CommandBusTest, FillBowlPutsOneFreshMealInTheRightBowl) {
    struct Case {
        const char* food;
        CommandResult result;
        const char* wet;  // expected wet bowl food afterwards ("" = as before)
        const char* dry;
    };
    // A bowl that must stay untouched is listed with its starting food, wet_beef or dry_salmon,
    // since the loop compares the names directly.
    const Case cases[] = {
        {"wet", success(Reaction::BowlFilled), "wet_chicken", "dry_salmon"},  // alias of a can
        {"wet_tuna", success(Reaction::BowlFilled), "wet_tuna", "dry_salmon"},
        {"dry", success(Reaction::BowlFilled), "wet_beef", "dry"},
        {"treat_fish", failure(Reaction::Unknown), "wet_beef", "dry_salmon"},
        {"treat", failure(Reaction::Unknown), "wet_beef", "dry_salmon"},  // alias of a treat
        {"pizza", failure(Reaction::Unknown), "wet_beef", "dry_salmon"},
        {"", failure(Reaction::Unknown), "wet_beef", "dry_salmon"},
    };
    for (const Case& c : cases) {
        // The home lives on across the cases, so both bowls go back to a partly eaten 0.3 each
        // time.
        home().bowls.wet = {"wet_beef", 0.3};
        home().bowls.dry = {"dry_salmon", 0.3};
        forget();
        // Declared before the connection, so it outlives the listener that writes to it. Both end
        // with the case, and no listener is carried into the next one.
        std::vector<double> seen;  // food in both bowls, as a listener finds it
        ScopedConnection look = bus.home_changed.connect([&](std::string_view) {
            seen.push_back(home().bowls.wet.amount + home().bowls.dry.amount);
        });
        EXPECT_EQ(bus.send_home("fill_bowl", with("food", c.food)), c.result) << c.food;
        EXPECT_EQ(home().bowls.wet.food, c.wet) << c.food;
        EXPECT_EQ(home().bowls.dry.food, c.dry) << c.food;
        // A bowl whose expected food differs from its starting food was filled. Filling replaces
        // the rest instead of adding to it: "wet" leaves 1.0 in the wet bowl, not 1.3, and 0.3 in
        // the dry one, so the listener sees a sum of 1.3.
        const bool filled_wet = std::string(c.wet) != "wet_beef";
        const bool filled_dry = std::string(c.dry) != "dry_salmon";
        EXPECT_DOUBLE_EQ(home().bowls.wet.amount, filled_wet ? 1.0 : 0.3) << c.food;
        EXPECT_DOUBLE_EQ(home().bowls.dry.amount, filled_dry ? 1.0 : 0.3) << c.food;
        EXPECT_EQ(changed, c.result.ok ? std::vector<std::string>{"bowls"} : std::vector<std::string>{}) << c.food;
        // Listeners run after the change.
        EXPECT_EQ(seen, c.result.ok ? std::vector<double>{1.0 + 0.3} : std::vector<double>{}) << c.food;
        EXPECT_TRUE(applied.empty()) << "home commands never reach command_applied";
    }
}

TEST_F(CommandBusTest, FillWaterAndCleanLitter) {
    // Both start away from their target values, so a command that did nothing would be noticed.
    home().bowls.water.amount = 0.0;
    home().litter_dirt = 6;
    EXPECT_EQ(bus.send_home("fill_water"), success(Reaction::WaterFilled));
    EXPECT_DOUBLE_EQ(home().bowls.water.amount, 1.0);
    EXPECT_EQ(bus.send_home("clean_litter"), success(Reaction::LitterClean));
    EXPECT_EQ(home().litter_dirt, 0);
    EXPECT_EQ(changed, (std::vector<std::string>{"bowls", "litter"}));
    EXPECT_TRUE(applied.empty());
}

TEST_F(CommandBusTest, EatBowlFeedsFromTheBowlAndEmptiesItOnlyWhenEaten) {
    // An empty bowl: the failure is announced, so the display can log it.
    EXPECT_EQ(bus.send("eat_bowl", "tom", with("bowl", "wet")), failure(Reaction::BowlEmpty));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].result, failure(Reaction::BowlEmpty));
    // A food id left in a bowl with nothing in it is no meal; nor is a bowl that does not exist.
    home().bowls.dry = {"dry", 0.0};
    EXPECT_EQ(bus.send("eat_bowl", "tom", with("bowl", "dry")), failure(Reaction::BowlEmpty));
    // The water bowl is full here, yet it does not count as a bowl to eat from.
    EXPECT_EQ(bus.send("eat_bowl", "tom", with("bowl", "water")), failure(Reaction::BowlEmpty));
    EXPECT_TRUE(changed.empty());

    // A cat that is not hungry (threshold 90 + 0.5 × 8) leaves the bowl full.
    home().bowls.wet = {"wet_tuna", 1.0};
    // Exactly on the threshold of 94, so this also pins that the boundary itself counts as not
    // hungry.
    tom().needs.hunger = 94.0;
    forget();
    EXPECT_EQ(bus.send("eat_bowl", "tom", with("bowl", "wet")), failure(Reaction::NotHungry));
    EXPECT_DOUBLE_EQ(home().bowls.wet.amount, 1.0);
    EXPECT_TRUE(changed.empty());

    // A hungry cat eats through the feed rule (no preference: 0.3, "eat").
    tom().needs.hunger = 30.0;
    tom().needs.thirst = 50.0;
    forget();
    EXPECT_EQ(bus.send("eat_bowl", "tom", with("bowl", "wet")), success(Reaction::Eat));
    // Needs rise towards satisfied: the meal lifts hunger from 30 to 70 and thirst from 50 to 58.
    EXPECT_DOUBLE_EQ(tom().needs.hunger, 70.0);
    EXPECT_DOUBLE_EQ(tom().needs.thirst, 58.0);  // a can
    EXPECT_DOUBLE_EQ(tom().get_relation(OWNER), 50.0 + 1.0 + 0.3);
    // Eating clears the food id as well as the amount, and both changes together are announced
    // once.
    EXPECT_EQ(home().bowls.wet.food, "");
    EXPECT_DOUBLE_EQ(home().bowls.wet.amount, 0.0);
    EXPECT_EQ(changed, std::vector<std::string>{"bowls"});
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].command.type, "eat_bowl") << "announced with its own type";
    EXPECT_EQ(applied[0].command.text("bowl"), "wet");
}

TEST_F(CommandBusTest, AFullWaterBowlServesFourDrinks) {
    // Each drink takes a quarter. Quarters are exact in binary, so the fourth drink leaves exactly
    // 0.0 and no tiny rest that could pass for water.
    const double amounts[] = {0.75, 0.5, 0.25, 0.0};
    for (double left : amounts) {
        // Each drink adds 40, so without this reset thirst would go 50, 90, 100 and the fourth
        // drink would be refused by the cat, not by the bowl.
        tom().needs.thirst = 10.0;
        EXPECT_EQ(bus.send("drink", "tom"), success(Reaction::Drink));
        EXPECT_DOUBLE_EQ(home().bowls.water.amount, left);
    }
    EXPECT_EQ(changed.size(), 4u);
    forget();
    tom().needs.thirst = 10.0;
    EXPECT_EQ(bus.send("drink", "tom"), failure(Reaction::WaterEmpty));
    EXPECT_DOUBLE_EQ(tom().needs.thirst, 10.0);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].result, failure(Reaction::WaterEmpty));
    // The tap never runs dry and takes nothing from the bowl.
    EXPECT_EQ(bus.send("drink", "tom", with("source", "tap")), success(Reaction::Drink));
    EXPECT_DOUBLE_EQ(tom().needs.thirst, 50.0);
    EXPECT_TRUE(changed.empty());
}

TEST_F(CommandBusTest, ARefusedDrinkTakesNoWater) {
    tom().needs.thirst = 97.0;
    EXPECT_EQ(bus.send("drink", "tom"), failure(Reaction::NotThirsty));
    EXPECT_DOUBLE_EQ(home().bowls.water.amount, 1.0);
    // Thirst is set low again, so sleep is the only reason left to refuse. The bowl stays full in
    // both refusals: water is taken only once the cat has drunk.
    tom().is_sleeping = true;
    tom().needs.thirst = 10.0;
    EXPECT_EQ(bus.send("drink", "tom"), failure(Reaction::Sleeping));
    EXPECT_DOUBLE_EQ(home().bowls.water.amount, 1.0);
    EXPECT_TRUE(changed.empty());
}

TEST_F(CommandBusTest, TheLitterBoxTurnsDirtyFromTheFifthUseUntilCleaned) {
    const Reaction expected[] = {
        Reaction::LitterDone, Reaction::LitterDone, Reaction::LitterDone, Reaction::LitterDone,
        Reaction::DirtyLitter, Reaction::DirtyLitter, Reaction::DirtyLitter, Reaction::DirtyLitter,
        Reaction::DirtyLitter, Reaction::DirtyLitter,
    };
    // The count stops at 8, while the reaction already changes at the fifth use.
    const int dirt_after[] = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8};
    for (int i = 0; i < 10; ++i) {
        // A use fills the bladder to 100 and a dirty box costs 4 affection. Resetting both gives
        // each use the same start, so the loss shows as 46 every time instead of adding up.
        tom().needs.bladder = 20.0;
        tom().needs.affection = 50.0;
        EXPECT_EQ(bus.send("use_litter", "tom"), success(expected[i])) << "use " << i + 1;
        EXPECT_EQ(home().litter_dirt, dirt_after[i]) << "use " << i + 1;
        EXPECT_DOUBLE_EQ(tom().needs.bladder, 100.0);
        EXPECT_DOUBLE_EQ(tom().needs.affection, expected[i] == Reaction::DirtyLitter ? 46.0 : 50.0);
    }
    // All ten uses are announced, even the last two, which leave the count at 8.
    EXPECT_EQ(changed, std::vector<std::string>(10, "litter"));
    bus.send_home("clean_litter");
    EXPECT_EQ(bus.send("use_litter", "tom"), success(Reaction::LitterDone));
    EXPECT_EQ(home().litter_dirt, 1);

    // A stored count out of range is taken back into it, never past it.
    home().litter_dirt = 2147483647;
    EXPECT_EQ(bus.send("use_litter", "tom"), success(Reaction::DirtyLitter));
    EXPECT_EQ(home().litter_dirt, HomeData::MAX_LITTER_DIRT);
}

TEST_F(CommandBusTest, OtherTypesGoToTheCareRules) {
    tom().needs.energy = 19.0;
    EXPECT_EQ(bus.send("play", "tom", with("toy", "laser")), failure(Reaction::TooTired));
    // An unknown type sent to a cat of the home reaches the rules and is announced, unlike the
    // same type sent without a cat.
    EXPECT_EQ(bus.send("dance", "tom"), failure(Reaction::Unknown));
    ASSERT_EQ(applied.size(), 2u) << "failures of a cat's command are announced too";
    EXPECT_EQ(applied[1].command.type, "dance");
}

// ---- Listeners --------------------------------------------------------------------------------

TEST_F(CommandBusTest, AListenerThatSendsRunsItsCommandToTheEndInsideTheEmission) {
    // Connected before the recorder: like the encounter manager answering a stroke.
    on_applied.disconnect();
    std::vector<std::string> order;
    CommandResult inner_result;
    double fun_seen_by_sender = 0.0;
    // The inner command is announced to this listener as well. The check for "pet" ends the chain
    // there; without it each explore would send another.
    ScopedConnection answer = bus.command_applied.connect([&](const Command& c, const CommandResult&) {
        if (c.type != "pet") return;
        inner_result = bus.send("explore", "tom");
        fun_seen_by_sender = tom().needs.fun;
    });
    // Connected after the answering listener, so it hears the stroke only once that listener has
    // returned.
    ScopedConnection record = bus.command_applied.connect(
        [&](const Command& c, const CommandResult& r) { order.push_back(c.type + ":" + std::string(r.reaction_id())); });

    const double fun = tom().needs.fun;
    const CommandResult outer = bus.send("pet", "tom", with("zone", "back"));
    EXPECT_EQ(outer, success(Reaction::Purr));
    EXPECT_EQ(inner_result, success(Reaction::Explore));
    // The stroke leaves fun alone, so the 5 come from the inner command, whose effect is already
    // in place when its send() returns.
    EXPECT_DOUBLE_EQ(fun_seen_by_sender, fun + 5.0);
    // The inner command is heard by everyone before the outer one reaches the later listener.
    EXPECT_EQ(order, (std::vector<std::string>{"explore:explore", "pet:purr"}));
}

TEST_F(CommandBusTest, ABowlListenerMayRefillWhileTheCommandIsStillRunning) {
    // The feeding station tops the water up as soon as it runs dry.
    home().bowls.water.amount = 0.25;
    // Filling announces the bowls again and calls this listener a second time. By then the amount
    // is 1.0, so the condition fails and the nesting ends.
    ScopedConnection refill = bus.home_changed.connect([&](std::string_view what) {
        if (what == CommandBus::BOWLS && home().bowls.water.amount <= 0.0) bus.send_home("fill_water");
    });
    tom().needs.thirst = 10.0;
    EXPECT_EQ(bus.send("drink", "tom"), success(Reaction::Drink));
    // One drink takes the last 0.25 and the listener refills. A full bowl at the end shows that
    // the bus does not write an older amount over the refill.
    EXPECT_DOUBLE_EQ(home().bowls.water.amount, 1.0);
    EXPECT_EQ(changed, (std::vector<std::string>{"bowls", "bowls"}));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].command.type, "drink");
}

}  // namespace
}  // namespace fellnest
