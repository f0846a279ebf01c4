// Cat motion per frame: six cats touring the flat (walking, braking, turning, jumping up and down
// furniture, planning the next route on arrival), six cats chasing a target around the bed, and
// one route plan from the sofa seat to the top of the cat tree. Target for the motion of six cats
// together with their behaviour: well under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include <glm/common.hpp>

#include "tests/game/cat/cat_motion_home.h"

namespace {

using namespace fellnest;

constexpr float DT = 1.0f / 60.0f;

testing::MotionHome* loaded_home() {
    static const std::unique_ptr<testing::MotionHome> home = testing::load_motion_home(FELLNEST_RES_DIR);
    return home->root ? home.get() : nullptr;
}

void BM_SixCatsTouringFrame(benchmark::State& state) {
    testing::MotionHome* home = loaded_home();
    if (!home) {
        state.SkipWithError("the home scene did not load");
        return;
    }
    SpotTable& table = home->table;
    testing::CatTour tour(table);
    // Past the first plans, so the routes and the grid's scratch have their size.
    for (int i = 0; i < 3600; ++i) tour.frame(DT);
    for (auto _ : state) {
        tour.frame(DT);
        benchmark::ClobberMemory();
    }
    state.counters["arrivals"] = tour.fewest_arrivals();
}
BENCHMARK(BM_SixCatsTouringFrame)->Unit(benchmark::kMicrosecond);

void BM_SixCatsChasingFrame(benchmark::State& state) {
    testing::MotionHome* home = loaded_home();
    if (!home) {
        state.SkipWithError("the home scene did not load");
        return;
    }
    SpotTable& table = home->table;
    std::array<CatData, 6> data;
    std::array<std::unique_ptr<CatView>, 6> views;
    const auto place = [&views] {
        for (std::size_t i = 0; i < views.size(); ++i) {
            views[i]->set_position({-2.5f, 0.0f, -0.3f - 0.1f * static_cast<float>(i)});
            views[i]->motion._chase_path.clear();
        }
    };
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i] = std::make_unique<CatView>();
        views[i]->setup(data[i]);
        views[i]->_spots = &table;
        views[i]->_enter(CatState::CHASE);
    }
    place();
    int frame = 0;
    for (auto _ : state) {
        // The target sweeps along the far side of the bed; every four seconds the cats start over.
        const float t = static_cast<float>(frame % 240) * DT;
        if (frame % 240 == 0) place();
        const glm::vec3 target = glm::mix(glm::vec3(0.0f, 0.3f, -2.2f), glm::vec3(0.0f, 0.3f, -1.4f), t / 4.0f);
        for (auto& view : views) {
            view->motion.chase(target, DT, CatView::RUN_SPEED);
            view->motion.update(DT);
        }
        ++frame;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SixCatsChasingFrame)->Unit(benchmark::kMicrosecond);

void BM_PlanRouteSofaToTreeTop(benchmark::State& state) {
    testing::MotionHome* home = loaded_home();
    if (!home) {
        state.SkipWithError("the home scene did not load");
        return;
    }
    CatData data;
    CatView view;
    view.setup(data);
    view._spots = &home->table;
    view.set_position(home->table.point("sofa"));
    const glm::vec3 target = home->table.point("tree_top");
    std::vector<RouteStep> route;
    for (auto _ : state) {
        view.motion.plan_route(target, route);
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["steps"] = static_cast<double>(route.size());
}
BENCHMARK(BM_PlanRouteSofaToTreeTop)->Unit(benchmark::kMicrosecond);

}  // namespace
