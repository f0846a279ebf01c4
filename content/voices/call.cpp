#include "content/voices/call.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "content/voices/voice_dsp.h"
#include "content/voices/voice_math.h"

namespace fellnest::voices {

namespace {

// Formant coefficients change smoothly enough to be set every few samples.
constexpr int FORMANT_STEP = 8;
constexpr double FADE_SECONDS = 0.004;

// Wider resonances high up, as in a small throat.
double bandwidth(double hz) { return 120.0 + 0.12 * hz; }

// The rolled tongue's closure over one flutter cycle: short dips, mostly open.
double closure(double phase) {
    const double c = 0.5 - 0.5 * vmath::cos(vmath::TWO_PI * phase);
    return c * c * c;
}

}  // namespace

void normalise(std::vector<float>& samples, double peak_db) {
    double peak = 0.0;
    for (const float v : samples) peak = std::max(peak, std::abs(double(v)));
    if (peak <= 0.0) return;
    const double gain = vmath::db_to_gain(peak_db) / peak;
    for (float& v : samples) v = float(double(v) * gain);
}

std::vector<float> render_call(const CallShape& s, int rate) {
    assert(s.seconds > 0.0 && rate > 0);
    assert(!s.pitch.empty() && !s.level.empty() && !s.f1.empty() && !s.f2.empty() && !s.f3.empty());
    const double fs = rate;
    const auto n = static_cast<std::size_t>(s.seconds * fs);
    std::vector<float> out(n);

    Noise noise(s.seed);
    Glottis glottis({s.jitter, s.shimmer, s.roughness}, fs);
    Wander drift(s.wander, 7.0, fs);
    Wander breath_drift(0.25, 5.0, fs);
    OnePole breath_colour;  // breath noise: hiss above the voice's low harmonics
    breath_colour.set(900.0, fs);
    OnePole dc;  // removes what the tract passes at 0 Hz
    dc.set(45.0, fs);
    Resonator formant[5];

    double flow_before = 0.0;
    double flutter_phase = 0.0;
    double flutter_step = 1.0;  // this cycle's length factor
    const std::size_t fade = static_cast<std::size_t>(FADE_SECONDS * fs);

    for (std::size_t i = 0; i < n; ++i) {
        const double u = double(i) / double(n);
        const double t = double(i) / fs;

        double roll = 0.0;
        if (s.flutter_hz > 0.0) {
            flutter_phase += s.flutter_hz / (flutter_step * fs);
            if (flutter_phase >= 1.0) {
                flutter_phase -= 1.0;
                flutter_step = 1.0 + 0.05 * noise.gauss();
            }
            roll = s.flutter * closure(flutter_phase);
        }

        double f0 = s.pitch(u) * (1.0 + drift.next(noise)) * (1.0 - 0.03 * roll);
        if (s.vibrato > 0.0) f0 *= 1.0 + s.vibrato * vmath::sin(vmath::TWO_PI * s.vibrato_hz * t);

        if (i % FORMANT_STEP == 0) {
            const double f1 = s.f1(u) * (1.0 - 0.2 * roll);
            const double hz[5] = {f1, s.f2(u), s.f3(u), s.f4, s.f5};
            for (int k = 0; k < 5; ++k) formant[k].set(hz[k], bandwidth(hz[k]), fs);
        }

        // The pulse's slope (the lips radiate the change of flow), scaled so its size does not
        // depend on the pitch; breath noise rides on the open folds.
        const double flow = glottis.next(noise, f0, s.open_quotient, s.skew);
        const double voiced = (flow - flow_before) * fs / (8.0 * f0);
        flow_before = flow;
        const double airy = s.breath.empty() ? 0.0 : std::clamp(s.breath(u) * (1.0 + breath_drift.next(noise)), 0.0, 1.0);
        const double hiss = breath_colour.high(noise.white()) * (0.35 + 0.65 * std::min(flow, 1.0));
        double x = (1.0 - airy) * voiced + airy * 2.5 * hiss;

        for (Resonator& r : formant) x = r(x);
        x = dc.high(x);

        double gain = s.level(u) * (1.0 - roll);
        if (i < fade) gain *= double(i) / double(fade);
        if (n - i <= fade) gain *= double(n - i - 1) / double(fade);
        out[i] = float(x * gain);
    }
    normalise(out, s.peak_db);
    return out;
}

}  // namespace fellnest::voices
