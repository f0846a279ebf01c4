#include "app/perf_report.h"

#include <algorithm>

#include "engine/io/log.h"

namespace fellnest {

namespace {
// Sums of frame times such as thirty times 0.1 s must meet the 3 s mark on the thirtieth frame.
constexpr double TIME_EPSILON = 1e-9;
constexpr double BYTES_PER_MB = 1048576.0;
}  // namespace

std::string perf_line(std::string_view gpu, std::string_view renderer, double mean_fps, double min_fps,
                      const PerfCost& cost) {
    return format_text("PERF gpu=%s renderer=%s fps=%.0f min=%.0f draw_calls=%d primitives=%d video_mem=%.0f MB",
                       gpu, renderer, mean_fps, min_fps, cost.draw_calls, cost.primitives,
                       static_cast<double>(cost.video_memory_bytes) / BYTES_PER_MB);
}

void PerfReport::_restart() {
    _elapsed = 0.0;
    _counting = false;
    _taken = 0;
    _frames = 0;
}

bool PerfReport::frame(double dt, double real_now) {
    if (_done) return false;
    if (dt > 0.0) _elapsed += dt;
    ++_frames;
    if (!_counting) {
        // The first rate is that of the last second of the wait.
        if (_elapsed + TIME_EPSILON < WAIT_SECONDS - SAMPLE_SECONDS) return false;
        _counting = true;
        _frames = 0;
        _mark_real = real_now;
        return false;
    }
    if (_elapsed + TIME_EPSILON < WAIT_SECONDS + _taken * SAMPLE_SECONDS) return false;
    const double span = real_now - _mark_real;
    _rates[static_cast<std::size_t>(_taken++)] = span > 0.0 ? static_cast<double>(_frames) / span : 0.0;
    _frames = 0;
    _mark_real = real_now;
    if (_taken < SAMPLES) return false;

    double sum = 0.0;
    for (double r : _rates) sum += r;
    _mean = sum / SAMPLES;
    _min = *std::min_element(_rates.begin(), _rates.end());
    if (_endless) {
        _restart();
    } else {
        _done = true;
    }
    return true;
}

}  // namespace fellnest
