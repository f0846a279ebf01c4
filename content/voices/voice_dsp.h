// The building blocks of the voices: seeded noise, one-pole filters, the formant resonator,
// a slowly wandering value and the glottis, whose pulses carry a cat's voice. All in doubles,
// sample by sample, so that a seed gives the same voice everywhere.
#pragma once

#include <cstdint>

#include "base/rng.h"

namespace fellnest::voices {

class Noise {
public:
    explicit Noise(std::uint64_t seed) : _rng(seed) {}
    // Uniform in -1 .. 1.
    double white() { return _rng.uniform(-1.0, 1.0); }
    // Roughly normal with deviation 1 (the sum of four uniform draws), bounded by +-3.5.
    double gauss();
    double uniform(double lo, double hi) { return _rng.uniform(lo, hi); }

private:
    Rng _rng;
};

// One-pole low-pass; `high()` is what it takes away, a gentle high-pass.
class OnePole {
public:
    void set(double cutoff_hz, double rate);
    double low(double x) {
        _y += _a * (x - _y);
        return _y;
    }
    double high(double x) { return x - low(x); }

private:
    double _a = 1.0;
    double _y = 0.0;
};

// A two-pole resonance with unity gain at 0 Hz (the form of Klatt's formant synthesiser), so a
// cascade of them shapes the spectrum like a vocal tract: moving one formant changes the level
// of those above it as in a throat, not by an arbitrary gain.
class Resonator {
public:
    void set(double centre_hz, double bandwidth_hz, double rate);
    // The same resonance with unity gain at its centre instead: for resonances added side by
    // side (breath noise, the purr's throat), where each one's level is set by hand.
    void set_peak(double centre_hz, double bandwidth_hz, double rate);
    double operator()(double x) {
        const double y = _a * x + _b * _y1 + _c * _y2;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    double _a = 1.0, _b = 0.0, _c = 0.0;
    double _y1 = 0.0, _y2 = 0.0;
};

// A value that wanders around 0 by about +-depth, turning `speed` times a second: the drift of
// pitch and breath that keeps a voice from sounding like a machine.
class Wander {
public:
    Wander(double depth, double speed_hz, double rate) : _depth(depth), _step(speed_hz / rate) {
        _smooth.set(speed_hz, rate);
    }
    double next(Noise& noise);

private:
    double _depth;
    double _step;
    double _phase = 1.0;  // draws a target on the first call
    double _target = 0.0;
    OnePole _smooth;
};

// The glottal source: Rosenberg's pulse of air flow (a cosine opening, a quicker cosine closing,
// then closed for the rest of the period), sampled four times per output sample so that high
// voices do not alias. Each period draws its own length (jitter) and strength (shimmer); a
// rough voice alternates strong and weak, long and short periods as a growl's folds do.
class Glottis {
public:
    struct Settings {
        double jitter = 0.008;   // deviation of a period's length, share of the period
        double shimmer = 0.05;   // deviation of a pulse's strength
        double roughness = 0.0;  // 0 .. 1: how unequal neighbouring periods are
    };

    Glottis(Settings settings, double rate) : _s(settings), _rate(rate) {}

    // The flow (0 .. about 1) over the next sample. `open_quotient` is the share of the period
    // the folds are open (about 0.4 pressed to 0.8 breathy), `skew` how much longer they take
    // to open than to close.
    double next(Noise& noise, double f0_hz, double open_quotient, double skew);

private:
    void new_period(Noise& noise);
    static double pulse(double phase, double open_quotient, double skew);

    Settings _s;
    double _rate;
    double _phase = 0.0;
    double _length = 1.0;    // this period's length factor
    double _strength = 1.0;  // this period's pulse strength
    bool _odd = false;
};

}  // namespace fellnest::voices
