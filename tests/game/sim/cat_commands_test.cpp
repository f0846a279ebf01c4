/*
 * Pins the numbers and answers of the cat care rules by running them on small hand-built records.
 * A typical test builds a cat with owned_cat and a command with make or pet_cmd, sends both
 * through CatCommands::apply, then compares the returned result and the changed record with
 * worked-out values. Drinking and the litter box are called directly because apply has no rule for
 * them, and the bedtime tests hand the record on to CatSim::simulate to see the effect over time.
 * The tests share constants but no mutable state, so their order does not matter. PrintTo stays
 * outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup.
 */
#include "game/sim/cat_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/data/food_catalog.h"
#include "game/sim/cat_sim.h"

namespace fellnest {

// Failures name the reaction instead of dumping bytes.
void PrintTo(const CommandResult& r, std::ostream* os) {
    *os << (r.ok ? "success(" : "failure(") << '"' << r.reaction_id() << "\")";
}

namespace {

// Both the cat's last_update and the default command stamp, so a command built without a time
// reaches a cat whose clock already stands at that moment.
constexpr double T0 = 1700000000.0;
constexpr const char* OWNER = "player_1";
constexpr const char* STRANGER = "visitor";

// An awake cat of OWNER with plain traits, fed and rested, whose owner relation is `relation`.
CatData owned_cat(double relation = 90.0) {
    // Fields not set here keep the CatData defaults, and many expectations rest on them: hunger
    // and energy start at 80, and cuddly and greedy at 0.5. Changing a default therefore shifts
    // expected values throughout these tests.
    CatData c;
    c.id = "cat_1a";
    c.owner_id = OWNER;
    c.last_update = T0;
    c.needs.affection = 50.0;
    c.relations[OWNER] = relation;
    return c;
}

// The strings and the payload are taken by value and moved into the command, so callers can pass
// temporaries without a second copy. The default payload is an empty object, which is what a
// command without arguments carries.
Command make(std::string type, Value payload = Value::object(), std::string actor = OWNER, double ts = T0) {
    Command c;
    c.type = std::move(type);
    c.cat_id = "cat_1a";
    c.actor_id = std::move(actor);
    c.ts = ts;
    c.payload = std::move(payload);
    return c;
}

Value with(const char* key, const char* text) {
    Value p = Value::object();
    p[key] = text;
    return p;
}

Command pet_cmd(const char* zone, std::string actor = OWNER, double ts = T0) {
    return make("pet", with("zone", zone), std::move(actor), ts);
}

// ---- Trust ------------------------------------------------------------------------------------

TEST(CatCommands, TrustOfOwnerAndStrangers) {
    // The expected values follow two formulas, both held within 0 to 1. An owner gets 0.5 +
    // relation / 200, and shyness plays no part; anyone else gets relation / 200 - shy x 0.4. For
    // example, a stranger at relation 60 with shy 0.5 has 0.3 - 0.2 = 0.1.
    struct Case {
        const char* label;
        const char* actor;
        double relation;
        double shy;
        double expected;
    };
    const Case cases[] = {
        {"owner at 0", OWNER, 0.0, 0.3, 0.5},
        {"owner at 90", OWNER, 90.0, 0.3, 0.95},
        {"owner of a very shy cat at 15: no shyness", OWNER, 15.0, 0.9, 0.575},
        {"owner at 100 caps at 1", OWNER, 100.0, 0.3, 1.0},
        {"owner at -100 stops at 0", OWNER, -100.0, 0.3, 0.0},
        {"stranger at 0, shy 0.5", STRANGER, 0.0, 0.5, 0.0},
        {"stranger at 60, shy 0.5", STRANGER, 60.0, 0.5, 0.1},
        {"stranger at 100, not shy", STRANGER, 100.0, 0.0, 0.5},
        {"nobody is the owner of an unowned cat", "", 40.0, 0.0, 0.2},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat();
        cat.personality.shy = c.shy;
        // Replaces the relation of 90 that owned_cat stored for the owner, or adds an entry for
        // another actor, including one under the empty id.
        cat.relations[c.actor] = c.relation;
        // Makes the owner id equal to the empty actor id. The expected 0.2 is 40 / 200 without the
        // owner's 0.5, so two empty ids must not count as a match.
        if (std::string(c.actor).empty()) cat.owner_id.clear();
        EXPECT_NEAR(CatCommands::trust(cat, c.actor), c.expected, 1e-12) << c.label;
    }
}

// ---- Petting ----------------------------------------------------------------------------------

TEST(CatCommands, EachZoneScalesItsAffectionByTrust) {
    // Owner at relation 90: trust 0.95, so a stroke gives its zone's affection x 1.17.
    struct Case {
        const char* zone;
        double affection_gain;
        Reaction reaction;
    };
    // The gain is the zone's base times (0.6 + trust x 0.6), which is 1.17 at trust 0.95. The
    // bases are therefore 6 for head, 8 for chin, 7 for neck, 0.5 for leg and 4 for back; the chin
    // gives 8 x 1.17 = 9.36.
    const Case cases[] = {
        {"head", 7.02, Reaction::Purr},   {"chin", 9.36, Reaction::LeanIn}, {"neck", 8.19, Reaction::LeanIn},
        {"leg", 0.585, Reaction::Quiet},  {"back", 4.68, Reaction::Purr},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat(90.0);
        const CommandResult r = CatCommands::apply(cat, pet_cmd(c.zone));
        EXPECT_EQ(r, success(c.reaction)) << c.zone;
        EXPECT_NEAR(cat.needs.affection, 50.0 + c.affection_gain, 1e-9) << c.zone;
        EXPECT_NEAR(cat.get_relation(OWNER), 91.0, 1e-9) << c.zone;
    }
    // A stroke on the leg succeeds but has nothing to show, which is expressed by an empty
    // reaction id rather than by a failure.
    EXPECT_EQ(reaction_id(Reaction::Quiet), "");
}

TEST(CatCommands, BrumoEnjoysHavingHisHeadStroked) {
    CatData brumo = create_brumo(OWNER, T0);
    // Sets a known starting point well below the limit where a cat has had enough. The gain of
    // 7.02 then matches the plain cat's head stroke, which also shows that the new record starts
    // at relation 90 for its owner.
    brumo.needs.affection = 50.0;
    Command c = pet_cmd("head");
    c.cat_id = "brumo";
    EXPECT_EQ(CatCommands::apply(brumo, c), success(Reaction::Purr));
    EXPECT_NEAR(brumo.needs.affection, 57.02, 1e-9);
    EXPECT_NEAR(brumo.get_relation(OWNER), 91.0, 1e-9);
}

TEST(CatCommands, TheTailAnnoysEvenAFullyTrustingCat) {
    // The stranger has trust 0, which would make a head stroke end in Shy, yet the tail still
    // gives Annoyed. The tail rule must therefore be decided before the shyness check.
    for (const char* actor : {OWNER, STRANGER}) {
        CatData cat = owned_cat(100.0);
        // Full cuddliness and, for the owner, full trust must not soften the loss: affection drops
        // by a flat 4, from 50 to 46.
        cat.personality.cuddly = 1.0;
        cat.relations[STRANGER] = 0.0;
        const double relation_before = cat.get_relation(actor);
        EXPECT_EQ(CatCommands::apply(cat, pet_cmd("tail", actor)), success(Reaction::Annoyed)) << actor;
        EXPECT_DOUBLE_EQ(cat.needs.affection, 46.0) << actor;
        // The stranger goes from 0 to -1, so a relation may become negative and does not stop at
        // zero.
        EXPECT_DOUBLE_EQ(cat.get_relation(actor), relation_before - 1.0) << actor;
    }
}

TEST(CatCommands, ShyCatsOnlyWarmToTheHand) {
    struct Case {
        const char* label;
        double stranger_relation;
        double affection;
        Reaction reaction;
        double affection_after;
    };
    // Strangers to a cat with shy 0.5 lose 0.2 trust; 0.15 is where strokes begin to count.
    const Case cases[] = {
        {"trust 0", 0.0, 50.0, Reaction::Shy, 50.0},
        {"trust 0.145", 69.0, 50.0, Reaction::Shy, 50.0},
        {"shy wins over enough", 0.0, 99.0, Reaction::Shy, 99.0},
        {"trust 0.155 takes the stroke", 71.0, 50.0, Reaction::Purr, 50.0 + 6.0 * (0.6 + 0.155 * 0.6)},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat();
        cat.personality.shy = 0.5;
        cat.needs.affection = c.affection;
        cat.relations[STRANGER] = c.stranger_relation;
        EXPECT_EQ(CatCommands::apply(cat, pet_cmd("head", STRANGER)), success(c.reaction)) << c.label;
        EXPECT_NEAR(cat.needs.affection, c.affection_after, 1e-9) << c.label;
        // The relation grows by 1 even when the shy cat gives no affection. That is how a stranger
        // gets past the limit by patience: from 69, one more refused stroke leads to 70, where
        // trust reaches 0.15.
        EXPECT_NEAR(cat.get_relation(STRANGER), c.stranger_relation + 1.0, 1e-9) << c.label;
    }
    // The owner of a very shy cat is trusted from the start: relation 15 gives trust 0.575.
    CatData adopted = owned_cat(15.0);
    // Were shyness applied to the owner as well, 0.95 x 0.4 = 0.38 would come off and trust would
    // be 0.195, giving a smaller gain than the one expected below.
    adopted.personality.shy = 0.95;
    EXPECT_EQ(CatCommands::apply(adopted, pet_cmd("chin")), success(Reaction::LeanIn));
    EXPECT_NEAR(adopted.needs.affection, 50.0 + 8.0 * (0.6 + 0.575 * 0.6), 1e-9);
}

TEST(CatCommands, EnoughStrokesUnlessVeryCuddly) {
    struct Case {
        double affection;
        double cuddly;
        Reaction reaction;
        double affection_after;
        double relation_after;
    };
    // Both limits are inclusive: affection 97 is already enough, and cuddly 0.9 already lifts that
    // rule. An accepted stroke is capped, as 96.9 + 9.36 would be 106.26 but ends at 100, while a
    // declined one leaves affection and relation as they were.
    const Case cases[] = {
        {97.0, 0.5, Reaction::Enough, 97.0, 90.0},
        {100.0, 0.89, Reaction::Enough, 100.0, 90.0},
        {96.9, 0.5, Reaction::LeanIn, 100.0, 91.0},
        {97.0, 0.9, Reaction::LeanIn, 100.0, 91.0},
        {97.0, 0.95, Reaction::LeanIn, 100.0, 91.0},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat(90.0);
        cat.needs.affection = c.affection;
        cat.personality.cuddly = c.cuddly;
        EXPECT_EQ(CatCommands::apply(cat, pet_cmd("chin")), success(c.reaction)) << c.affection << " " << c.cuddly;
        EXPECT_DOUBLE_EQ(cat.needs.affection, c.affection_after) << c.affection << " " << c.cuddly;
        EXPECT_DOUBLE_EQ(cat.get_relation(OWNER), c.relation_after) << c.affection << " " << c.cuddly;
    }
}

TEST(CatCommands, ASleepingCatPurrsInItsSleepWhereverItIsStroked) {
    // Walks the rules' own zone table, so a zone added there is covered here without an edit.
    // Sleep takes precedence over the zone: tail and belly bring neither their loss nor their
    // draw, just 1.5 affection and no change in relation.
    for (const auto& zone : CatCommands::PET_ZONES) {
        CatData cat = owned_cat();
        cat.is_sleeping = true;
        cat.sleep_spot = "cat_bed";
        // pet_cmd reads a C string, so the names in the zone table have to end in a null character
        // for data() to be usable here.
        EXPECT_EQ(CatCommands::apply(cat, pet_cmd(zone.zone.data())), success(Reaction::SleepyPurr)) << zone.zone;
        EXPECT_DOUBLE_EQ(cat.needs.affection, 51.5) << zone.zone;
        EXPECT_DOUBLE_EQ(cat.get_relation(OWNER), 90.0) << zone.zone;
        EXPECT_TRUE(cat.is_sleeping) << zone.zone;
    }
}

TEST(CatCommands, UnknownZonesAndPayloadsFailWithoutEffect) {
    // A number where text is expected has to be treated like a missing zone, neither converted to
    // text nor allowed to throw.
    Value mistyped = Value::object();
    mistyped["zone"] = 3;
    const Command cases[] = {pet_cmd("ear"), pet_cmd(""), make("pet"), make("pet", mistyped),
                             make("pet", Value(Value::Array{"head"}))};
    // Running the cases asleep as well fixes the order of checks: an unknown zone is rejected
    // before the sleeping cat gets a chance to purr.
    for (bool asleep : {false, true}) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            CatData cat = owned_cat();
            cat.is_sleeping = asleep;
            // Comparing the whole dictionary form catches any side effect, including a relation
            // entry created by a mere lookup, which a check of single fields would miss.
            const Value before = cat.to_dict();
            EXPECT_EQ(CatCommands::apply(cat, cases[i]), failure(Reaction::Unknown)) << "case " << i << " asleep " << asleep;
            EXPECT_EQ(cat.to_dict(), before) << "case " << i << " asleep " << asleep;
        }
    }
}

