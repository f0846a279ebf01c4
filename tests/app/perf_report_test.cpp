// The debug performance report: when it samples, what it measures, and the line it writes.
#include <gtest/gtest.h>

#include <regex>

#include "app/perf_report.h"

namespace fellnest {
namespace {

// Frames of a fixed game time, each taking `real_dt(frame)` seconds of the real clock.
template <class F>
int run_until_report(PerfReport& report, double dt, F real_dt, int max_frames = 10000) {
    double real = 50.0;
    for (int frame = 0; frame < max_frames; ++frame) {
        if (report.frame(dt, real)) return frame;
        real += real_dt(frame);
    }
    return -1;
}

TEST(PerfReport, FiveRatesASecondApartAfterThreeSeconds) {
    PerfReport report;
    // Game time 0.1 s a frame; the real clock runs at 40 frames a second, at 20 for ten frames.
    const int frame = run_until_report(report, 0.1, [](int f) { return (f >= 39 && f < 49) ? 0.05 : 0.025; });
    // Frame n starts at game time 0.1 (n + 1): the fifth rate is due at 7 s.
    EXPECT_EQ(frame, 69);
    // Counting began at 2 s (frame 19); the slow stretch is exactly the third second counted.
    EXPECT_NEAR(report.min_fps(), 20.0, 1e-6);
    EXPECT_NEAR(report.mean_fps(), (4 * 40.0 + 20.0) / 5, 1e-6);
    EXPECT_TRUE(report.done());
    // A single report: nothing more.
    double real = 1000.0;
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(report.frame(0.1, real += 0.025));
}

TEST(PerfReport, EndlessReportsKeepComing) {
    PerfReport report(true);
    int reports = 0;
    double real = 0.0;
    for (int i = 0; i < 300; ++i) {
        if (report.frame(0.1, real)) ++reports;
        real += 1.0 / 30;
    }
    // One report per 7 s of game time: at 7, 14, 21 and 28 s.
    EXPECT_EQ(reports, 4);
    EXPECT_NEAR(report.mean_fps(), 30.0, 1e-6);
    EXPECT_FALSE(report.done());
}

TEST(PerfReport, LineFormat) {
    PerfCost cost;
    cost.draw_calls = 142;
    cost.primitives = 210344;
    cost.video_memory_bytes = 64 * 1048576 + 600000;
    const std::string line = perf_line("llvmpipe (LLVM 15.0.6, 256 bits)", "OpenGL 4.5", 58.6, 51.2, cost);
    EXPECT_EQ(line,
              "PERF gpu=llvmpipe (LLVM 15.0.6, 256 bits) renderer=OpenGL 4.5 fps=59 min=51 draw_calls=142 "
              "primitives=210344 video_mem=65 MB");
}

}  // namespace
}  // namespace fellnest
