// Preparing a frame: gathering what the renderer draws from a scene of 3,000 nodes, about what a
// furnished flat with six cats holds. Target: well under 1 ms per frame.
//
// The scene: four rooms, each with groups of furniture whose pieces are several mesh instances
// (some under plain grouping nodes), a few lamps, labels and sprites; one room's storage corner
// hidden; a sun, a camera and an environment.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/label_3d.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/scene_frame.h"
#include "engine/render/sprite_3d.h"

namespace {

using namespace fellnest;

struct Flat {
    Node root{"Root"};
    std::vector<Node*> movers;  // what moves every frame: cats, their parts, toys
    int node_count = 1;

    Flat() {
        auto box = std::make_shared<Mesh>(make_box({0.5f, 0.5f, 0.5f}), std::make_shared<StandardMaterial>("Wood"));
        auto cushion = std::make_shared<Mesh>(make_rounded_box({0.4f, 0.1f, 0.4f}, 0.03f, 2), std::make_shared<StandardMaterial>("Fabric"));
        add(root.add<Camera3D>("Camera")).current = true;
        add(root.add<WorldEnvironment>("Env"));
        add(root.add<DirectionalLight3D>("Sun")).shadow_enabled = true;
        for (int r = 0; node_count < 3000; ++r) {
            Node& room = add(root.add("Room" + std::to_string(r)));
            room.set_position({float(r % 4) * 6.0f, 0, -float(r / 4) * 6.0f});
            for (int l = 0; l < 3; ++l) add(room.add<OmniLight3D>("Lamp")).set_position({float(l), 2.2f, 0});
            add(room.add<Label3D>("Sign", "Wohnzimmer"));
            for (int g = 0; g < 25 && node_count < 3000; ++g) {
                Node& group = add(room.add("Furniture"));
                group.set_position({float(g % 5), 0, float(g / 5)});
                group.set_visible(!(r == 1 && g < 3));  // the storage corner
                Node& frame = add(group.add("Frame"));
                for (int p = 0; p < 6; ++p) add(frame.add<MeshInstance>("Board", box)).set_position({0, float(p) * 0.3f, 0});
                for (int p = 0; p < 2; ++p) add(group.add<MeshInstance>("Cushion", cushion)).set_position({0, 0.5f, float(p) * 0.4f});
                if (g % 8 == 0) add(group.add<Sprite3D>("Sparkle", "assets/ui/heart.png"));
                if (g % 4 == 0) movers.push_back(&group);
            }
        }
    }

    template <class T>
    T& add(T& node) {
        ++node_count;
        return node;
    }
};

void BM_CollectSettledFrame(benchmark::State& state) {
    Flat flat;
    SceneFrame frame;
    collect_scene(flat.root, frame);
    for (auto _ : state) {
        collect_scene(flat.root, frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["nodes"] = flat.node_count;
    state.counters["meshes"] = double(frame.meshes.size());
}
BENCHMARK(BM_CollectSettledFrame)->Unit(benchmark::kMicrosecond);

// A busier frame: a quarter of the furniture groups move, so their subtrees' global transforms
// are recomputed during the walk.
void BM_CollectMovingFrame(benchmark::State& state) {
    Flat flat;
    SceneFrame frame;
    collect_scene(flat.root, frame);
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.001f;
        for (Node* n : flat.movers) n->set_position(n->position() + glm::vec3(t, 0, 0));
        collect_scene(flat.root, frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["nodes"] = flat.node_count;
    state.counters["moved_subtrees"] = double(flat.movers.size());
}
BENCHMARK(BM_CollectMovingFrame)->Unit(benchmark::kMicrosecond);

// Everything moves: the worst case, every global transform is recomputed.
void BM_CollectAllMoved(benchmark::State& state) {
    Flat flat;
    SceneFrame frame;
    collect_scene(flat.root, frame);
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.001f;
        for (const auto& room : flat.root.children()) room->set_position(room->position() + glm::vec3(0, 0, t));
        collect_scene(flat.root, frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["nodes"] = flat.node_count;
}
BENCHMARK(BM_CollectAllMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