// ---- The belly and its draw -------------------------------------------------------------------

// The first uniform draw for cat "cat_1a", actor "player_1" at T0, recomputed independently from
// the canonical bytes, FNV-1a and PCG32.
constexpr double PINNED_BELLY_DRAW = 0.7675601181108505;

TEST(CatCommands, TheCommandSeedIsPinned) {
    const Command c = pet_cmd("belly");
    // An exact value rather than a range, because a change to the byte layout, the hash or the
    // generator would alter the outcome of commands that are replayed later. The feed command
    // below gives the same draw, so type and payload take no part in the seed.
    EXPECT_DOUBLE_EQ(CatCommands::command_rng(c).uniform(), PINNED_BELLY_DRAW);
    // Only cat, actor and time stamp seed the draw; a missing stamp counts as 0.0.
    EXPECT_DOUBLE_EQ(CatCommands::command_rng(make("feed", with("food", "dry"))).uniform(), PINNED_BELLY_DRAW);
    Command unstamped = c, at_zero = c;
    unstamped.ts.reset();
    at_zero.ts = 0.0;
    // Compares the raw 32-bit output, so equality does not depend on any conversion to a
    // floating-point number.
    EXPECT_EQ(CatCommands::command_rng(unstamped).next_u32(), CatCommands::command_rng(at_zero).next_u32());
    Command later = c, by_stranger = c, other_cat = c;
    later.ts = T0 + 1.0;
    by_stranger.actor_id = STRANGER;
    other_cat.cat_id = "brumo";
    for (const Command& changed : {later, by_stranger, other_cat})
        EXPECT_NE(CatCommands::command_rng(changed).next_u32(), CatCommands::command_rng(c).next_u32());
}

