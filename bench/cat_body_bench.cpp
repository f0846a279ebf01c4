// The cat's body: building one cat from the shared model (the first read of the file apart),
// six cats' fur motion and bone posing per frame on the CPU, and six cats skinned and drawn
// with their fur at 1280x720 on this machine's GL (Mesa's software renderer under
// SDL_VIDEODRIVER=offscreen) at each quality level, seen from the bedroom's camera and close.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>

#include "bench/bench_window.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/light_3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/skeleton_3d.h"
#include "game/cat/cat_body.h"
#include "game/cat/cat_models.h"
#include "game/data/cat_data.h"
#include "game/data/family.h"
#include "game/services/settings.h"

namespace {

using namespace fellnest;

// Sizes the records, views and bodies of Six and bounds each loop over them, so every index cast
// to size_t below stays in range.
constexpr int CATS = 6;

// Members are initialised in declaration order, and models takes fs and log in its initialiser, so
// both must stay above it.
struct Assets {
    RealFileSystem fs;
    Log log{[](LogLevel, std::string_view) {}};
    CatModels models{fs, FELLNEST_BENCH_RES_DIR, log};
};

// The index wraps around FAMILY, so there can be more cats than family members. In a family of
// five, index 5 would give the first member again.
CatData cat_record(int i) {
    return create_family_member(FAMILY[static_cast<std::size_t>(i) % FAMILY.size()].id, "player", 0.0);
}

// Load (the first time only), index, dress with 16 shells, proportions.
void BM_BuildCat(benchmark::State& state) {
    Assets assets;
    const CatData cat = cat_record(1);
    {
        // Building one body outside the timed loop gets the file read done through the same
        // CatModels that the loop uses. The scope ends before timing starts, so this body and its
        // node are gone by then.
        Node warm("Warm");
        CatBody body(warm, cat, &assets.models);
        body.build();
        // No return is needed: after SkipWithError the loop over state runs zero iterations.
        if (body.shells().size() != 16) state.SkipWithError("the model has no fur");
    }
    for (auto _ : state) {
        Node view("View");
        CatBody body(view, cat, &assets.models, [] { return 16; });
        body.build();
        benchmark::DoNotOptimize(body.shells().data());
    }
}
BENCHMARK(BM_BuildCat)->Unit(benchmark::kMillisecond);

// The same with the file read and parsed every time: the first cat of a run.
void BM_BuildFirstCat(benchmark::State& state) {
    const CatData cat = cat_record(1);
    for (auto _ : state) {
        // A new CatModels in each iteration starts with nothing loaded. Its construction and
        // destruction are timed along with the build.
        Assets assets;
        Node view("View");
        CatBody body(view, cat, &assets.models, [] { return 16; });
        body.build();
        benchmark::DoNotOptimize(body.shells().data());
    }
}
BENCHMARK(BM_BuildFirstCat)->Unit(benchmark::kMillisecond);

// Six cats walking: each frame every cat moves, its fur spring runs, and all 28 bones get new
// angles (the animator's output).
struct Six {
    // Members are destroyed in reverse order, so the bodies go first, before the nodes, records
    // and models they were built with.
    Assets assets;
    Node root{"Cats"};
    std::vector<CatData> records;
    std::vector<Node*> views;
    std::vector<std::unique_ptr<CatBody>> bodies;
    std::vector<int> bones;

    explicit Six(int shells = 16) {
        // All the records are made before the first body, so no later push_back can move a record
        // already handed to one.
        records.reserve(CATS);
        for (int i = 0; i < CATS; ++i) records.push_back(cat_record(i));
        for (int i = 0; i < CATS; ++i) {
            Node& view = root.add<Node>("Cat" + std::to_string(i));
            // The cats stand in a row 0.44 apart, from x = -1.1 for cat 0 to -1.1 + 5 * 0.44 = 1.1
            // for cat 5.
            view.set_position({-1.1f + 0.44f * static_cast<float>(i), 0.0f, 0.5f});
            view.set_euler(3.14159265f, 0.0f);
            views.push_back(&view);
            // The shell count is captured by value because the callback can be called after this
            // constructor's parameter is gone.
            bodies.push_back(std::make_unique<CatBody>(view, records[static_cast<std::size_t>(i)], &assets.models,
                                                       [shells] { return shells; }));
            bodies.back()->build();
        }
        // One index list serves all six bodies, as they share the same models. Without a skeleton
        // it stays empty, and step() then only moves the nodes and the fur.
        if (!bodies.empty() && bodies[0]->skeleton() != nullptr) {
            for (int b = 0; b < bodies[0]->skeleton()->bone_count(); ++b) bones.push_back(b);
        }
    }

