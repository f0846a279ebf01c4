/*
 * Sets up drawing without a visible window and times interface frames on it. Setup goes from fonts
 * to platform, device, renderer and target, and stops at the first of the early steps that fails,
 * leaving the reason in error. Callers ask ready() before run_frames(), which applies the change,
 * steps the screen, fetches its draw list and optionally draws it.
 */
#include "bench/ui_frames.h"

#include <cstdlib>
#include <ctime>

namespace fellnest::bench {

UiGl::UiGl(const std::filesystem::path& res) {
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // platform is created, since SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    fonts = OwnedFonts::load(res, error);
    if (!fonts) return;
    WindowConfig config;
    config.width = 64;
    config.height = 64;
    config.vsync = false;
    platform = SdlPlatform::create(config, error);
    if (!platform) return;
    device = GlDevice::create(error);
    if (!device) return;
    ui = UiRenderer::create(*device, res, *fonts, error);
    FramebufferDesc desc;
    desc.width = 1280;
    desc.height = 720;
    desc.depth = DepthAttachment::None;
    screen = GlFramebuffer::create(*device, desc, error);
}

UiGl::~UiGl() {
    // Target and renderer are released while their device still exists; the platform, a member,
    // outlives this body.
    screen = GlFramebuffer();
    ui.reset();
    device.reset();
}

bool UiGl::ready(benchmark::State& state, bool draw) const {
    if (fonts && (!draw || ui)) return true;
    state.SkipWithError(("no interface: " + error).c_str());
    return false;
}

UiGl& ui_gl(const std::filesystem::path& res) {
    static UiGl instance(res);
    return instance;
}

double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void run_frames(benchmark::State& state, UiGl& gl, const FrameSubject& subject, Change change, bool draw) {
    int i = 0;
    std::size_t quads = 0;
    for (auto _ : state) {
        const double start = thread_seconds();
        if (change == Change::Hover) {
            // Even frames enter the button and odd ones leave it, so the hover state flips every
            // frame.
            const bool on = i++ % 2 == 0;
            MouseMotionEvent e;
            e.x = on ? subject.over.x : subject.away.x;
            e.y = on ? subject.over.y : subject.away.y;
            subject.pointer(e);
        } else if (change == Change::Layout) {
            subject.relayout();
        }
        subject.step();
        const DrawList& list = subject.draw_list();
        benchmark::DoNotOptimize(&list);
        if (draw) {
            gl.ui->draw_into(gl.screen, list);
            // Overwritten, not summed: the counter shows the last frame's quads.
            quads = static_cast<std::size_t>(gl.ui->stats().quads);
        }
        state.SetIterationTime(thread_seconds() - start);
        if (draw) gl.finish();
    }
    state.counters["commands"] = static_cast<double>(subject.draw_list().size());
    if (draw) state.counters["quads"] = static_cast<double>(quads);
}

}  // namespace fellnest::bench