TEST(CatCommands, TheBellyDrawDecidesBetweenTrustAndASwat) {
    // Odds are cuddly x 0.4 + trust x 0.4. With cuddly 1 the owner's odds are 0.6 + relation/500,
    // so relations either side of 83.78 put them just either side of the pinned draw.
    struct Case {
        double relation;
        Reaction reaction;
        double affection;
        double relation_after;
    };
    // At relation 83.7 the odds are 0.6 + 0.1674 = 0.7674, below the draw of about 0.76756, so the
    // cat swats and takes 3 affection and 2 relation. At 83.9 they are 0.7678, above the draw, so
    // it trusts and gains 10 and 3.
    const Case cases[] = {
        {83.7, Reaction::Swat, 47.0, 81.7},
        {83.9, Reaction::BellyTrust, 60.0, 86.9},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat(c.relation);
        cat.personality.cuddly = 1.0;
        EXPECT_EQ(CatCommands::apply(cat, pet_cmd("belly")), success(c.reaction)) << c.relation;
        EXPECT_DOUBLE_EQ(cat.needs.affection, c.affection) << c.relation;
        EXPECT_NEAR(cat.get_relation(OWNER), c.relation_after, 1e-9) << c.relation;
    }
    // No trust and no cuddliness: odds 0, every rub is swatted.
    for (int i = 0; i < 20; ++i) {
        CatData cat = owned_cat();
        cat.personality.cuddly = 0.0;
        // Trust would be 0 - 1.0 x 0.4 = -0.4 and is held at 0. Without that floor the odds would
        // be negative; with it they are exactly 0, and no draw from zero upwards lies below that.
        cat.personality.shy = 1.0;
        EXPECT_EQ(CatCommands::apply(cat, pet_cmd("belly", STRANGER, T0 + i)), success(Reaction::Swat));
    }
}

