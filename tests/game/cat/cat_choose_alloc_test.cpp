// Six cats living in the flat: a frame in which nothing happens (no cat changes state, says a
// line or sends a command, and the bowls stay as they are) touches no heap, once the routes, the
// floor grid's scratch and the cats' texts have grown. Choices, errands and commands may.
#include <gtest/gtest.h>

#include <cstddef>

#include "tests/game/cat/cat_day_world.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

TEST(CatLifeAllocations, QuietFramesOfSixLivingCatsAllocateNothing) {
    testing::CatDayWorld world(11, FELLNEST_RES_DIR);
    ASSERT_NE(world.flat, nullptr);
    bool eventful = false;
    world.after_cat = [&](std::size_t i, CatState before) { eventful = eventful || world.views[i]->_state != before; };
    ScopedConnection applied = world.bus.command_applied.connect([&](const Command&, const CommandResult&) { eventful = true; });
    ScopedConnection changed = world.bus.home_changed.connect([&](std::string_view) { eventful = true; });
    std::vector<ScopedConnection> said;
    for (CatView* v : world.views) said.push_back(v->said.connect([&](std::string_view) { eventful = true; }));

    // Two hours grow what grows.
    world.run(2.0 * 3600.0);

    int quiet = 0, quiet_allocating = 0, busy = 0;
    double first_hour = -1.0;
    for (int frame = 0; frame < 4 * 3600 * 30; ++frame) {
        eventful = false;
        const std::size_t before = testing::allocation_count();
        world.frame();
        const bool allocated = testing::allocation_count() != before;
        if (eventful) {
            ++busy;
        } else {
            ++quiet;
            if (allocated) {
                ++quiet_allocating;
                if (first_hour < 0.0) first_hour = world.hours();
            }
        }
    }
    EXPECT_EQ(quiet_allocating, 0) << "the first at " << first_hour << " h";
    EXPECT_GT(quiet, 100 * busy) << "a day is mostly quiet frames";
    EXPECT_GT(busy, 100) << "and something happens now and then";
}

}  // namespace
}  // namespace fellnest
