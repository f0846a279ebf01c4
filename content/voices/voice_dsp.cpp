/*
 * Implements the sample-by-sample parts from which the voices are built: noise shaping, filter
 * coefficients, the wandering value and the glottis. The filters, Wander and Glottis carry state
 * from one sample to the next, so each needs its own instance per signal and one call per step.
 * Wander and Glottis draw from the caller's Noise only when a period ends, so changing a rate also
 * changes what later draws go to.
 */
#include "content/voices/voice_dsp.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "content/voices/voice_math.h"

namespace fellnest::voices {

double Noise::gauss() {
    // Four uniform draws in -1 .. 1 have variance 4/3; scaled to 1.
    const double sum = white() + white() + white() + white();
    return std::clamp(sum * 0.8660254037844386, -3.5, 3.5);
}

void OnePole::set(double cutoff_hz, double rate) {
    assert(cutoff_hz > 0.0 && rate > 0.0);
    _a = 1.0 - vmath::exp(-vmath::TWO_PI * cutoff_hz / rate);
}

void Resonator::set(double centre_hz, double bandwidth_hz, double rate) {
    assert(centre_hz > 0.0 && centre_hz < rate / 2.0 && bandwidth_hz > 0.0);
    const double r = vmath::exp(-vmath::PI * bandwidth_hz / rate);
    _c = -r * r;
    _b = 2.0 * r * vmath::cos(vmath::TWO_PI * centre_hz / rate);
    // At 0 Hz the gain is a / (1 - b - c), so this choice makes it exactly 1.
    _a = 1.0 - _b - _c;
}

void Resonator::set_peak(double centre_hz, double bandwidth_hz, double rate) {
    set(centre_hz, bandwidth_hz, rate);
    // set() stored -r * r in _c, so the pole radius is recovered from there.
    const double r = std::sqrt(-_c);
    const double w = vmath::TWO_PI * centre_hz / rate;
    // |1 - b z^-1 - c z^-2| at the centre, for poles close to the unit circle.
    _a = (1.0 - r) * std::sqrt(1.0 - 2.0 * r * vmath::cos(2.0 * w) + r * r);
}

double Wander::next(Noise& noise) {
    _phase += _step;
    if (_phase >= 1.0) {
        _phase -= 1.0;
        _target = noise.white() * _depth;
    }
    return _smooth.low(_target);
}

void Glottis::new_period(Noise& noise) {
    _odd = !_odd;
    // At roughness 1, without jitter or shimmer, periods alternate between length 1.12 with
    // strength 0.55 and length 0.88 with strength 1.45.
    const double alternate = _odd ? _s.roughness : -_s.roughness;
    _length = std::max(0.5, 1.0 + _s.jitter * noise.gauss() + 0.12 * alternate);
    _strength = std::max(0.1, 1.0 + _s.shimmer * noise.gauss() - 0.45 * alternate);
}

double Glottis::pulse(double phase, double open_quotient, double skew) {
    // An open quotient of 0.6 and a skew of 2.5 give 0.43 of the period opening and 0.17 closing.
    const double opening = open_quotient * skew / (1.0 + skew);
    const double closing = open_quotient / (1.0 + skew);
    if (phase < opening) return 0.5 * (1.0 - vmath::cos(vmath::PI * phase / opening));
    if (phase < opening + closing) return vmath::cos(0.5 * vmath::PI * (phase - opening) / closing);
    return 0.0;
}

double Glottis::next(Noise& noise, double f0_hz, double open_quotient, double skew) {
    assert(f0_hz > 0.0 && open_quotient > 0.0 && open_quotient < 1.0 && skew > 0.0);
    constexpr int SUB = 4;
    double flow = 0.0;
    for (int k = 0; k < SUB; ++k) {
        _phase += f0_hz / (_length * _rate * SUB);
        if (_phase >= 1.0) {
            // Keeping the remainder rather than resetting to 0 stops the pitch from being rounded
            // to whole substeps.
            _phase -= 1.0;
            new_period(noise);
        }
        flow += _strength * pulse(_phase, open_quotient, skew);
    }
    return flow / SUB;
}

}  // namespace fellnest::voices
