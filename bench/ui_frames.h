// What the interface benchmarks share: one window, GL device, interface renderer and 1280x720
// target for the run (Mesa's software renderer under SDL_VIDEODRIVER=offscreen), this thread's
// CPU time, and the frame loop they measure: nothing changed, the pointer over a button and off
// it, or everything laid out again, with and without drawing through GL.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/events.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_renderer.h"

namespace fellnest::bench {

struct UiGl {
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<OwnedFonts> fonts;
    std::unique_ptr<UiRenderer> ui;
    GlFramebuffer screen;
    std::string error;  // why a part is missing
    std::vector<std::uint8_t> scratch;

    explicit UiGl(const std::filesystem::path& res);
    ~UiGl();
    // False, with the benchmark skipped and the reason given, without the fonts or, when it is
    // to draw, without the renderer.
    bool ready(benchmark::State& state, bool draw) const;
    // Waits until the card has finished the target, by reading it back.
    void finish() { screen.read_pixels(scratch); }
};

// The one of the run, made on the first call over the resource tree `res`.
UiGl& ui_gl(const std::filesystem::path& res);

// The CPU time of this thread, which is where our work runs; the software renderer's own
// threads rasterise beside it and are not counted.
double thread_seconds();

enum class Change { Nothing, Hover, Layout };

// The screen a loop measures.
struct FrameSubject {
    std::function<void(const MouseMotionEvent&)> pointer;  // takes the pointer's motion
    std::function<void()> relayout;                        // drops every text's layout
    std::function<void()> step;                            // one frame of 1/60 s
    std::function<const DrawList&()> draw_list;
    glm::vec2 over;  // the centre of the button hovered
    glm::vec2 away;  // a point off it
};

// Frames of `subject` with the change before each, drawn into the target when `draw`, timed by
// this thread's CPU time (manual time); waits for the card outside the measured time, so its work
// does not pile up. Counts the draw list's commands (and the quads drawn).
void run_frames(benchmark::State& state, UiGl& gl, const FrameSubject& subject, Change change, bool draw);

}  // namespace fellnest::bench
