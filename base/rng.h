// Our own seedable generator for random choices that must repeat: the same seed gives the same
// numbers on every compiler and machine, which the standard library's distributions do not
// promise. The algorithm is PCG32 (XSH RR, 64-bit state) exactly as in its reference code, and
// must never change: saved outcomes and tests are pinned to its output.
#pragma once

#include <cstdint>

namespace fellnest {

class Rng {
public:
    // The reference code's default increment, so that Rng(s) is its pcg32 seeded with s.
    static constexpr std::uint64_t DEFAULT_STREAM = 0xda3e39cb94b95bdbULL >> 1;

    // `stream` picks one of 2^63 independent sequences; users with their own purpose (shelter,
    // genes, sound) may keep the default and vary the seed instead.
    explicit Rng(std::uint64_t seed, std::uint64_t stream = DEFAULT_STREAM);

    std::uint32_t next_u32();
    // In [0, 1), in steps of 2^-32; one draw.
    double uniform();
    // lo + (hi - lo) * uniform(): in [lo, hi) up to rounding of the product.
    double uniform(double lo, double hi);
    // In [0, n) without modulo bias; 0 when n is 0.
    std::uint32_t below(std::uint32_t n);
    // In [lo, hi], both ends included; the ends may come in either order.
    std::int32_t range(std::int32_t lo, std::int32_t hi);

private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 1;
};

}  // namespace fellnest