TEST(CatCommands, TheSameBellyRubGivesTheSameOutcome) {
    // Odds of 0.5: across many time stamps both answers come up about equally, while each single
    // command answers the same every time on an equal record.
    int trusting = 0;
    for (int i = 0; i < 400; ++i) {
        // Steps of a quarter second are exact in a double at this magnitude, so the 400 stamps are
        // all different and each seeds its own draw.
        const Command c = pet_cmd("belly", OWNER, T0 + i * 0.25);
        CatData first = owned_cat(0.0);  // owner trust 0.5, cuddly 0.5: odds 0.4
        first.personality.cuddly = 0.75;  // odds 0.5
        // Copied before the first apply, so both calls start from equal records. Copying
        // afterwards would compare a second rub with the first.
        CatData second = first;
        const CommandResult a = CatCommands::apply(first, c);
        EXPECT_EQ(a, CatCommands::apply(second, c));
        EXPECT_EQ(first.to_dict(), second.to_dict());
        if (a.reaction == Reaction::BellyTrust) ++trusting;
    }
    // About 200 of 400 are expected, with a standard deviation of 10, so the bounds lie five
    // deviations out on each side. The seeds are fixed, so the count is the same on each run and
    // the test cannot fail by chance.
    EXPECT_GT(trusting, 150);
    EXPECT_LT(trusting, 250);
}

// ---- Feeding ----------------------------------------------------------------------------------

TEST(CatCommands, BrumoLovesTuna) {
    CatData brumo = create_brumo(OWNER, T0);
    // Designated initializers must follow the declaration order of Needs. All six values are
    // given, so none falls back to a default, and each leaves room for its gain without touching
    // the cap.
    brumo.needs = {.hunger = 40.0, .thirst = 50.0, .energy = 80.0, .fun = 70.0, .affection = 50.0, .bladder = 90.0};
    EXPECT_EQ(CatCommands::apply(brumo, make("feed", with("food", "wet_tuna"))), success(Reaction::Love));
    EXPECT_DOUBLE_EQ(brumo.needs.hunger, 80.0);
    EXPECT_DOUBLE_EQ(brumo.needs.bladder, 82.0);
    EXPECT_DOUBLE_EQ(brumo.needs.thirst, 58.0);
    // The gain of 7 is 3 for the can plus 4 x preference, so tuna stands at 1.0 in the record from
    // create_brumo. The relation gain agrees: 1 + 1.0 = 2.
    EXPECT_DOUBLE_EQ(brumo.needs.affection, 57.0);
    EXPECT_DOUBLE_EQ(brumo.get_relation(OWNER), 92.0);
}

TEST(CatCommands, AFullCatRefusesMealsButNotTreats) {
    // greedy 0.5: full from hunger 94.
    struct Case {
        const char* food;
        double hunger;
        bool ok;
    };
    // The limit itself counts as full: 94.0 is refused and 93.9 is not. Treats skip the check
    // altogether, even at hunger 100, where a high value means a well-fed cat.
    const Case cases[] = {
        {"dry", 95.0, false}, {"dry", 94.0, false}, {"dry", 93.9, true},
        {"wet_salmon", 94.0, false}, {"treat_fish", 95.0, true}, {"treat", 100.0, true},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat();
        cat.needs.hunger = c.hunger;
        const Value before = cat.to_dict();
        const CommandResult r = CatCommands::apply(cat, make("feed", with("food", c.food)));
        EXPECT_EQ(r.ok, c.ok) << c.food << " " << c.hunger;
        if (!c.ok) {
            EXPECT_EQ(r.reaction, Reaction::NotHungry);
            EXPECT_EQ(cat.to_dict(), before);
        } else {
            // A treat at 95 or 100 has to be capped, because skipping the fullness check would
            // otherwise push the need past its upper end.
            EXPECT_LE(cat.needs.hunger, 100.0);
        }
    }
    // A greedy cat stays hungry longer: greedy 1 is full only from 98.
    CatData greedy = owned_cat();
    // The two limits seen here, 94 at greedy 0.5 and 98 at greedy 1, fit 90 + 8 x greedy. A value
    // of 97.9 is thus just below the limit for this cat, though far above it for the default one.
    greedy.personality.greedy = 1.0;
    greedy.needs.hunger = 97.9;
    EXPECT_TRUE(CatCommands::apply(greedy, make("feed", with("food", "dry"))).ok);
}