    void step(double t, float dt) {
        for (int i = 0; i < CATS; ++i) {
            CatBody& body = *bodies[static_cast<std::size_t>(i)];
            // Neighbouring cats are one radian apart, so they never all hold the same pose. At t =
            // 1/60 cat 0 has phase 0.1 and cat 1 has 1.1.
            const float phase = static_cast<float>(t) * 6.0f + static_cast<float>(i);
            // The cat sways in z between 0.2 and 0.8. This comes before update_fur_motion so that
            // the fur reacts to this frame's movement.
            views[static_cast<std::size_t>(i)]->set_position({-1.1f + 0.44f * static_cast<float>(i), 0.0f, 0.5f + 0.3f * std::sin(phase * 0.2f)});
            body.update_fur_motion(dt);
            for (int b : bones) {
                // Each bone lags the next by a radian and swings at most 0.2 on the first axis,
                // 0.1 on the second and 0.06 on the third.
                const float a = 0.2f * std::sin(phase + static_cast<float>(b));
                body.apply_bone_at(b, {a, 0.5f * a, -0.3f * a});
            }
        }
    }
};

void BM_SixCatsFurMotionAndPosing(benchmark::State& state) {
    Six six;
    // A non-empty list also proves that bodies[0] has a skeleton, which the loop dereferences
    // unchecked.
    if (six.bones.empty()) {
        state.SkipWithError("the model has no skeleton");
        return;
    }
    double t = 0.0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        six.step(t, 1.0f / 60.0f);
        benchmark::DoNotOptimize(six.bodies[0]->skeleton()->pose_version());
    }
}
BENCHMARK(BM_SixCatsFurMotionAndPosing)->Unit(benchmark::kMicrosecond);

// ---- Drawn -----------------------------------------------------------------------------------

using Gl = bench::BenchWindow;

// The window opens on the first call, so the benchmarks above can run without one. All the drawn
// runs then share it until the program exits.
Gl& gl() {
    static Gl instance(FELLNEST_BENCH_RES_DIR);
    return instance;
}

// A floor, a wall, daylight and a lamp around the six cats.
void add_room(Node& root, bool close) {
    auto& env = root.add<WorldEnvironment>("Environment").environment;
    env.background_color = {0.75f, 0.82f, 0.9f};
    env.ambient_color = {1.0f, 0.96f, 0.9f};
    env.ambient_energy = 0.45f;
    env.ssao_enabled = true;
    auto floor = std::make_shared<StandardMaterial>("Floor");
    floor->albedo = {0.8f, 0.66f, 0.48f, 1.0f};
    root.add<MeshInstance>("Floor", std::make_shared<Mesh>(make_plane({8.0f, 8.0f}), floor));
    auto& wall = root.add<MeshInstance>("Wall", std::make_shared<Mesh>(make_quad({8.0f, 3.0f}), floor));
    wall.set_position({0.0f, 1.5f, -1.5f});
    auto& sun = root.add<DirectionalLight3D>("Sun");
    sun.energy = 1.4f;
    sun.shadow_enabled = true;
    sun.set_euler(0.4f, -0.9f);
    auto& lamp = root.add<OmniLight3D>("Lamp");
    lamp.color = {1.0f, 0.78f, 0.5f};
    lamp.range = 5.0f;
    lamp.set_position({0.8f, 2.2f, 1.5f});
    auto& cam = root.add<Camera3D>("Camera");
    cam.current = true;
    // Close is a zoom from the same camera position: narrowing 32 degrees to 12 makes the cats
    // about tan(16) / tan(6) = 2.7 times larger on screen.
    cam.fov = close ? 12.0f : 32.0f;
    cam.look_at_from_position({0.0f, 1.5f, 3.2f}, {0.0f, 0.2f, 0.5f});
}

// The arguments are the quality level, close or room view, and cats shown or hidden, which makes 3
// * 2 * 2 = 12 runs. The timed frame covers the CPU step, the render, the wait for the card and
// the present.
void BM_SixCatsDrawn(benchmark::State& state) {
    Gl& g = gl();
    if (!g.ready(state)) return;
    const int level = static_cast<int>(state.range(0));
    const bool close = state.range(1) != 0;
    const bool cats = state.range(2) != 0;
    const QualityLevel& q = Settings::QUALITY[static_cast<std::size_t>(level)];
    state.SetLabel(std::string(q.key) + (close ? " close" : " room") + (cats ? "" : ", no cats"));
    RenderQuality rq;
    rq.scale = static_cast<float>(q.scale);
    rq.msaa = q.msaa;
    // The renderer is shared between runs, so each one must set its own quality before it draws.
    g.window->renderer->set_quality(rq);

    Six six(q.fur);
    // step() is still called for hidden cats, so the comparison takes away their drawing and not
    // the calls that animate them.
    if (!cats) {
        for (Node* view : six.views) view->set_visible(false);
    }
    add_room(six.root, close);
    const auto size = g.window->platform->drawable_size();
    const Camera3D& cam = *six.root.get_node_as<Camera3D>("Camera");
    for (int i = 0; i < CATS; ++i) {
        // Fur detail is chosen once, from the starting places (about 3.10 away for the middle
        // cats, 3.28 for the outer ones), and is not updated as they sway.
        const float d = glm::distance(cam.global_position(), six.views[static_cast<std::size_t>(i)]->global_position());
        six.bodies[static_cast<std::size_t>(i)]->set_fur_detail(CatBody::detail_for_view(d, cam.fov, false));
    }
    // The first frame compiles the shaders and makes the targets.
    g.window->renderer->render(six.root, {size.width, size.height});
    // Waiting here keeps the first frame's work from spilling into the first timed one.
    g.finish();
    double t = 0.0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        six.step(t, 1.0f / 60.0f);
        g.window->renderer->render(six.root, {size.width, size.height});
        g.finish();
        g.window->platform->present();
    }
    const RenderStats& s = g.window->renderer->stats();
    // Plain counters are reported as set, not divided by iterations or time.
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["skinned"] = s.skinned_surfaces;
    state.counters["primitives"] = static_cast<double>(s.primitives);
}
// The room alone (the cats hidden) for comparison.
BENCHMARK(BM_SixCatsDrawn)->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
