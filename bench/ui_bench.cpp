// The interface on a full screen of controls (the two gallery pages at 1280x720): what a frame
// costs the CPU when nothing changed, when only the pointer moved over a button (a new draw list,
// no layout), and when everything is laid out again (a new UI scale, say); with and without
// drawing it through GL (Mesa's software renderer under SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/ui/button.h"
#include "engine/ui/option_list.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_root.h"
#include "tools/ui_gallery/gallery.h"

namespace {

using namespace fellnest;

// One window, device and interface renderer for every benchmark of the run.
struct Gl {
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<OwnedFonts> fonts;
    std::unique_ptr<UiRenderer> ui;
    GlFramebuffer screen;
    std::string error;

    Gl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        fonts = OwnedFonts::load(FELLNEST_BENCH_RES_DIR, error);
        if (!fonts) return;
        WindowConfig config;
        config.width = 64;
        config.height = 64;
        config.vsync = false;
        platform = SdlPlatform::create(config, error);
        if (!platform) return;
        device = GlDevice::create(error);
        if (!device) return;
        ui = UiRenderer::create(*device, FELLNEST_BENCH_RES_DIR, *fonts, error);
        FramebufferDesc desc;
        desc.width = 1280;
        desc.height = 720;
        desc.depth = DepthAttachment::None;
        screen = GlFramebuffer::create(*device, desc, error);
    }
    ~Gl() {
        screen = GlFramebuffer();
        ui.reset();
        device.reset();
    }
    // Waits until the card has finished the target, by reading it back.
    void finish() { screen.read_pixels(scratch); }
    std::vector<std::uint8_t> scratch;
};

Gl& gl() {
    static Gl instance;
    return instance;
}

struct Screen {
    UiRoot root;
    GalleryParts parts;
    explicit Screen(OwnedFonts& fonts, GalleryPage page) : root(fonts.fonts()) {
        root.set_viewport({1280, 720});
        parts = build_gallery(root, FELLNEST_BENCH_RES_DIR, page, false);
        root.update(0.0f);
    }
    glm::vec2 button_centre() const {
        const Control* b = parts.tooltip_button != nullptr ? static_cast<const Control*>(parts.tooltip_button) : parts.options;
        const UiRect& r = b->rect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
};

enum class Change { Nothing, Hover, Layout };

// The CPU time of this thread, which is where our work runs; the software renderer's own
// threads rasterise beside it and are not counted.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void run(benchmark::State& state, GalleryPage page, Change change, bool draw) {
    Gl& g = gl();
    if (!g.fonts || (draw && !g.ui)) {
        state.SkipWithError(("no interface: " + g.error).c_str());
        return;
    }
    Screen s(*g.fonts, page);
    const glm::vec2 over = s.button_centre();
    int i = 0;
    std::size_t quads = 0;
    for (auto _ : state) {
        const double start = thread_seconds();
        if (change == Change::Hover) {
            const bool on = i++ % 2 == 0;
            MouseMotionEvent e;
            e.x = on ? over.x : 640.0f;
            e.y = on ? over.y : 420.0f;
            s.root.handle(e);
        } else if (change == Change::Layout) {
            s.root.invalidate_text();
        }
        s.root.update(1.0f / 60.0f);
        const DrawList& list = s.root.draw_list();
        benchmark::DoNotOptimize(&list);
        if (draw) {
            g.ui->draw_into(g.screen, list);
            quads = static_cast<std::size_t>(g.ui->stats().quads);
        }
        state.SetIterationTime(thread_seconds() - start);
        // Waits for the card outside the measured time, so that its work does not pile up.
        if (draw) g.finish();
    }
    state.counters["commands"] = static_cast<double>(s.root.draw_list().size());
    if (draw) state.counters["quads"] = static_cast<double>(quads);
}

void BM_IdleFrame(benchmark::State& state) {
    run(state, static_cast<GalleryPage>(state.range(0)), Change::Nothing, state.range(1) != 0);
}
void BM_HoverFrame(benchmark::State& state) {
    run(state, static_cast<GalleryPage>(state.range(0)), Change::Hover, state.range(1) != 0);
}
void BM_RelayoutFrame(benchmark::State& state) {
    run(state, static_cast<GalleryPage>(state.range(0)), Change::Layout, state.range(1) != 0);
}

// Arguments: the page (0 display, 1 controls), drawn through GL (1) or only laid out (0). The
// time is this thread's CPU time (manual time), so a busy machine or the rasteriser's threads do
// not inflate it.
BENCHMARK(BM_IdleFrame)->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverFrame)->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelayoutFrame)->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