TEST(CatCommands, PreferencesShapeTheMealAndTheAnswer) {
    struct Case {
        const char* label;
        const char* food;
        double pref;  // NAN: no preference stored
        Reaction reaction;
        double hunger_gain, thirst_gain, bladder_loss, affection_gain, relation_gain;
    };
    // Affection gains are the food's base plus 4 x preference, so salmon at 0.24 gives 3 + 0.96.
    // Preference 0.8 is where love begins, and 0.25 separates eating from a lukewarm answer. The
    // loathed duck fills just 55 percent of its 42, while the bladder still pays 0.2 of the full
    // 42, and its affection gain shrinks to 4 - 2 = 2.
    const Case cases[] = {
        {"favourite can", "wet_chicken", 0.8, Reaction::Love, 40, 8, 8, 3 + 3.2, 1 + 0.8},
        {"favourite treat", "treat_cream", 0.8, Reaction::LoveTreat, 4, 0, 0.8, 8 + 3.2, 2.5 + 0.8},
        {"liked treat", "treat_fish", 0.79, Reaction::Treat, 6, 0, 1.2, 6 + 3.16, 2 + 0.79},
        {"no preference: 0.3", "dry", NAN, Reaction::Eat, 30, 0, 6, 1.2, 0.5 + 0.3},
        {"barely acceptable", "wet_salmon", 0.25, Reaction::Eat, 40, 8, 8, 4, 1.25},
        {"disliked", "wet_salmon", 0.24, Reaction::Meh, 40, 8, 8, 3 + 0.96, 1.24},
        {"loathed: eats little", "wet_duck", -0.5, Reaction::Meh, 42 * 0.55, 8, 42 * 0.2, 4 - 2, 1.2},
        {"alias of a can", "wet", 1.0, Reaction::Love, 40, 8, 8, 7, 2},
        {"alias of a treat", "treat", 0.5, Reaction::Treat, 5, 0, 1, 8, 2.5},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat(50.0);
        // Middle values keep every expected change away from the ends of the scale, so a capped
        // need cannot hide a wrong amount.
        cat.needs = {.hunger = 30.0, .thirst = 50.0, .energy = 80.0, .fun = 70.0, .affection = 40.0, .bladder = 60.0};
        // The preference is stored under the resolved food id, not the alias. The alias rows
        // therefore pass only if feeding resolves the name before it looks up the preference. NAN
        // stands for no entry and must be tested with isnan, as it never compares equal to itself.
        if (!std::isnan(c.pref)) cat.food_prefs[std::string(FoodCatalog::resolve(c.food))] = c.pref;
        EXPECT_EQ(CatCommands::apply(cat, make("feed", with("food", c.food))), success(c.reaction)) << c.label;
        EXPECT_NEAR(cat.needs.hunger, 30.0 + c.hunger_gain, 1e-9) << c.label;
        EXPECT_NEAR(cat.needs.thirst, 50.0 + c.thirst_gain, 1e-9) << c.label;
        EXPECT_NEAR(cat.needs.bladder, 60.0 - c.bladder_loss, 1e-9) << c.label;
        EXPECT_NEAR(cat.needs.affection, 40.0 + c.affection_gain, 1e-9) << c.label;
        EXPECT_NEAR(cat.get_relation(OWNER), 50.0 + c.relation_gain, 1e-9) << c.label;
    }
}

TEST(CatCommands, FeedingFailsForUnknownFoodAndSleepingCats) {
    struct Case {
        const char* food;
        bool asleep;
        Reaction reaction;
    };
    // An unknown food is reported as such even for a sleeping cat, so the food is looked up before
    // sleep is checked. Unlike the fullness rule, sleep makes no exception for treats.
    const Case cases[] = {
        {"pizza", false, Reaction::Unknown},
        {"", false, Reaction::Unknown},
        {"pizza", true, Reaction::Unknown},
        {"treat_cream", true, Reaction::Sleeping},
        {"wet_tuna", true, Reaction::Sleeping},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat();
        cat.is_sleeping = c.asleep;
        const Value before = cat.to_dict();
        EXPECT_EQ(CatCommands::apply(cat, make("feed", with("food", c.food))), failure(c.reaction)) << c.food;
        EXPECT_EQ(cat.to_dict(), before) << c.food;
    }
}

TEST(CatCommands, AFeedWithoutActorChangesNoRelation) {
    CatData cat = owned_cat();
    EXPECT_TRUE(CatCommands::feed(cat, "", "treat_crunchy").ok);
    // Still the owner's entry alone: an empty actor must not leave a relation under the empty id.
    EXPECT_EQ(cat.relations.size(), 1u);
    EXPECT_DOUBLE_EQ(cat.get_relation(OWNER), 90.0);
    // The treat's base of 6 plus 4 x 0.3, the preference assumed when none is stored.
    EXPECT_DOUBLE_EQ(cat.needs.affection, 50.0 + 6.0 + 0.3 * 4.0);
}

// ---- Play, scratch, explore -------------------------------------------------------------------

TEST(CatCommands, EachToyGivesFunForEnergyAndHunger) {
    struct Case {
        const char* toy;
        double playful;
        double fun_gain, energy_loss, hunger_loss;
    };
    // Fun is scaled by 0.5 + playful: 1.0 at playful 0.5, 1.4 at 0.9 and 0.5 at 0. Energy and
    // hunger costs stay the same whatever the playfulness, as the two laser rows show.
    const Case cases[] = {
        {"feather", 0.5, 6.0, 0.6, 0.3}, {"laser", 0.5, 7.0, 0.8, 0.4}, {"box", 0.5, 4.0, 0.5, 0.0},
        {"hide", 0.5, 15.0, 3.0, 1.0},   {"plush", 0.5, 10.0, 3.0, 1.0},
        {"laser", 0.9, 7.0 * 1.4, 0.8, 0.4}, {"plush", 0.0, 5.0, 3.0, 1.0},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat();
        cat.personality.playful = c.playful;
        cat.needs.fun = 40.0;
        EXPECT_EQ(CatCommands::apply(cat, make("play", with("toy", c.toy))), success(Reaction::Play)) << c.toy;
        EXPECT_NEAR(cat.needs.fun, 40.0 + c.fun_gain, 1e-9) << c.toy;
        EXPECT_NEAR(cat.needs.energy, 80.0 - c.energy_loss, 1e-9) << c.toy;
        EXPECT_NEAR(cat.needs.hunger, 80.0 - c.hunger_loss, 1e-9) << c.toy;
        EXPECT_DOUBLE_EQ(cat.needs.affection, 52.0) << c.toy;
        EXPECT_DOUBLE_EQ(cat.get_relation(OWNER), 91.5) << c.toy;
    }
}

