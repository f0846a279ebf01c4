// A voiced call (meow, mew, trill, growl) by source and filter: the glottis's pulses at the
// call's pitch, breath noise, and the throat and mouth as five formant resonances whose first
// one opens and closes with the jaw.
#pragma once

#include <cstdint>
#include <vector>

#include "content/voices/curve.h"

namespace fellnest::voices {

struct CallShape {
    double seconds = 0.8;
    Curve pitch;  // fundamental, Hz
    Curve level;  // loudness, 0 .. 1 (the whole call is normalised to `peak_db` afterwards)
    Curve f1, f2, f3;  // formants, Hz: f1 follows the jaw, f2 the tongue
    double f4 = 5200.0, f5 = 6800.0;
    Curve breath;  // breath noise against the voice, 0 (clear) .. 1 (a whisper)
    double open_quotient = 0.6;
    double skew = 2.5;
    double jitter = 0.008;
    double shimmer = 0.05;
    double roughness = 0.0;
    double wander = 0.012;  // slow drift of the pitch, share of it
    double vibrato_hz = 0.0, vibrato = 0.0;
    // A rolled "rrr": dips of loudness this many times a second, `flutter` deep (0 .. 1); the
    // tongue's taps also pull the pitch and the first formant down a little.
    double flutter_hz = 0.0, flutter = 0.0;
    double peak_db = -3.0;
    std::uint64_t seed = 1;
};

// Mono samples at `rate`, peak at `peak_db` dBFS, faded in and out over a few milliseconds.
std::vector<float> render_call(const CallShape& shape, int rate);

// Scales the samples so that the largest magnitude sits at `peak_db` dBFS.
void normalise(std::vector<float>& samples, double peak_db);

}  // namespace fellnest::voices
