/*
 * Works in place on a caller's samples: levels them to a peak, mixes in a gliding tone, or folds a
 * tail into a loop.
 */
#include "game/music/synth_blocks.h"

#include <algorithm>

namespace fellnest::synth {

void normalise(std::span<double> buffer, double peak) {
    // Starting above zero keeps the division finite for an empty or all-zero buffer.
    double biggest = 0.0001;
    for (const double x : buffer) biggest = std::max(biggest, std::abs(x));
    const double gain = peak / biggest;
    for (double& x : buffer) x *= gain;
}

void add_tone(std::span<double> buffer, std::int64_t start, double f0, double f1, double decay,
              double loudness) {
    assert(decay > 0.0);
    // After six decay times the envelope is at e^-6, about 0.0025; decay 0.5 gives 66150 samples.
    const auto length = static_cast<std::int64_t>(6.0 * decay * R);
    const auto size = static_cast<std::int64_t>(buffer.size());
    if (start < 0) return;
    double phase = 0.0;
    for (std::int64_t i = 0; i < length && start + i < size; ++i) {
        const double t = static_cast<double>(i) / R;
        const double u = t / (6.0 * decay);
        // Summing steps keeps the phase continuous while the pitch moves; at u = 0.25 it is
        // already halfway to f1.
        phase += TWO_PI * lerp(f0, f1, std::sqrt(u)) / R;
        // The 12-sample ramp starts from zero, avoiding a click.
        buffer[static_cast<std::size_t>(start + i)] += fmath::sin(phase) * fmath::exp(-t / decay) *
                                                      std::min(1.0, static_cast<double>(i) / 12.0) *
                                                      loudness;
    }
}

void fold_loop(std::vector<double>& samples, std::size_t loop) {
    assert(loop > 0 && samples.size() >= loop && samples.size() - loop <= loop);
    const std::size_t fade = samples.size() - loop;
    for (std::size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        // With loop 100 and fade 20, sample 0 becomes old sample 100 and sample 10 an even mix.
        samples[i] = samples[i] * w + samples[i + loop] * (1.0 - w);
    }
    samples.resize(loop);
}

}  // namespace fellnest::synth
