// The purring loop: the larynx's muscles snap the folds open and shut 25 to 30 times a second,
// on the out-breath and, a little weaker, on the in-breath, with a short pause at each turn of
// the breath. Each snap rings the throat low; the air adds a soft rush.
#pragma once

#include <cstdint>
#include <vector>

namespace fellnest::voices {

struct PurrShape {
    struct Breath {
        double out_seconds, out_pause, in_seconds, in_pause;
    };
    std::vector<Breath> breaths;  // the loop: one or more whole breaths, in order
    double out_rate = 26.0;       // pulses a second breathing out
    double in_rate = 27.5;        // and breathing in
    double in_strength = 0.72;    // the in-breath's pulses against the out-breath's
    double peak_db = -3.0;
    std::uint64_t seed = 1;
};

// One seamless loop of mono samples at `rate`: the end runs into the start without a step.
std::vector<float> render_purr(const PurrShape& shape, int rate);

// The loop's length in seconds.
double purr_seconds(const PurrShape& shape);

}  // namespace fellnest::voices
