// Six cats living in the flat, per frame: their behaviour (choices, errands, idle actions, sleep
// places, the commands they send) and their motion, with the needs brought up once a second and
// the bowls filled every four hours (tests/game/cat/cat_day_world.h). Measured after two hours
// of the day, over the hours that follow, so choices and errands come and go as they do in a
// game. Target: under 0.1 ms a frame for the six. Also a whole day's wall time.
#include <benchmark/benchmark.h>

#include "tests/game/cat/cat_day_world.h"

namespace {

using fellnest::testing::CatDayWorld;

void BM_SixCatsLivingFrame(benchmark::State& state) {
    CatDayWorld world(7, FELLNEST_RES_DIR);
    if (!world.flat) {
        state.SkipWithError("the home scene did not load");
        return;
    }
    world.run(2.0 * 3600.0);
    for (auto _ : state) {
        world.frame();
        benchmark::ClobberMemory();
    }
    state.counters["hours"] = world.hours();
}
BENCHMARK(BM_SixCatsLivingFrame)->Unit(benchmark::kMicrosecond)->Iterations(200000);

// The headless day of the tests: 24 hours at 30 frames a second.
void BM_HeadlessDay(benchmark::State& state) {
    for (auto _ : state) {
        CatDayWorld world(7, FELLNEST_RES_DIR);
        if (!world.flat) {
            state.SkipWithError("the home scene did not load");
            return;
        }
        world.run(CatDayWorld::DAY_SECONDS);
        benchmark::DoNotOptimize(world.home().litter_dirt);
    }
}
BENCHMARK(BM_HeadlessDay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
