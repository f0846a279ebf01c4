// Sine tones and measurements of them, shared by the audio tests.
#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "engine/audio/sound.h"

namespace fellnest::testing {

inline std::vector<float> sine(double hz, double seconds, int rate, float amplitude = 0.5f) {
    std::vector<float> s(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
    }
    return s;
}

// Root mean square of one channel over frames [from, to).
inline double rms(const Sound& s, int channel, std::size_t from = 0, std::size_t to = ~std::size_t(0)) {
    to = std::min(to, s.frames());
    double sum = 0.0;
    for (std::size_t f = from; f < to; ++f) sum += double(s.sample(f, channel)) * s.sample(f, channel);
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// The tone's frequency from the rising zero crossings between the first and the last.
inline double frequency(const Sound& s, int channel, std::size_t from = 0, std::size_t to = ~std::size_t(0)) {
    to = std::min(to, s.frames());
    std::size_t first = 0, last = 0, crossings = 0;
    for (std::size_t f = from + 1; f < to; ++f) {
        if (s.sample(f - 1, channel) < 0.0f && s.sample(f, channel) >= 0.0f) {
            if (crossings == 0) first = f;
            last = f;
            ++crossings;
        }
    }
    return crossings > 1 ? double(crossings - 1) * s.rate / double(last - first) : 0.0;
}

}  // namespace fellnest::testing
