// A stored sound: sample frames at their own rate, mono or stereo, either 16-bit integers or
// floats, and whether it loops. Sounds are plain data shared by pointer between the bank that
// keeps them and the players that play them; the device uploads its own copy the first time one
// is played and drops that copy once the last pointer is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace fellnest {

enum class SampleFormat { Int16, Float32 };

struct Sound {
    int rate = 22050;      // frames per second
    int channels = 1;      // 1 or 2; samples are interleaved
    SampleFormat format = SampleFormat::Int16;
    std::vector<std::int16_t> pcm16;  // used when format is Int16
    std::vector<float> pcm_float;     // used when format is Float32, nominally -1 .. 1
    // Loops forward over the whole sound: from its first frame to its last, endlessly.
    bool loop = false;

    std::size_t frames() const;
    double length_seconds() const { return rate > 0 ? double(frames()) / double(rate) : 0.0; }
    bool empty() const { return frames() == 0; }
    // Sample `frame` of channel `channel` as a float in -1 .. 1 (16-bit values divided by 32768).
    float sample(std::size_t frame, int channel = 0) const;
};

using SoundRef = std::shared_ptr<const Sound>;

// The game's rule for storing a float sample as 16 bits: clamped to -1 .. 1, times 32767, cut
// towards zero. (Not rounded: stored sounds must come out the same on every machine.)
std::int16_t float_to_pcm16(float x);

// A 16-bit sound from float samples by float_to_pcm16.
Sound make_pcm16_sound(std::span<const float> samples, int rate, int channels = 1, bool loop = false);
// A float sound holding the samples as they are.
Sound make_float_sound(std::span<const float> samples, int rate, int channels = 1, bool loop = false);

// The whole sound as interleaved 16-bit samples (floats by float_to_pcm16), for a device that
// takes no float data.
std::vector<std::int16_t> to_pcm16(const Sound& sound);

}  // namespace fellnest
