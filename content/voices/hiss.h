// The hiss: air forced between the teeth, a broad rush strongest between 2 and 8 kHz, with an
// explosive start (the spit) and a breath that weakens as it runs out.
#pragma once

#include <cstdint>
#include <vector>

namespace fellnest::voices {

struct HissShape {
    double seconds = 0.8;
    double spit = 1.0;      // the opening burst against the hiss that follows
    double sustain = 0.55;  // the hiss's level after the burst, against the burst's peak
    double brightness = 1.0;  // scales the mouth's resonances (a smaller cat hisses brighter)
    double peak_db = -4.0;
    std::uint64_t seed = 1;
};

std::vector<float> render_hiss(const HissShape& shape, int rate);

}  // namespace fellnest::voices
