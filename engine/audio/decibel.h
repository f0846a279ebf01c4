// Volumes are given in decibels everywhere in the game; the mixer works in linear gain.
#pragma once

#include <cmath>

namespace fellnest {

// 0 dB is unity gain, -6 dB about half the amplitude, +6 dB about double.
inline double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

// The inverse; a gain of 0 or less has no level in decibels, so it is floored at 1e-9 (-180 dB)
// instead of giving minus infinity.
inline double gain_to_db(double gain) { return 20.0 * std::log10(gain > 1e-9 ? gain : 1e-9); }

}  // namespace fellnest
