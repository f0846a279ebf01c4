// The building blocks every effect recipe is written in: noise and chances from the bank's
// seeded generator, one-pole lowpass, saw and sine phases, the two-pole resonator, gliding tones
// and noise bursts, and normalising to a peak. All in doubles, sample by sample, in the order
// the recipes read, so that one seed gives the same sounds everywhere.
//
// Phases advance before they are read: the first sample of a tone already sits one step in.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "base/rng.h"
#include "game/music/fixed_math.h"
#include "game/music/sample_buffer.h"

namespace fellnest::synth {

inline constexpr double R = RATE;
inline constexpr double PI = std::numbers::pi;
inline constexpr double TWO_PI = 2.0 * std::numbers::pi;

// A fresh uniform draw in -1 .. 1.
inline double noise(Rng& rng) { return rng.uniform(-1.0, 1.0); }
// A uniform draw in 0 .. 1 below q: one draw whatever q is, so later draws do not shift.
inline bool chance(Rng& rng, double q) { return rng.uniform() < q; }

inline double lerp(double a, double b, double u) { return a + (b - a) * u; }
// x minus its whole part (towards zero).
inline double frac(double x) { return x - std::trunc(x); }

struct Lowpass {
    double a = 1.0;
    double low = 0.0;

    double operator()(double x) {
        low += a * (x - low);
        return low;
    }
};

// Runs 0 .. 1 at f cycles per second.
struct SawPhase {
    double phase = 0.0;

    double advance(double f) {
        phase = frac(phase + f / R);
        return phase;
    }
};

// Radians, never wrapped, so a long tone keeps the exact sum of its steps.
struct SinePhase {
    double phase = 0.0;

    double advance(double f) {
        phase += TWO_PI * f / R;
        return phase;
    }
};

// Two-pole band-pass ringing at `centre` Hz, `bandwidth` Hz wide. Its level depends on the
// tuning; every recipe normalises its result, so only the colour matters.
class Resonator {
public:
    Resonator(double centre, double bandwidth) {
        assert(centre > 0.0 && centre < R / 2.0 && bandwidth > 0.0);
        const double r = fmath::exp(-PI * bandwidth / R);
        _a1 = 2.0 * r * fmath::cos(TWO_PI * centre / R);
        _a2 = -r * r;
        _b0 = 1.0 - r;
    }

    double operator()(double x) {
        const double y = _b0 * x + _a1 * _y1 + _a2 * _y2;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    double _b0 = 0.0, _a1 = 0.0, _a2 = 0.0;
    double _y1 = 0.0, _y2 = 0.0;
};

// Scales the buffer so its largest absolute sample is `peak`; a silent buffer (below 0.0001)
// is scaled as if its largest sample were 0.0001, so it stays near silence.
void normalise(std::span<double> buffer, double peak);

// Adds a decaying sine from `start`, gliding from f0 to f1 (fast at first: the glide follows
// the square root of the tone's progress). It lasts six decay times and is cut at the end of
// the buffer; a start outside the buffer adds nothing.
void add_tone(std::span<double> buffer, std::int64_t start, double f0, double f1, double decay,
              double loudness);

// Turns a sound made `loop` samples plus a tail long into a seamless loop of `loop` samples:
// the tail is blended over the start (its weight falling from 1 to 0 across the tail's length),
// so the last sample of the loop runs on into the first as it did into the tail.
void fold_loop(std::vector<double>& samples, std::size_t loop);

// Fills the buffer with noise whose low part is taken away (the more, the lower `brightness`),
// shaped by envelope(p) over the position p = i / size.
template <class Envelope>
void noise_burst(std::span<double> buffer, double brightness, Envelope envelope, Rng& rng) {
    const double n_samples = static_cast<double>(buffer.size());
    double low = 0.0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double n = noise(rng);
        low += (1.0 - brightness) * (n - low);
        buffer[i] = (n - low) * envelope(static_cast<double>(i) / n_samples);
    }
}

}  // namespace fellnest::synth
