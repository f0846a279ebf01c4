#include "game/music/sample_buffer.h"

#include <algorithm>

namespace fellnest {

std::vector<std::int16_t> to_wav(std::span<const float> samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        // The cast cuts towards zero, as the stored form is defined.
        out[i] = static_cast<std::int16_t>(std::clamp(static_cast<double>(samples[i]), -1.0, 1.0) * 32767.0);
    return out;
}

}  // namespace fellnest
