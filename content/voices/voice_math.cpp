// Both functions reduce their argument by a multiple of a constant split in two parts (the first
// part short enough that the multiple is exact) and sum a Taylor series on the small rest; the
// series are cut where the next term falls below 1e-17.
#include "content/voices/voice_math.h"

#include <cassert>
#include <cmath>

namespace fellnest::voices::vmath {

namespace {

constexpr double TWO_OVER_PI = 6.36619772367581382433e-01;
constexpr double PIO2_HI = 1.57079632673412561417e+00;  // the first 33 bits of pi/2
constexpr double PIO2_LO = 6.07710050650619224932e-11;  // pi/2 - PIO2_HI

constexpr double LN2_HI = 6.93147180369123816490e-01;  // the first 32 bits of ln 2
constexpr double LN2_LO = 1.90821492927058770002e-10;  // ln 2 - LN2_HI
constexpr double INV_LN2 = 1.44269504088896338700e+00;

// sin on |y| <= pi/4, by Horner's rule in y^2 up to y^17.
double series_sin(double y) {
    const double z = y * y;
    double r = 1.0 / 355687428096000.0;  // 1/17!
    r = -1.0 / 1307674368000.0 + z * r;
    r = 1.0 / 6227020800.0 + z * r;
    r = -1.0 / 39916800.0 + z * r;
    r = 1.0 / 362880.0 + z * r;
    r = -1.0 / 5040.0 + z * r;
    r = 1.0 / 120.0 + z * r;
    r = -1.0 / 6.0 + z * r;
    return y + y * z * r;
}

// cos on |y| <= pi/4, up to y^18.
double series_cos(double y) {
    const double z = y * y;
    double r = -1.0 / 6402373705728000.0;  // -1/18!
    r = 1.0 / 20922789888000.0 + z * r;
    r = -1.0 / 87178291200.0 + z * r;
    r = 1.0 / 479001600.0 + z * r;
    r = -1.0 / 3628800.0 + z * r;
    r = 1.0 / 40320.0 + z * r;
    r = -1.0 / 720.0 + z * r;
    r = 1.0 / 24.0 + z * r;
    r = -0.5 + z * r;
    return 1.0 + z * r;
}

// sin(x + quarter pi/2) for any whole quarter.
double sin_quadrant(double x, long quarter_shift) {
    const double n = std::round(x * TWO_OVER_PI);
    const double y = (x - n * PIO2_HI) - n * PIO2_LO;
    const long q = (static_cast<long>(n) + quarter_shift) & 3;
    switch (q) {
        case 0: return series_sin(y);
        case 1: return series_cos(y);
        case 2: return -series_sin(y);
        default: return -series_cos(y);
    }
}

}  // namespace

double sin(double x) {
    assert(std::abs(x) < 1.0e6);
    return sin_quadrant(x, 0);
}

double cos(double x) {
    assert(std::abs(x) < 1.0e6);
    return sin_quadrant(x, 1);
}

double exp(double x) {
    if (x < -745.0) return 0.0;
    if (x > 709.0) return HUGE_VAL;
    const double k = std::round(x * INV_LN2);
    const double r = (x - k * LN2_HI) - k * LN2_LO;  // |r| <= 0.35
    // 1 + r (1 + r/2 (1 + r/3 (... (1 + r/13)))).
    double p = 1.0;
    for (double d = 13.0; d >= 1.0; d -= 1.0) p = 1.0 + r * p / d;
    return std::ldexp(p, static_cast<int>(k));
}

double db_to_gain(double db) { return exp(db * (2.302585092994045684 / 20.0)); }

}  // namespace fellnest::voices::vmath
