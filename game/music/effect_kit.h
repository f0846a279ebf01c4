// Shared by the recipe files only: a buffer of a recipe's length and the last step of every
// recipe, normalising and handing over the samples.
#pragma once

#include <cstdint>
#include <vector>

#include "game/music/sample_buffer.h"
#include "game/music/synth_blocks.h"

namespace fellnest::SoundEffects::detail {

inline std::vector<double> silence(std::int64_t samples) {
    return std::vector<double>(static_cast<std::size_t>(samples), 0.0);
}

inline SampleBuffer finish(std::vector<double>& samples, double peak, bool loop = false) {
    synth::normalise(samples, peak);
    SampleBuffer out;
    out.loop = loop;
    out.data.assign(samples.begin(), samples.end());
    return out;
}

}  // namespace fellnest::SoundEffects::detail
