// The plain result of every synthesis here: mono float samples with their rate and whether they
// loop forward over their whole length, plus the conversion to the 16-bit form the sounds are
// stored and played in. Nothing here knows the engine: the sound bank turns these into players.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fellnest {

// Samples per second of every synthesised sound.
inline constexpr int RATE = 22050;

struct SampleBuffer {
    int rate = RATE;
    bool loop = false;  // loops from sample 0 to the end when set
    std::vector<float> data;
};

// A sound under the short name it is addressed by ("rain", "mus_box_69").
struct NamedSample {
    std::string name;
    SampleBuffer sound;
};

namespace detail {
// A decimal length as its digits over a power of ten ("0.35" is 35 / 100).
struct Decimal {
    std::int64_t digits = 0;
    std::int64_t scale = 1;
};

consteval Decimal parse_decimal(std::string_view text) {
    Decimal d;
    bool point = false;
    if (text.empty()) throw "a decimal length expected";
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') throw "a decimal length: digits with at most one point";
        d.digits = d.digits * 10 + (c - '0');
        if (point) d.scale *= 10;
    }
    return d;
}
}  // namespace detail

// The whole part of `seconds` x `rate`, with the length written as decimal text ("0.7", "10",
// "0.002"). The product is taken in integers because most decimal lengths have no binary form:
// 0.7 * 22050 in doubles is 15434.999..., one sample short of the 15435 that 0.7 s means.
// Evaluated by the compiler, so text other than digits with at most one point does not build.
consteval std::int64_t sample_count(std::string_view seconds, std::int64_t rate = RATE) {
    const detail::Decimal d = detail::parse_decimal(seconds);
    return d.digits * rate / d.scale;
}

// `seconds` x `rate` from the same decimal text, as the double nearest to the exact product (so
// 0.05 s at 22050 is exactly 1102.5): for lengths that are scaled further before their whole
// part is taken.
consteval double samples_exact(std::string_view seconds, std::int64_t rate = RATE) {
    const detail::Decimal d = detail::parse_decimal(seconds);
    // Both integers are exact in a double; the division rounds once.
    return static_cast<double>(d.digits * rate) / static_cast<double>(d.scale);
}

// The stored 16-bit form: each sample clamped to -1 .. 1, times 32767, cut towards zero.
std::vector<std::int16_t> to_wav(std::span<const float> samples);

}  // namespace fellnest
