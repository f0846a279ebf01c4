#include "base/rng.h"

#include <utility>

namespace fellnest {

namespace {
constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
}  // namespace

Rng::Rng(std::uint64_t seed, std::uint64_t stream) : _inc((stream << 1) | 1) {
    // The reference seeding: one step from zero, add the seed, one more step.
    next_u32();
    _state += seed;
    next_u32();
}

std::uint32_t Rng::next_u32() {
    const std::uint64_t old = _state;
    _state = old * MULTIPLIER + _inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<std::uint32_t>(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31));
}

double Rng::uniform() { return next_u32() * 0x1p-32; }

double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }

std::uint32_t Rng::below(std::uint32_t n) {
    if (n == 0) return 0;
    // Rejects the few lowest outputs that would make some results one draw more likely.
    const std::uint32_t threshold = (0u - n) % n;
    for (;;) {
        const std::uint32_t r = next_u32();
        if (r >= threshold) return r % n;
    }
}

std::int32_t Rng::range(std::int32_t lo, std::int32_t hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    const std::uint32_t offset = span > 0xffffffffULL ? next_u32() : below(static_cast<std::uint32_t>(span));
    return static_cast<std::int32_t>(static_cast<std::int64_t>(lo) + offset);
}

}  // namespace fellnest
