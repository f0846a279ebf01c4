// The performance report of debug builds: after a settling time, the frame rate is taken five
// times a second apart, and one line sums it up with what the last frame cost the renderer.
//
//   PERF gpu=llvmpipe (LLVM 15.0.6, 256 bits) renderer=OpenGL 4.5 fps=58 min=52 draw_calls=140
//        primitives=210344 video_mem=61 MB
//
// The schedule runs on game time (the frames' dt), the rates on the real clock, so a run with a
// fixed frame time still measures how fast frames really are. Plain arithmetic per frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fellnest {

struct PerfCost {
    int draw_calls = 0;
    std::int64_t primitives = 0;
    std::int64_t video_memory_bytes = 0;
};

// "PERF gpu=%s renderer=%s fps=%.0f min=%.0f draw_calls=%d primitives=%d video_mem=%.0f MB",
// video memory in MB of 1048576 bytes.
std::string perf_line(std::string_view gpu, std::string_view renderer, double mean_fps, double min_fps,
                      const PerfCost& cost);

class PerfReport {
public:
    static constexpr double WAIT_SECONDS = 3.0;  // before the first rate: loading and warming up
    static constexpr int SAMPLES = 5;
    static constexpr double SAMPLE_SECONDS = 1.0;

    // `endless`: after each report the next one starts (phones, where no terminal waits for
    // the game to quit); otherwise one report and done.
    explicit PerfReport(bool endless = false) : _endless(endless) {}

    // One frame of `dt` game seconds, with the real clock (seconds) at its start. True on the
    // frame that completes a report; read mean_fps() and min_fps() then.
    bool frame(double dt, double real_now);

    double mean_fps() const { return _mean; }
    double min_fps() const { return _min; }
    // A single report has been given.
    bool done() const { return _done; }

private:
    void _restart();

    bool _endless;
    bool _done = false;
    double _elapsed = 0.0;  // game time since this report began
    bool _counting = false;    // the second before the first sample has begun
    int _taken = 0;            // samples taken
    std::int64_t _frames = 0;  // frames begun since the last mark
    double _mark_real = 0.0;
    std::array<double, SAMPLES> _rates{};
    double _mean = 0.0;
    double _min = 0.0;
};

}  // namespace fellnest
