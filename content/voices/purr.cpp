#include "content/voices/purr.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "content/voices/call.h"
#include "content/voices/voice_dsp.h"
#include "content/voices/voice_math.h"

namespace fellnest::voices {

namespace {

// The loop is rendered this much longer and its tail laid over its head, so the noise, the
// ringing and the pulse phase all run on across the seam.
constexpr double SEAM_SECONDS = 0.12;
constexpr double RISE_SECONDS = 0.14;
constexpr double FALL_SECONDS = 0.18;

struct Moment {
    double envelope;  // the breath's strength, 0 in a pause
    bool out;         // breathing out
};

// Where in the breathing the time t (seconds, taken round the loop) falls.
Moment moment_at(const PurrShape& s, double loop_seconds, double t) {
    t = std::fmod(t, loop_seconds);
    for (const PurrShape::Breath& b : s.breaths) {
        const double phases[2] = {b.out_seconds, b.in_seconds};
        const double pauses[2] = {b.out_pause, b.in_pause};
        for (int k = 0; k < 2; ++k) {
            if (t < phases[k]) {
                // Eased in and out; breathing out starts strong and tires, breathing in swells.
                const double rise = std::min(1.0, t / RISE_SECONDS);
                const double fall = std::min(1.0, (phases[k] - t) / FALL_SECONDS);
                const double u = t / phases[k];
                const double swell = k == 0 ? 1.0 - 0.18 * u : 0.85 + 0.15 * vmath::sin(vmath::PI * u);
                const double e = rise * rise * (3.0 - 2.0 * rise) * fall * fall * (3.0 - 2.0 * fall) * swell;
                return {k == 0 ? e : e * s.in_strength, k == 0};
            }
            t -= phases[k];
            if (t < pauses[k]) return {0.0, k == 0};
            t -= pauses[k];
        }
    }
    return {0.0, false};
}

}  // namespace

double purr_seconds(const PurrShape& s) {
    double total = 0.0;
    for (const PurrShape::Breath& b : s.breaths) total += b.out_seconds + b.out_pause + b.in_seconds + b.in_pause;
    return total;
}

std::vector<float> render_purr(const PurrShape& s, int rate) {
    assert(!s.breaths.empty() && rate > 0);
    const double fs = rate;
    const double loop_seconds = purr_seconds(s);
    const auto n = static_cast<std::size_t>(loop_seconds * fs);
    const auto seam = static_cast<std::size_t>(SEAM_SECONDS * fs);
    std::vector<float> x(n + seam);

    Noise noise(s.seed);
    // The throat rings low after each snap of the folds.
    Resonator throat[3];
    const double throat_hz[3] = {170.0, 430.0, 820.0};
    const double throat_bw[3] = {45.0, 90.0, 170.0};
    const double throat_gain[3] = {1.56, 0.86, 0.27};
    for (int k = 0; k < 3; ++k) throat[k].set_peak(throat_hz[k], throat_bw[k], fs);
    Resonator rush;  // the air through the nose and mouth
    rush.set_peak(380.0, 500.0, fs);
    OnePole soften[2];
    for (OnePole& p : soften) p.set(1400.0, fs);
    OnePole dc;
    dc.set(30.0, fs);
    Wander rate_drift(0.03, 2.0, fs);

    double phase = 0.0;
    double burst = 0.0;  // the noisy part of the last snap, decaying
    const double burst_decay = vmath::exp(-1.0 / (0.009 * fs));
    const double air_floor = 0.004;  // a faint breath even in the pauses, so they are not dead

    // The loop begins in the pause before the first out-breath, so the seam lies in quiet.
    const double lead = s.breaths.back().in_pause;
    assert(lead >= SEAM_SECONDS);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = double(i) / fs + loop_seconds - lead;
        const Moment m = moment_at(s, loop_seconds, t);
        const double pulses = (m.out ? s.out_rate : s.in_rate) * (1.0 + rate_drift.next(noise));

        double kick = 0.0;
        phase += pulses / fs;
        if (phase >= 1.0) {
            phase -= 1.0;
            // One snap: its strength follows the breath, each a little different.
            const double strength = m.envelope * (1.0 + 0.15 * noise.gauss());
            kick = strength;
            burst = std::max(burst, strength);
        } else if (phase >= 0.5 && phase - pulses / fs < 0.5) {
            // The folds part again half a cycle later, more softly.
            kick = -0.3 * m.envelope;
        }
        burst *= burst_decay;

        double v = 0.0;
        for (int k = 0; k < 3; ++k) v += throat_gain[k] * throat[k](kick * 40.0);
        v += 0.9 * burst * noise.white();
        v += rush(noise.white()) * (0.12 * m.envelope + air_floor);
        for (OnePole& p : soften) v = p.low(v);
        x[i] = float(dc.high(v));
    }

    // Crossfade the extra tail into the head: sample n would have followed sample n - 1.
    std::vector<float> out(x.begin(), x.begin() + std::ptrdiff_t(n));
    for (std::size_t i = 0; i < seam; ++i) {
        const double w = double(i) / double(seam);
        out[i] = float(w * double(x[i]) + (1.0 - w) * double(x[n + i]));
    }
    normalise(out, s.peak_db);
    return out;
}

}  // namespace fellnest::voices