TEST(CatCommands, PlayNeedsAnAwakeRestedCatAndAKnownToy) {
    struct Case {
        const char* toy;
        double energy;
        bool asleep;
        CommandResult expected;
    };
    // Energy 20 is the lowest that still allows play; 19 is refused as too tired.
    const Case cases[] = {
        {"laser", 19.0, false, failure(Reaction::TooTired)},
        {"laser", 20.0, false, success(Reaction::Play)},
        {"laser", 80.0, true, failure(Reaction::Sleeping)},
        {"yarn", 80.0, false, failure(Reaction::Unknown)},
        {"", 80.0, false, failure(Reaction::Unknown)},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat();
        cat.needs.energy = c.energy;
        cat.is_sleeping = c.asleep;
        EXPECT_EQ(CatCommands::apply(cat, make("play", with("toy", c.toy))), c.expected) << c.toy << " " << c.energy;
    }
}

TEST(CatCommands, ScratchExploreDrinkAndLitter) {
    struct Case {
        const char* label;
        // A plain function pointer lets one table hold both the rules themselves and the litter
        // lambdas. The lambdas convert to it because they capture nothing.
        CommandResult (*rule)(CatData&);
        bool asleep;
        double thirst;
        CommandResult expected;
        Needs after;  // from hunger 80, thirst as given, energy 80, fun 50, affection 50, bladder 60
    };
    auto litter_clean = [](CatData& c) { return CatCommands::use_litter(c, false); };
    auto litter_dirty = [](CatData& c) { return CatCommands::use_litter(c, true); };
    // The last column lists needs by position: hunger, thirst, energy, fun, affection, bladder.
    // Drinking adds 40 thirst and takes 10 bladder, and is refused from 97. The litter box sets
    // bladder to 100 outright, works for a sleeping cat too, and costs 4 affection when dirty.
    const Case cases[] = {
        {"scratch", CatCommands::scratch, false, 50, success(Reaction::Scratch), {80, 50, 78, 58, 50, 60}},
        {"scratch asleep", CatCommands::scratch, true, 50, failure(Reaction::Sleeping), {80, 50, 80, 50, 50, 60}},
        {"explore", CatCommands::explore, false, 50, success(Reaction::Explore), {80, 50, 80, 55, 50, 60}},
        {"explore asleep", CatCommands::explore, true, 50, failure(Reaction::Sleeping), {80, 50, 80, 50, 50, 60}},
        {"drink", CatCommands::drink, false, 50, success(Reaction::Drink), {80, 90, 80, 50, 50, 50}},
        {"drink nearly full", CatCommands::drink, false, 96.9, success(Reaction::Drink), {80, 100, 80, 50, 50, 50}},
        {"drink when not thirsty", CatCommands::drink, false, 97, failure(Reaction::NotThirsty), {80, 97, 80, 50, 50, 60}},
        {"drink asleep", CatCommands::drink, true, 50, failure(Reaction::Sleeping), {80, 50, 80, 50, 50, 60}},
        {"clean litter", litter_clean, false, 50, success(Reaction::LitterDone), {80, 50, 80, 50, 50, 100}},
        {"dirty litter", litter_dirty, false, 50, success(Reaction::DirtyLitter), {80, 50, 80, 50, 46, 100}},
        {"litter asleep", litter_clean, true, 50, success(Reaction::LitterDone), {80, 50, 80, 50, 50, 100}},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat();
        cat.is_sleeping = c.asleep;
        cat.needs = {.hunger = 80, .thirst = c.thirst, .energy = 80, .fun = 50, .affection = 50, .bladder = 60};
        EXPECT_EQ(c.rule(cat), c.expected) << c.label;
        // Goes through the member pointers in NEED_KEYS, so needs that a rule should leave alone
        // are compared as well.
        for (const NeedKey& n : NEED_KEYS) EXPECT_NEAR(cat.needs.*n.field, c.after.*n.field, 1e-9) << c.label << " " << n.key;
    }
    // The two that the bus does not handle itself also go through apply.
    CatData cat = owned_cat();
    EXPECT_EQ(CatCommands::apply(cat, make("scratch")), success(Reaction::Scratch));
    EXPECT_EQ(CatCommands::apply(cat, make("explore")), success(Reaction::Explore));
}

// ---- Bedtime ----------------------------------------------------------------------------------

