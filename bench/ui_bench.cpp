// The interface on a full screen of controls (the two gallery pages at 1280x720): what a frame
// costs the CPU when nothing changed, when only the pointer moved over a button (a new draw list,
// no layout), and when everything is laid out again (a new UI scale, say); with and without
// drawing it through GL (Mesa's software renderer under SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include "bench/ui_frames.h"
#include "engine/ui/button.h"
#include "engine/ui/option_list.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_root.h"
#include "tools/ui_gallery/gallery.h"

namespace {

using namespace fellnest;
using bench::Change;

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

void run(benchmark::State& state, GalleryPage page, Change change, bool draw) {
    bench::UiGl& g = bench::ui_gl(FELLNEST_BENCH_RES_DIR);
    if (!g.ready(state, draw)) return;
    Screen s(*g.fonts, page);
    const bench::FrameSubject subject{
        [&](const MouseMotionEvent& e) { s.root.handle(e); },
        [&] { s.root.invalidate_text(); },
        [&] { s.root.update(1.0f / 60.0f); },
        [&]() -> const DrawList& { return s.root.draw_list(); },
        s.button_centre(),
        {640.0f, 420.0f},
    };
    bench::run_frames(state, g, subject, change, draw);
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
