/*
 * Stores samples as 16-bit integers or floats and converts floats to 16 bits. format decides which
 * of the two vectors counts, so code that reads samples must check it first. float_to_pcm16 is the
 * one conversion rule, shared by make_pcm16_sound and to_pcm16.
 */
#include "engine/audio/sound.h"

#include <algorithm>
#include <cassert>

namespace fellnest {

std::size_t Sound::frames() const {
    if (channels <= 0) return 0;
    const std::size_t samples = format == SampleFormat::Int16 ? pcm16.size() : pcm_float.size();
    // The division drops an unfinished last frame: 7 stereo samples count as 3 frames.
    return samples / std::size_t(channels);
}

float Sound::sample(std::size_t frame, int channel) const {
    assert(channel >= 0 && channel < channels && frame < frames());
    // Channel 1 of stereo frame 3 is sample 3 * 2 + 1 = 7.
    const std::size_t i = frame * std::size_t(channels) + std::size_t(channel);
    return format == SampleFormat::Int16 ? float(pcm16[i]) / 32768.0f : pcm_float[i];
}

std::int16_t float_to_pcm16(float x) {
    // NaN fails both comparisons and would reach the cast; silence is the safe reading of it.
    if (!(x == x)) return 0;
    const float clamped = std::clamp(x, -1.0f, 1.0f);
    // 0.5 gives 16383.5 and is stored as 16383, -0.5 as -16383; -1 gives -32767, so -32768 is not
    // produced.
    return static_cast<std::int16_t>(clamped * 32767.0f);  // the cast truncates towards zero
}

Sound make_pcm16_sound(std::span<const float> samples, int rate, int channels, bool loop) {
    assert(rate > 0 && (channels == 1 || channels == 2));
    Sound s;
    s.rate = rate;
    s.channels = channels;
    s.format = SampleFormat::Int16;
    s.loop = loop;
    s.pcm16.resize(samples.size());
    std::transform(samples.begin(), samples.end(), s.pcm16.begin(), float_to_pcm16);
    return s;
}

Sound make_float_sound(std::span<const float> samples, int rate, int channels, bool loop) {
    assert(rate > 0 && (channels == 1 || channels == 2));
    Sound s;
    s.rate = rate;
    s.channels = channels;
    s.format = SampleFormat::Float32;
    s.loop = loop;
    s.pcm_float.assign(samples.begin(), samples.end());
    return s;
}

std::vector<std::int16_t> to_pcm16(const Sound& sound) {
    if (sound.format == SampleFormat::Int16) return sound.pcm16;
    std::vector<std::int16_t> out(sound.pcm_float.size());
    std::transform(sound.pcm_float.begin(), sound.pcm_float.end(), out.begin(), float_to_pcm16);
    return out;
}

}  // namespace fellnest