TEST(CatCommands, TuckedInForTheWholeNight) {
    const double ten_pm = 1699999200.0;  // 22:00 UTC
    CatData cat = owned_cat(90.0);
    // T0 is 800 seconds later than ten_pm, so the cat's clock has to be set back. Otherwise the
    // command would be stamped before the record's last update, and the simulation below would
    // start from the wrong moment.
    cat.last_update = ten_pm;
    cat.needs.energy = 90.0;
    EXPECT_EQ(CatCommands::apply(cat, make("tuck_in", Value::object(), OWNER, ten_pm)), success(Reaction::Snuggle));
    EXPECT_TRUE(cat.is_sleeping);
    EXPECT_EQ(cat.sleep_until, ten_pm + 28800.0);
    EXPECT_EQ(std::fmod(cat.sleep_until, 86400.0), 6 * 3600.0);  // six in the morning
    EXPECT_EQ(cat.sleep_spot, "human_bed");
    EXPECT_DOUBLE_EQ(cat.needs.affection, 80.0);
    EXPECT_DOUBLE_EQ(cat.get_relation(OWNER), 95.0);

    // Energy is full after half an hour, yet the cat sleeps until six in the morning.
    CatSim::simulate(cat, ten_pm + CatCommands::NIGHT_SECONDS - 1.0);
    EXPECT_TRUE(cat.is_sleeping);
    EXPECT_EQ(cat.needs.energy, 100.0);
    CatSim::simulate(cat, ten_pm + CatCommands::NIGHT_SECONDS + 60.0);
    EXPECT_FALSE(cat.is_sleeping);
}

TEST(CatCommands, AShyCatWillNotBeTuckedIn) {
    CatData cat = owned_cat();
    cat.personality.shy = 0.5;
    const Value before = cat.to_dict();
    // The refusal is reported as a success with a Shy reaction, so ok alone does not mean that the
    // cat went to bed. The record stays untouched, without even the relation point that a shy
    // stroke earns.
    EXPECT_EQ(CatCommands::apply(cat, make("tuck_in", Value::object(), STRANGER)), success(Reaction::Shy));
    EXPECT_EQ(cat.to_dict(), before);
}

TEST(CatCommands, AnUnstampedTuckInStartsTheNightAtTheCatsClock) {
    CatData cat = owned_cat();
    // Moved away from T0 so that the result tells the cat's own clock apart from the default
    // command time. The night then ends at T0 + 500 + 28800.
    cat.last_update = T0 + 500.0;
    Command c = make("tuck_in");
    c.ts.reset();
    EXPECT_TRUE(CatCommands::apply(cat, c).ok);
    EXPECT_EQ(cat.sleep_until, T0 + 500.0 + CatCommands::NIGHT_SECONDS);
}

TEST(CatCommands, CallingAndWakingRaiseATiredSleepersEnergy) {
    struct Case {
        const char* type;
        bool asleep;
        double energy;
        Reaction reaction;
        double energy_after;
    };
    // A sleeper at energy 10 is lifted to 25, while those at 60 and 80 keep what they have: the
    // value is a floor, not a bonus added on each call.
    const Case cases[] = {
        {"bedtime_call", true, 10.0, Reaction::Coming, 25.0},
        {"bedtime_call", true, 60.0, Reaction::Coming, 60.0},
        {"bedtime_call", false, 40.0, Reaction::Coming, 40.0},
        {"wake_up", true, 10.0, Reaction::Morning, 25.0},
        {"wake_up", true, 80.0, Reaction::Morning, 80.0},
        {"wake_up", false, 40.0, Reaction::Morning, 40.0},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat();
        cat.needs.energy = c.energy;
        if (c.asleep) {
            cat.is_sleeping = true;
            // A pending night is set on purpose, because waking has to clear the end time and the
            // sleeping spot as well as the flag.
            cat.sleep_until = T0 + 3600.0;
            cat.sleep_spot = "cat_bed";
        }
        const Needs needs_before = cat.needs;
        EXPECT_EQ(CatCommands::apply(cat, make(c.type)), success(c.reaction)) << c.type << " " << c.energy;
        EXPECT_FALSE(cat.is_sleeping);
        EXPECT_EQ(cat.sleep_until, 0.0);
        EXPECT_EQ(cat.sleep_spot, "");
        EXPECT_EQ(cat.needs.energy, c.energy_after) << c.type << " " << c.energy;
        EXPECT_EQ(cat.needs.affection, needs_before.affection);
        EXPECT_EQ(cat.get_relation(OWNER), 90.0);
        // The next one-second tick must not put it straight back to sleep.
        CatSim::simulate(cat, T0 + 1.0);
        EXPECT_FALSE(cat.is_sleeping) << c.type << " " << c.energy;
    }
    // Ten points above the limit for falling asleep is what keeps a freshly woken cat up in the
    // tick above. Lowering one constant without the other would narrow that gap.
    EXPECT_EQ(CatCommands::WAKE_ENERGY, CatSim::FALL_ASLEEP_BELOW + 10.0);
}

// ---- Encounters -------------------------------------------------------------------------------

Value social(const char* other, const char* kind) {
    Value p = Value::object();
    p["other"] = other;
    p["kind"] = kind;
    return p;
}

