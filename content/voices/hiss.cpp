/*
 * Renders a hiss by passing seeded white noise through three parallel resonances and two
 * high-passes, then multiplying it by an envelope of attack, spit, weakening breath and release.
 * One noise source feeds both the breath's drift and the sound, so the order of draws in the loop
 * is part of what a seed yields. Levels inside the loop matter only against each other, since the
 * peak is set at the end.
 */
#include "content/voices/hiss.h"

#include <algorithm>
#include <cassert>

#include "content/voices/call.h"
#include "content/voices/voice_dsp.h"
#include "content/voices/voice_math.h"

namespace fellnest::voices {

namespace {

constexpr double ATTACK_SECONDS = 0.003;
constexpr double SPIT_SECONDS = 0.05;
constexpr double RELEASE_SHARE = 0.3;  // the last part of the hiss, fading out

}  // namespace

std::vector<float> render_hiss(const HissShape& s, int rate) {
    assert(s.seconds > 0.1 && rate > 0);
    const double fs = rate;
    const auto n = static_cast<std::size_t>(s.seconds * fs);
    std::vector<float> out(n);

    Noise noise(s.seed);
    // The narrow gap between tongue and teeth: three broad resonances over 2 .. 8 kHz.
    Resonator mouth[3];
    const double centre[3] = {2700.0, 4300.0, 6600.0};
    const double width[3] = {1400.0, 2000.0, 2600.0};
    const double gain[3] = {0.6, 1.0, 0.75};
    const double top = 0.45 * fs;
    // set_peak asserts a centre below half the rate. At 22050 Hz the cap is 9922 Hz, which the top
    // resonance reaches at a brightness of about 1.5.
    for (int k = 0; k < 3; ++k) mouth[k].set_peak(std::min(centre[k] * s.brightness, top), width[k], fs);
    OnePole rumble[2];  // takes the low part away: a hiss has almost nothing below 1.5 kHz
    for (OnePole& p : rumble) p.set(1500.0, fs);
    Wander pressure(0.12, 9.0, fs);

    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / fs;
        const double u = double(i) / double(n);
        double env = 0.0;
        if (t < ATTACK_SECONDS) {
            env = t / ATTACK_SECONDS;
        } else {
            const double after = (t - ATTACK_SECONDS) / SPIT_SECONDS;
            const double spit = s.spit * vmath::exp(-after);
            const double breath = s.sustain * (1.0 - 0.3 * u) * (1.0 + pressure.next(noise));
            env = std::max(spit, breath);
            // With the default levels the spit sinks below the sustain after about 30 ms; this
            // floor keeps a downward drift of the breath from denting the burst's tail.
            if (t < ATTACK_SECONDS + SPIT_SECONDS) env = std::max(env, s.sustain);
        }
        if (u > 1.0 - RELEASE_SHARE) {
            const double r = (1.0 - u) / RELEASE_SHARE;
            env *= r * r;
        }
        const double white = noise.white();
        double v = 0.0;
        for (int k = 0; k < 3; ++k) v += gain[k] * mouth[k](white);
        v += 0.25 * white;
        for (OnePole& p : rumble) v = p.high(v);
        out[i] = float(v * env);
    }
    normalise(out, s.peak_db);
    return out;
}

}  // namespace fellnest::voices
