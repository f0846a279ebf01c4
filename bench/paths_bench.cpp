// The floor grid of the furnished flat: building it (on every spot table rebuild) and the path
// queries the cats make. Targets: a rebuild well under 5 ms, a walk across the flat under
// 0.3 ms, the worst query (41 failed trials and the final search) under 5 ms.
#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "game/home/floor_paths.h"
#include "tests/game/home/apartment_floor.h"

namespace {

using namespace fellnest;
using testing::xz;

FloorPaths furnished_flat(std::vector<FloorRect> extra = {}) {
    std::vector<FloorRect> obstacles(std::begin(testing::FLAT_OBSTACLES), std::end(testing::FLAT_OBSTACLES));
    obstacles.insert(obstacles.end(), extra.begin(), extra.end());
    FloorPaths paths;
    paths.setup(testing::FLAT_FLOOR, obstacles, testing::FLAT_ROOMS);
    return paths;
}

void BM_GridRebuild(benchmark::State& state) {
    for (auto _ : state) {
        FloorPaths paths;
        paths.setup(testing::FLAT_FLOOR, testing::FLAT_OBSTACLES, testing::FLAT_ROOMS);
        benchmark::DoNotOptimize(paths);
    }
}
BENCHMARK(BM_GridRebuild)->Unit(benchmark::kMillisecond);

void run_query(benchmark::State& state, const FloorPaths& paths, glm::vec3 from, glm::vec3 to, int searches) {
    std::vector<glm::vec3> route;
    paths.find_path(from, to, route);
    if (paths.last_search_count() != searches) {
        state.SkipWithError("the query does not take the searches it is meant to measure");
        return;
    }
    for (auto _ : state) {
        paths.find_path(from, to, route);
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["waypoints"] = static_cast<double>(route.size());
}

void BM_BathroomToKitchen(benchmark::State& state) {
    const FloorPaths paths = furnished_flat();
    run_query(state, paths, {-4.6f, 0, 1.3f}, {1.2f, 0, -11.0f}, 2);
}
BENCHMARK(BM_BathroomToKitchen)->Unit(benchmark::kMicrosecond);

void BM_BedroomToKitchen(benchmark::State& state) {
    const FloorPaths paths = furnished_flat();
    run_query(state, paths, {-1.5f, 0, 1.5f}, {0.6f, 0, -10.5f}, 2);
}
BENCHMARK(BM_BedroomToKitchen)->Unit(benchmark::kMicrosecond);

void BM_GoalInSight(benchmark::State& state) {
    const FloorPaths paths = furnished_flat();
    run_query(state, paths, {-2.0f, 0, -4.0f}, {2.0f, 0, -5.5f}, 0);
}
BENCHMARK(BM_GoalInSight)->Unit(benchmark::kMicrosecond);

// A goal inside a closed pen in the living room, asked for from the bathroom: every trial
// fails, the 41st gives up, and the final search floods all the flat it can reach.
void BM_EnclosedGoalFromTheBathroom(benchmark::State& state) {
    const float x0 = 0.6f, x1 = 2.0f, z0 = -6.4f, z1 = -5.0f;
    const FloorPaths paths = furnished_flat({xz(x0, x1, z0, z0 + 0.04f), xz(x0, x1, z1 - 0.04f, z1),
                                             xz(x0, x0 + 0.04f, z0, z1), xz(x1 - 0.04f, x1, z0, z1)});
    run_query(state, paths, {-4.6f, 0, 1.3f}, {1.3f, 0, -5.7f}, FloorPaths::MAX_GOAL_TRIES + 2);
}
BENCHMARK(BM_EnclosedGoalFromTheBathroom)->Unit(benchmark::kMicrosecond);

}  // namespace
