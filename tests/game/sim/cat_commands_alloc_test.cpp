// The command bus must stay cheap enough to run a command in a couple of microseconds, so the
// care rules themselves must not allocate. This counts every allocation of the program, which is
// why it lives in its own test program.
#include <gtest/gtest.h>

#include <vector>

#include "game/sim/cat_commands.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

Command make(const char* type, const char* key = nullptr, const char* text = nullptr, const char* key2 = nullptr,
             const char* text2 = nullptr) {
    Command c;
    c.type = type;
    c.cat_id = "brumo";
    c.actor_id = "player_0123456789abcdef";  // too long for the short-string buffer
    c.ts = 1700000000.0;
    if (key != nullptr) c.payload[key] = text;
    if (key2 != nullptr) c.payload[key2] = text2;
    return c;
}

TEST(CatCommandsAllocation, RulesAllocateNothingOnceTheActorIsKnown) {
    std::vector<Command> commands = {
        make("pet", "zone", "head"),   make("pet", "zone", "belly"),  make("pet", "zone", "tail"),
        make("pet", "zone", "ear"),    make("feed", "food", "wet"),   make("feed", "food", "treat_cream"),
        make("play", "toy", "laser"),  make("scratch"),               make("explore"),
        make("bedtime_call"),          make("tuck_in"),               make("pet", "zone", "chin"),
        make("wake_up"),               make("socialize", "other", "nelka", "kind", "groom"),
        make("dance"),
    };
    CatData cat = create_brumo("player_0123456789abcdef", 1700000000.0);
    cat.relations["nelka"] = 0.0;
    cat.needs.hunger = 20.0;

    const std::size_t before = testing::allocation_count();
    int successes = 0;
    for (int round = 0; round < 3; ++round) {
        for (const Command& c : commands) successes += CatCommands::apply(cat, c).ok ? 1 : 0;
        successes += CatCommands::drink(cat).ok ? 1 : 0;
        successes += CatCommands::use_litter(cat, round == 2).ok ? 1 : 0;
    }
    const std::size_t during = testing::allocation_count() - before;
    EXPECT_EQ(during, 0u);
    EXPECT_GT(successes, 30);  // the rules did run, not fail early
}

}  // namespace
}  // namespace fellnest
