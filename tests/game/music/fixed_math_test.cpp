#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/rng.h"
#include "game/music/fixed_math.h"

namespace fellnest {
namespace {

// How many representable doubles lie between a and b.
std::uint64_t ulps_apart(double a, double b) {
    if (a == b) return 0;
    std::uint64_t n = 0;
    for (double x = std::min(a, b); x < std::max(a, b) && n < 1000; x = std::nextafter(x, HUGE_VAL)) ++n;
    return n;
}

struct Range {
    const char* what;
    double lo, hi;
};

// The ranges the recipes use: phases of long notes, envelopes, decays, pitches.
TEST(FixedMath, SinAndCosAgreeWithTheCLibrary) {
    const Range ranges[] = {{"quarter turn", -0.8, 0.8}, {"a few turns", -20.0, 20.0},
                            {"tone phases", 0.0, 3000.0}, {"long partials", 1e5, 2.2e5}};
    Rng rng(1);
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.what);
        for (int k = 0; k < 20000; ++k) {
            const double x = rng.uniform(r.lo, r.hi);
            // Absolute error: near a zero of sin the last bits of a tiny result do not matter.
            EXPECT_NEAR(fmath::sin(x), std::sin(x), 2e-16) << x;
            EXPECT_NEAR(fmath::cos(x), std::cos(x), 2e-16) << x;
        }
    }
    EXPECT_EQ(fmath::sin(0.0), 0.0);
    EXPECT_EQ(fmath::cos(0.0), 1.0);
    EXPECT_NEAR(fmath::sin(std::numbers::pi / 2), 1.0, 1e-16);
    EXPECT_NEAR(fmath::cos(std::numbers::pi), -1.0, 1e-16);
}

TEST(FixedMath, ExpLogAndPowAgreeWithTheCLibrary) {
    Rng rng(2);
    for (int k = 0; k < 20000; ++k) {
        // Decays and envelopes, then the whole range of normal results.
        const double x = k % 2 ? rng.uniform(-50.0, 5.0) : rng.uniform(-708.0, 709.0);
        EXPECT_LE(ulps_apart(fmath::exp(x), std::exp(x)), 2u) << x;
        const double y = rng.uniform(1e-3, 1e4);
        EXPECT_LE(ulps_apart(fmath::log(y), std::log(y)), 2u) << y;
        const double base = rng.uniform(0.01, 8.0), power = rng.uniform(-2.0, 2.0);
        EXPECT_LE(ulps_apart(fmath::pow(base, power), std::pow(base, power)), 8u) << base << "^" << power;
    }
    EXPECT_EQ(fmath::exp(0.0), 1.0);
    EXPECT_EQ(fmath::exp(-800.0), 0.0);
    EXPECT_TRUE(std::isinf(fmath::exp(710.0)));
    EXPECT_GT(fmath::exp(-740.0), 0.0);  // subnormal, not flushed
    EXPECT_EQ(fmath::log(1.0), 0.0);
    EXPECT_EQ(fmath::pow(0.0, 1.5), 0.0);
    EXPECT_EQ(fmath::pow(3.0, 0.0), 1.0);
}

}  // namespace
}  // namespace fellnest
