#include "base/rng.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace fellnest {
namespace {

// The output of the reference PCG32 demo for seed 42 on stream 54, also recomputed by an
// independent re-implementation: if this changes, every seeded outcome in the game changes.
TEST(Rng, MatchesTheReferenceSequence) {
    Rng rng(42, 54);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected) EXPECT_EQ(rng.next_u32(), e);
}

TEST(Rng, DefaultStreamIsPinned) {
    Rng rng(0);
    const std::array<std::uint32_t, 4> expected = {0xcecf5e73, 0x5e40274a, 0x604debce, 0xcb667dd6};
    for (std::uint32_t e : expected) EXPECT_EQ(rng.next_u32(), e);
}

TEST(Rng, UniformIsTheDrawScaledIntoTheUnitInterval) {
    Rng a(42, 54), b(42, 54);
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t raw = a.next_u32();
        const double u = b.uniform();
        EXPECT_EQ(u, raw / 4294967296.0);
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
    }
    Rng c(42, 54);
    EXPECT_DOUBLE_EQ(c.uniform(2.0, 4.0), 2.0 + 2.0 * (0xa15c02b7 / 4294967296.0));
}

TEST(Rng, BoundedDrawsArePinnedAndInRange) {
    Rng rng(42, 54);
    const std::array<std::uint32_t, 8> dice = {3, 3, 2, 1, 1, 4, 5, 3};
    for (std::uint32_t e : dice) EXPECT_EQ(rng.below(6), e);

    Rng r7(7);
    const std::array<std::int32_t, 8> expected = {-3, 3, 1, 1, -2, 3, 1, -2};
    for (std::int32_t e : expected) EXPECT_EQ(r7.range(-3, 3), e);

    // Reversed ends draw from the same range; the full integer range cannot overflow.
    Rng fwd(9), rev(9);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(fwd.range(-5, 10), rev.range(10, -5));
    Rng full(7);
    EXPECT_EQ(full.range(INT32_MIN, INT32_MAX), -367884022);
    EXPECT_EQ(full.range(INT32_MIN, INT32_MAX), -224255216);

    Rng edge(1);
    EXPECT_EQ(edge.below(0), 0u);
    EXPECT_EQ(edge.below(1), 0u);
    EXPECT_EQ(edge.range(4, 4), 4);
}

TEST(Rng, StreamsAndSeedsGiveDifferentSequences) {
    Rng a(1), b(2), c(1, 99);
    const std::uint32_t x = a.next_u32();
    EXPECT_NE(x, b.next_u32());
    EXPECT_NE(x, c.next_u32());
}

}  // namespace
}  // namespace fellnest
