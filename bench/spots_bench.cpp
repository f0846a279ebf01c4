// The spot table's rebuild on a furnished flat, with a few bought pieces standing about: the
// floor grid, every point, surface and hiding place, and the corrections against the new grid.
// It runs at start and after every committed furniture move. Target: under 5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "game/home/placed_item.h"
#include "game/home/spot_table.h"
#include "tests/game/home/spot_flat.h"

namespace {

using namespace fellnest;

void add_placed(Node& group, std::string uid, std::string id, const glm::vec3& at, float yaw) {
    Node& holder = group.add<Node>("Placed_" + uid);
    Value entry = Value::object();
    entry["uid"] = Value(std::move(uid));
    entry["id"] = Value(std::move(id));
    holder.add_mark(PLACED_ENTRY_MARK, entry);
    holder.set_position(at);
    holder.set_euler(yaw, 0.0f);
    auto& model = holder.add<MeshInstance>(
        "Model", std::make_shared<Mesh>(make_box({0.4f, 0.2f, 0.4f}), std::make_shared<StandardMaterial>("Felt")));
    model.set_position({0.0f, 0.1f, 0.0f});
}

void BM_SpotTableRebuild(benchmark::State& state) {
    testing::SpotFlat flat = testing::load_spot_flat(FELLNEST_TEST_FIXTURES);
    if (flat.errors != 0) {
        state.SkipWithError("the test flat did not load");
        return;
    }
    Node& placed = *flat.root->get_node(PLACED_GROUP);
    add_placed(placed, "a1", "cushion", {-0.5f, 0.0f, -1.6f}, 0.5f);
    add_placed(placed, "a2", "cat_cave", {1.5f, 0.0f, -4.5f}, 0.0f);
    add_placed(placed, "a3", "cat_tunnel", {0.6f, 0.0f, -10.9f}, 1.57f);
    add_placed(placed, "a4", "small_tree", {-4.3f, 0.0f, 0.6f}, 0.0f);
    SpotTable table;
    for (auto _ : state) {
        table.rebuild(*flat.root, "bedroom");
        benchmark::DoNotOptimize(table.surfaces().data());
    }
    state.counters["surfaces"] = static_cast<double>(table.surfaces().size());
}
BENCHMARK(BM_SpotTableRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
