// A prepared command must pass the bus, its rule and four listeners without one allocation: the
// bus runs for every stroke and every errand of every cat. This counts every allocation of the
// program, which is why it lives in its own test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/services/command_bus.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

constexpr double T0 = 1767096000.0;
constexpr const char* OWNER = "18c3f5a7b20-0000beef";  // as long as a real one: past the short-string buffer

Command make(const char* type, const char* cat_id, const char* key = nullptr, const char* text = nullptr) {
    Command c;
    c.type = type;
    c.cat_id = cat_id;
    c.actor_id = OWNER;
    if (key != nullptr) c.payload[key] = text;
    return c;
}

TEST(CommandBusAllocation, APreparedCommandAllocatesNothing) {
    const Log log([](LogLevel, std::string_view) {});
    double t = T0;
    GameClock clock(log, [&t] { return t; });
    RealFileSystem fs;
    SaveManager saves(clock, fs, log, std::filesystem::temp_directory_path(), [] { return 1u; });
    saves.start(true);
    HomeData home;
    home.owner_id = OWNER;
    home.cats.push_back(std::make_shared<CatData>(create_brumo(OWNER, T0)));
    saves.replace_home(std::move(home));
    CommandBus bus(saves, clock);

    int heard = 0;
    std::vector<ScopedConnection> listeners;
    for (int i = 0; i < 3; ++i)
        listeners.emplace_back(bus.command_applied.connect([&](const Command&, const CommandResult& r) { heard += r.ok; }));
    listeners.emplace_back(bus.home_changed.connect([&](std::string_view) { ++heard; }));

    std::vector<Command> commands = {
        make("fill_bowl", "", "food", "wet_tuna"), make("fill_bowl", "", "food", "dry"),
        make("pet", "brumo", "zone", "head"),      make("pet", "brumo", "zone", "belly"),
        make("eat_bowl", "brumo", "bowl", "wet"),  make("eat_bowl", "brumo", "bowl", "dry"),
        make("drink", "brumo"),                    make("drink", "brumo", "source", "tap"),
        make("use_litter", "brumo"),               make("play", "brumo", "toy", "laser"),
        make("feed", "brumo", "food", "treat_cream"),
        make("fill_water", ""),                    make("clean_litter", ""),
        make("pet", "nobody", "zone", "head"),     make("explore", "brumo"),
    };
    CatData& brumo = *saves.home()->get_cat("brumo");

    const std::size_t before = testing::allocation_count();
    int successes = 0;
    for (int round = 0; round < 4; ++round) {
        brumo.needs.hunger = 20.0;
        brumo.needs.thirst = 20.0;
        brumo.needs.energy = 80.0;
        for (Command& c : commands) {
            t += 30.0;
            c.ts = t;
            successes += bus.execute(c).ok ? 1 : 0;
        }
    }
    const std::size_t during = testing::allocation_count() - before;
    EXPECT_EQ(during, 0u);
    EXPECT_GT(successes, 40);  // the rules did run, not fail early
    EXPECT_GT(heard, 40);
}

}  // namespace
}  // namespace fellnest
