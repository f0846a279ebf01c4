// Small measurements on sample buffers for the synthesis tests: peak, where sounds start and
// which frequency rings loudest.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace fellnest::probe {

inline double peak(std::span<const float> x) {
    double p = 0.0;
    for (const float v : x) p = std::max(p, std::abs(double(v)));
    return p;
}

// The magnitude of the buffer's discrete Fourier sum at `hz`, at 22050 samples per second.
inline double magnitude_at(std::span<const float> x, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / 22050.0;
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        re += x[i] * std::cos(w * double(i));
        im -= x[i] * std::sin(w * double(i));
    }
    return std::hypot(re, im);
}

// The frequency in lo .. hi (5 Hz steps) where the magnitude is largest.
inline double strongest_hz(std::span<const float> x, double lo, double hi) {
    double best_hz = lo, best = -1.0;
    for (double hz = lo; hz <= hi; hz += 5.0) {
        const double m = magnitude_at(x, hz);
        if (m > best) {
            best = m;
            best_hz = hz;
        }
    }
    return best_hz;
}

// Start times in seconds of the sound's separate events: windows of `window` samples whose RMS
// rises above half the loudest window's after having fallen below a tenth of it (or at the start).
inline std::vector<double> onsets(std::span<const float> x, std::size_t window) {
    std::vector<double> rms;
    for (std::size_t at = 0; at + window <= x.size(); at += window) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + window; ++i) sum += double(x[i]) * double(x[i]);
        rms.push_back(std::sqrt(sum / double(window)));
    }
    const double loudest = rms.empty() ? 0.0 : *std::max_element(rms.begin(), rms.end());
    std::vector<double> starts;
    bool quiet = true;
    for (std::size_t k = 0; k < rms.size(); ++k) {
        if (quiet && rms[k] > 0.5 * loudest) {
            starts.push_back(double(k * window) / 22050.0);
            quiet = false;
        } else if (!quiet && rms[k] < 0.1 * loudest) {
            quiet = true;
        }
    }
    return starts;
}

}  // namespace fellnest::probe