TEST(CatCommands, EachEncounterKindChangesRelationFunAndEnergy) {
    struct Case {
        const char* kind;
        double relation_gain, fun_gain, energy_loss;
        Reaction reaction;
    };
    const Case cases[] = {
        {"greet", 2.0, 1.0, 0.0, Reaction::Greet},    {"groom", 5.0, 2.0, 0.0, Reaction::Groom},
        {"cuddle", 4.0, 0.0, 0.0, Reaction::Cuddle},  {"wrestle", 1.5, 10.0, 5.0, Reaction::Wrestle},
        {"hiss", 1.0, 0.0, 0.0, Reaction::Hiss},
    };
    for (const Case& c : cases) {
        CatData cat = owned_cat();
        cat.needs.fun = 40.0;
        cat.relations["nelka"] = 10.0;
        // The actor is the owner, but the relation that changes is the one with the cat named in
        // the payload; the owner's stays at 90. Even a hiss raises it, by 1.
        EXPECT_EQ(CatCommands::apply(cat, make("socialize", social("nelka", c.kind))), success(c.reaction)) << c.kind;
        EXPECT_DOUBLE_EQ(cat.get_relation("nelka"), 10.0 + c.relation_gain) << c.kind;
        EXPECT_DOUBLE_EQ(cat.needs.fun, 40.0 + c.fun_gain) << c.kind;
        EXPECT_DOUBLE_EQ(cat.needs.energy, 80.0 - c.energy_loss) << c.kind;
        EXPECT_DOUBLE_EQ(cat.get_relation(OWNER), 90.0) << c.kind;
        // The kind in the payload and the id of the reaction are the same text, so renaming one
        // without the other breaks this.
        EXPECT_EQ(reaction_id(c.reaction), c.kind);
    }
}

TEST(CatCommands, EncountersNeedAKnownKindAndAnotherCat) {
    // In turn: an unknown kind, an empty kind, no other cat, and the cat's own id, which is
    // rejected so that a cat cannot build a relation with itself.
    const Value cases[] = {social("nelka", "box"), social("nelka", ""), social("", "greet"),
                           social("cat_1a", "groom")};
    for (const Value& p : cases) {
        CatData cat = owned_cat();
        const Value before = cat.to_dict();
        EXPECT_EQ(CatCommands::apply(cat, make("socialize", p)), failure(Reaction::Unknown));
        EXPECT_EQ(cat.to_dict(), before);
    }
}

// ---- Dispatch and the records -----------------------------------------------------------------

TEST(CatCommands, TypesWithoutARuleAreUnknown) {
    // Bowls, water and litter belong to the bus, which calls drink and use_litter itself.
    for (const char* type : {"", "dance", "drink", "use_litter", "eat_bowl", "fill_bowl", "PET"}) {
        CatData cat = owned_cat();
        const Value before = cat.to_dict();
        // The payload holds a valid zone, so the failure can come from the type alone. Types are
        // matched by exact case, hence the row in capitals.
        EXPECT_EQ(CatCommands::apply(cat, make(type, with("zone", "head"))), failure(Reaction::Unknown)) << type;
        EXPECT_EQ(cat.to_dict(), before) << type;
    }
}

TEST(Command, DictionaryFormRoundTripsAndReadsLeniently) {
    Command c = make("feed", with("food", "dry"));
    EXPECT_EQ(Command::from_dict(c.to_dict()).to_dict(), c.to_dict());
    EXPECT_EQ(c.to_dict().find("ts")->as_real(), T0);

    Value stored = Value::object();
    stored["type"] = "pet";
    // A field of the wrong kind reads as empty instead of failing the whole command. The stamp is
    // more forgiving and accepts a number written as text, and the array payload is replaced by an
    // empty object so that later lookups stay valid.
    stored["cat_id"] = 7;
    stored["ts"] = "1700000000.5";
    stored["payload"] = Value(Value::Array{});
    const Command read = Command::from_dict(stored);
    EXPECT_EQ(read.type, "pet");
    EXPECT_EQ(read.cat_id, "");
    EXPECT_EQ(read.actor_id, "");
    EXPECT_EQ(read.ts, 1700000000.5);
    EXPECT_TRUE(read.payload.is_object());
    EXPECT_EQ(read.text("zone"), "");

    // Null, a boolean, an object, NaN and infinity all count as no stamp. In particular, true must
    // not turn into 1.0, and a value that is not finite must not reach the time arithmetic or the
    // seed.
    for (Value bad : {Value(), Value(true), Value(Value::object()), Value(std::nan("")), Value(HUGE_VAL)}) {
        stored["ts"] = bad;
        EXPECT_FALSE(Command::from_dict(stored).ts.has_value());
    }
    stored.as_object().erase("ts");
    const Command unstamped = Command::from_dict(stored);
    EXPECT_FALSE(unstamped.ts.has_value());
    // A missing stamp is left out of the dictionary rather than written as null or 0, so reading
    // it back still gives a command without one.
    EXPECT_EQ(unstamped.to_dict().find("ts"), nullptr);
}

TEST(Command, ReactionIdsAreUniqueAndReadBack) {
    for (int i = 0; i < REACTION_COUNT; ++i) {
        const auto r = static_cast<Reaction>(i);
        // Reading back also proves uniqueness: if two reactions shared an id, at least one of them
        // would come back as the other. The loop relies on the enum values running from 0 to
        // REACTION_COUNT - 1 without gaps, and it includes Quiet, whose id is empty.
        EXPECT_EQ(reaction_from_id(reaction_id(r)), r) << reaction_id(r);
    }
    EXPECT_EQ(reaction_from_id("belly_trust"), Reaction::BellyTrust);
    EXPECT_EQ(reaction_from_id("nonsense"), std::nullopt);
    const Value d = success(Reaction::LeanIn).to_dict();
    EXPECT_EQ(d.find("ok")->as_bool(), true);
    EXPECT_EQ(d.find("reaction")->as_string(), "lean_in");
    EXPECT_EQ(failure(Reaction::WaterEmpty).to_dict().find("reaction")->as_string(), "water_empty");
}

}  // namespace
}  // namespace fellnest
