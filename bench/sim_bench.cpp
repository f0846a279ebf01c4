// The start of a session after a long absence: six cats caught up for the full three days.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/sim/cat_sim.h"

namespace {

using namespace fellnest;

constexpr double NOW = 1700000000.0;

void BM_ThreeDayCatchUpOfSixCats(benchmark::State& state) {
    std::vector<CatData> cats;
    for (const FamilyMember& m : FAMILY) cats.push_back(create_family_member(m.id, "p1", NOW));
    CatData stray;
    stray.id = "cat_5d";
    cats.push_back(stray);

    for (auto _ : state) {
        for (CatData& c : cats) {
            // The reset sits inside the timed loop, so its small cost is counted. It puts these
            // four fields back before each catch-up, so that every pass covers the same span up to
            // NOW instead of continuing from the last result.
            c.needs = Needs{};
            c.is_sleeping = false;
            c.sleep_until = 0.0;
            c.last_update = NOW - CatSim::MAX_OFFLINE_SECONDS;
        }
        for (CatData& c : cats) CatSim::simulate(c, NOW);
        benchmark::DoNotOptimize(cats.data());
        // Makes the compiler treat the cats' memory as read, so the simulated writes must really
        // happen.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ThreeDayCatchUpOfSixCats)->Unit(benchmark::kMicrosecond);

void BM_OneSecondTickOfSixCats(benchmark::State& state) {
    std::vector<CatData> cats(6);
    for (CatData& c : cats) c.last_update = NOW;
    double now = NOW;
    for (auto _ : state) {
        // The clock moves on with each pass: the first goes from NOW to NOW + 1. Left still, it
        // would equal last_update and no time would elapse.
        now += 1.0;
        for (CatData& c : cats) CatSim::simulate(c, now);
        benchmark::DoNotOptimize(cats.data());
    }
}
BENCHMARK(BM_OneSecondTickOfSixCats);

}  // namespace
