// The renderer on this machine's GL (Mesa's software renderer under SDL_VIDEODRIVER=offscreen):
// the showcase room at 1280x720 at the three quality levels, and the CPU cost of a frame of a
// scene of 3,000 nodes, planned alone and submitted whole.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_window.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/frame_plan.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text_draw.h"
#include "tools/showcase/showcase_scene.h"

namespace {

using namespace fellnest;

// One window and renderer for every benchmark of the run, with the labels' text drawn too.
struct Gl : bench::BenchWindow {
    std::unique_ptr<TextRenderer> text;

    Gl() : BenchWindow(FELLNEST_BENCH_RES_DIR) {
        if (!window) return;
        std::string error;
        text = TextRenderer::create(*window->device, FELLNEST_BENCH_RES_DIR, error);
        if (text) {
            window->renderer->set_text_renderer(text.get());
        } else {
            std::fprintf(stderr, "no text: %s\n", error.c_str());
        }
    }
};

Gl& gl() {
    static Gl instance;
    return instance;
}

const RenderQuality QUALITY[3] = {
    {0.6f, 0, 2048, 512, MAX_POINT_SHADOWS},   // low
    {0.75f, 2, 2048, 512, MAX_POINT_SHADOWS},  // medium
    {1.0f, 4, 2048, 512, MAX_POINT_SHADOWS},   // high
};
const char* QUALITY_NAME[3] = {"low", "medium", "high"};

void BM_ShowcaseFrame(benchmark::State& state) {
    Gl& g = gl();
    if (!g.ready(state)) return;
    const int level = static_cast<int>(state.range(0));
    state.SetLabel(QUALITY_NAME[level]);
    g.window->renderer->set_quality(QUALITY[level]);
    Showcase showcase = build_showcase();
    GlFramebuffer screen;
    double t = 0.0;
    const auto size = g.window->platform->drawable_size();
    // The first frame of a quality level compiles shader variants and makes its targets.
    draw_showcase(*g.window->renderer, g.text.get(), showcase, screen, {size.width, size.height});
    g.finish();
    for (auto _ : state) {
        showcase.animate(t += 1.0 / 60.0);
        draw_showcase(*g.window->renderer, g.text.get(), showcase, screen, {size.width, size.height});
        g.finish();
        g.window->platform->present();
    }
    const RenderStats& s = g.window->renderer->stats();
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["primitives"] = static_cast<double>(s.primitives);
    state.counters["video_MB"] = static_cast<double>(s.video_memory_bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ShowcaseFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// 3,000 nodes: 60 groups of 49 pieces (a few meshes and materials shared among them, as the
// furniture of a flat shares them), the lamps of four rooms, a sun, a camera, an environment.
struct BigScene {
    Node root{"Flat"};
    std::vector<std::shared_ptr<Mesh>> meshes;

    BigScene() {
        auto& cam = root.add<Camera3D>("Camera");
        cam.look_at_from_position({0.0f, 6.0f, 12.0f}, {0.0f, 0.0f, 0.0f});
        root.add<WorldEnvironment>("Environment").environment.ssao_enabled = true;
        auto& sun = root.add<DirectionalLight3D>("Sun");
        sun.set_euler(0.6f, -0.9f);
        sun.shadow_enabled = true;
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < 8; ++i) {
            // A name built by appending: GCC 12 at -O3 warns falsely about "M" + to_string().
            std::string name = "M";
            name += static_cast<char>('0' + i);
            auto m = std::make_shared<StandardMaterial>(name);
            m->albedo = {0.5f + 0.05f * i, 0.6f, 0.7f - 0.05f * i, 1.0f};
            materials.push_back(m);
        }
        meshes = {std::make_shared<Mesh>(make_box({0.4f, 0.4f, 0.4f}), materials[0]),
                  std::make_shared<Mesh>(make_sphere(0.2f, 0.4f, 16, 8), materials[1]),
                  std::make_shared<Mesh>(make_cylinder(0.15f, 0.2f, 0.5f, 16), materials[2]),
                  std::make_shared<Mesh>(make_rounded_box({0.5f, 0.3f, 0.4f}, 0.05f, 2), materials[3])};
        for (int room = 0; room < 4; ++room) {
            for (int l = 0; l < 4; ++l) {
                auto& lamp = root.add<OmniLight3D>("Lamp");
                lamp.set_position({-8.0f + room * 5.0f + l, 2.2f, -3.0f + l * 2.0f});
                lamp.range = 4.0f;
                lamp.shadow_enabled = l == 0 && room < 2;
            }
        }
        int count = static_cast<int>(root.child_count());
        for (int group = 0; count < 3000; ++group) {
            Node& g = root.add<Node>("Group");
            ++count;
            g.set_position({-10.0f + (group % 10) * 2.2f, 0.0f, -8.0f + (group / 10) * 2.6f});
            for (int i = 0; i < 49 && count < 3000; ++i, ++count) {
                auto& mi = g.add<MeshInstance>("Piece", meshes[static_cast<std::size_t>(i % 4)]);
                mi.set_position({(i % 7) * 0.3f, (i / 21) * 0.5f, ((i / 7) % 3) * 0.3f});
                if (i % 5 == 0) mi.set_surface_override_material(0, materials[static_cast<std::size_t>(4 + i % 4)]);
            }
        }
    }
};

void BM_PlanFrameOf3000Nodes(benchmark::State& state) {
    BigScene scene;
    StandardMaterial fallback;
    FramePlan plan;
    for (auto _ : state) {
        plan_frame(scene.root, {1280, 720}, fallback, MAX_POINT_SHADOWS, plan);
        benchmark::DoNotOptimize(plan.opaque.data());
    }
    state.counters["drawn"] = static_cast<double>(plan.opaque.size());
    state.counters["casters"] = static_cast<double>(plan.casters.size());
}
BENCHMARK(BM_PlanFrameOf3000Nodes)->Unit(benchmark::kMicrosecond);

// The whole frame of the same scene into a tiny target: what the CPU spends on planning,
// shadow passes and submitting the draws, with hardly any pixels to fill.
void BM_SubmitFrameOf3000Nodes(benchmark::State& state) {
    Gl& g = gl();
    if (!g.ready(state)) return;
    RenderQuality q;
    q.sun_shadow_size = 64;
    q.point_shadow_size = 16;
    g.window->renderer->set_quality(q);
    BigScene scene;
    FramebufferDesc desc;
    desc.width = 32;
    desc.height = 18;
    std::string error;
    GlFramebuffer target = GlFramebuffer::create(*g.window->device, desc, error);
    g.window->renderer->render_to(scene.root, target);
    g.finish();
    for (auto _ : state) {
        g.window->renderer->render_to(scene.root, target);
        g.finish();
    }
    state.counters["draw_calls"] = g.window->renderer->stats().draw_calls;
}
BENCHMARK(BM_SubmitFrameOf3000Nodes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
