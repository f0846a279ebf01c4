/*
 * Drives timers by hand with chosen time steps, so no test depends on a real clock. Most cases
 * tick a bare Timers object; the one about a freed node goes through a SceneTree, whose process
 * call advances the timers and carries out the queued removal. Callbacks count their calls, while
 * the Timer handle shows whether the timer still runs and how much time is left.
 */
#include "engine/scene/timers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/scene_tree.h"

namespace fellnest {
namespace {

TEST(Timers, OneShotFiresOnceOnTheFrameItIsDue) {
    Timers timers;
    int fired = 0;
    Timer t = timers.start_once(1.0, [&] { ++fired; });
    for (int i = 0; i < 9; ++i) timers.tick(0.1);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(t.time_left(), 0.1, 1e-9);
    timers.tick(0.1);  // ten times 0.1 is a hair short of 1.0 in binary
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t.active());
    timers.tick(5.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timers.active_count(), 0u);
}

TEST(Timers, RepeatingTimerCatchesUpWholePeriodsUpToTheCap) {
    struct Case {
        double dt;
        int fires;
        double left_after;
    };
    // With a period of 1.0, a step of 3.5 passes the due times 1, 2 and 3, and leaves 0.5 until 4.
    // The step of 100.25 hits the cap, yet the next due time stays on the grid at 101, hence 0.75.
    const Case cases[] = {
        {0.5, 0, 0.5},
        {1.0, 1, 1.0},
        {3.5, 3, 0.5},
        {16.0, 16, 1.0},
        {100.25, TIMER_MAX_CATCH_UP, 0.75},  // the rest is dropped, the phase kept
    };
    for (const Case& c : cases) {
        Timers timers;
        int fired = 0;
        Timer t = timers.start_repeating(1.0, [&] { ++fired; });
        timers.tick(c.dt);
        EXPECT_EQ(fired, c.fires) << "dt " << c.dt;
        EXPECT_NEAR(t.time_left(), c.left_after, 1e-9) << "dt " << c.dt;
        EXPECT_TRUE(t.active());
    }
}

TEST(Timers, CancelStopsATimerAlsoFromItsOwnCallback) {
    Timers timers;
    int a = 0, b = 0;
    Timer ta = timers.start_repeating(0.5, [&] { ++a; });
    // Declared first because the callback captures it by reference and cancels through it once it
    // has been assigned.
    Timer tb;
    tb = timers.start_repeating(0.5, [&] {
        ++b;
        tb.cancel();
    });
    timers.tick(0.5);
    ta.cancel();
    timers.tick(3.0);  // would catch up six periods each
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(ta.active());
    EXPECT_EQ(timers.active_count(), 0u);
}

TEST(Timers, TimerStartedFromACallbackCountsFromTheNextTick) {
    Timers timers;
    std::vector<int> log;
    timers.start_once(0.1, [&] {
        log.push_back(1);
        // Zero delay makes it due at once, but it must not run within the tick that created it; a
        // callback restarting itself that way would keep the tick going forever.
        timers.start_once(0.0, [&] { log.push_back(2); });
    });
    timers.tick(1.0);
    EXPECT_EQ(log, (std::vector<int>{1}));
    timers.tick(0.0);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST(Timers, TimerBoundToAFreedNodeNeverFires) {
    SceneTree tree;
    Node& lamp = tree.root().add("Lamp");
    int once = 0, repeating = 0;
    Timer t1 = tree.create_timer(lamp, 0.5, [&] { ++once; });
    Timer t2 = tree.create_repeating_timer(lamp, 0.2, [&] { ++repeating; });
    tree.process(0.2);
    EXPECT_EQ(repeating, 1);
    lamp.queue_free();
    // A step of zero time is enough to carry out the queued removal, which ends both timers. The
    // next step of 1.0 would pass both due times if either were still alive.
    tree.process(0.0);
    EXPECT_FALSE(t1.active());
    EXPECT_FALSE(t2.active());
    tree.process(1.0);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeating, 1);
    EXPECT_EQ(tree.timers().active_count(), 0u);
}

TEST(Timers, ZeroPeriodFiresOncePerTick) {
    Timers timers;
    int fired = 0;
    // Any step holds endlessly many periods of length zero, so catching up cannot apply here.
    timers.start_repeating(0.0, [&] { ++fired; });
    timers.tick(1.0);
    timers.tick(1.0);
    EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace fellnest
