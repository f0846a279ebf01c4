// Written out with plain double operations: sin and cos reduced by pi/2 in two parts and
// fdlibm's minimax polynomials on the reduced range (Sun Microsystems, freely distributable);
// exp through a table of 2^(j/32) and a short series; log by fdlibm's series in s = f / (2 + f).
#include "game/music/fixed_math.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fellnest::fmath {

namespace {

// Reduction of |x| < 2^20 pi/2: x = n pi/2 + y, |y| <= pi/4. pi/2 is split into its first 33
// bits, so that n times it is exact, and the rest; that leaves y good to about 1e-16 absolute,
// all a sound needs (fdlibm goes on where x lies very near a multiple of pi/2, for the last
// bits of tiny results).
constexpr double INV_PIO2 = 6.36619772367581382433e-01;
constexpr double PIO2_1 = 1.57079632673412561417e+00;   // the first 33 bits of pi/2
constexpr double PIO2_1T = 6.07710050650619224932e-11;  // pi/2 - PIO2_1
constexpr double REDUCE_LIMIT = 0x1p20 * PIO2_1;        // n stays below 2^20

// sin on |x| <= pi/4.
double kernel_sin(double x) {
    constexpr double S1 = -1.66666666666666324348e-01;
    constexpr double S2 = 8.33333333332248946124e-03;
    constexpr double S3 = -1.98412698298579493134e-04;
    constexpr double S4 = 2.75573137070700676789e-06;
    constexpr double S5 = -2.50507602534068634195e-08;
    constexpr double S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x + v * (S1 + z * r);
}

// cos on |x| <= pi/4.
double kernel_cos(double x) {
    constexpr double C1 = 4.16666666666666019037e-02;
    constexpr double C2 = -1.38888888888741095749e-03;
    constexpr double C3 = 2.48015872894767294178e-05;
    constexpr double C4 = -2.75573143513906633035e-07;
    constexpr double C5 = 2.08757232129817482790e-09;
    constexpr double C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double w = z * z;
    const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    const double hz = 0.5 * z;
    const double one_minus = 1.0 - hz;
    // 1 - z/2 in two parts, so the rounding of the leading term is not lost.
    return one_minus + (((1.0 - one_minus) - hz) + z * r);
}

// sin(y + n pi/2) for the reduced y of quadrant n (any whole n, negative too).
double in_quadrant(int n, double y) {
    const double v = (n & 1) ? kernel_cos(y) : kernel_sin(y);
    return (n & 2) ? -v : v;
}

// Rounds x (|x| < 2^31) to the nearest whole number, halves to even, as a double and as an int:
// adding 1.5 x 2^52 leaves no bits below the units, and those units sit in the low bits.
struct Rounded {
    double value;
    int whole;
};

Rounded round_near(double x) {
    constexpr double SHIFTER = 0x1.8p52;
    const double shifted = x + SHIFTER;
    std::uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof(bits));
    return {shifted - SHIFTER, static_cast<int>(static_cast<std::uint32_t>(bits))};
}

// 2^(j/32), correctly rounded.
constexpr double TWO_TO_J_32[32] = {
    0x1.0000000000000p+0, 0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0,
    0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0, 0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0,
    0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
    0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0, 0x1.6247eb03a5585p+0,
    0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0, 0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0,
    0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f090p+0, 0x1.a5503b23e255dp+0,
    0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0,
    0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0, 0x1.ea4afa2a490dap+0, 0x1.f50765b6e4540p+0,
};

// 2^k for -1022 <= k <= 1023.
double two_to(int k) {
    const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
    double d;
    std::memcpy(&d, &bits, sizeof(d));
    return d;
}

}  // namespace

double sin(double x) {
    if (!(std::fabs(x) < REDUCE_LIMIT)) return std::sin(x);  // also NaN and infinities
    const Rounded n = round_near(x * INV_PIO2);
    return in_quadrant(n.whole, (x - n.value * PIO2_1) - n.value * PIO2_1T);
}

double cos(double x) {
    if (!(std::fabs(x) < REDUCE_LIMIT)) return std::cos(x);
    const Rounded n = round_near(x * INV_PIO2);
    // cos x = sin(x + pi/2): one quadrant on.
    return in_quadrant(n.whole + 1, (x - n.value * PIO2_1) - n.value * PIO2_1T);
}

double exp(double x) {
    // x = (32 m + j) ln2 / 32 + r with |r| <= ln2 / 64, so exp x = 2^m 2^(j/32) e^r: a table
    // entry and a short polynomial, no division.
    constexpr double N_OVER_LN2 = 0x1.71547652b82fep+5;  // 32 / ln2
    constexpr double LN2_N_HI = 6.93147180369123816490e-01 / 32.0;  // trailing zeros: k times it is exact
    constexpr double LN2_N_LO = 1.90821492927058770002e-10 / 32.0;
    if (std::isnan(x)) return x;
    if (x > 7.09782712893383973096e+02) return HUGE_VAL;
    if (x < -7.45133219101941108420e+02) return 0.0;
    const Rounded rk = round_near(x * N_OVER_LN2);
    const int k = rk.whole;
    const double r = (x - rk.value * LN2_N_HI) - rk.value * LN2_N_LO;
    // e^r - 1 by its Taylor series to r^6 / 6!: the next term is below 4e-18.
    const double p =
        r + r * r * (1.0 / 2 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720)))));
    const double t = TWO_TO_J_32[k & 31];
    const double y = t + t * p;
    const int m = (k - (k & 31)) / 32;  // floor(k / 32), exact
    // Times 2^m, built from its bits: exact, and cheaper than a call to ldexp.
    if (m < -1021) return y * two_to(m + 1000) * 0x1p-1000;  // the result is subnormal
    if (m > 1023) return y * 2.0 * two_to(m - 1);
    return y * two_to(m);
}

double log(double x) {
    constexpr double LN2_HI = 6.93147180369123816490e-01;
    constexpr double LN2_LO = 1.90821492927058770002e-10;
    constexpr double LG1 = 6.666666666666735130e-01;
    constexpr double LG2 = 3.999999999940941908e-01;
    constexpr double LG3 = 2.857142874366239149e-01;
    constexpr double LG4 = 2.222219843214978396e-01;
    constexpr double LG5 = 1.818357216161805012e-01;
    constexpr double LG6 = 1.531383769920937332e-01;
    constexpr double LG7 = 1.479819860511658591e-01;
    assert(x > 0.0);
    if (!(x > 0.0)) return x == 0.0 ? -HUGE_VAL : std::nan("");
    if (std::isinf(x)) return x;
    // x = 2^e m with m in [sqrt(1/2), sqrt(2)); frexp is exact.
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double w = z * z;
    const double t1 = w * (LG2 + w * (LG4 + w * LG6));
    const double t2 = z * (LG1 + w * (LG3 + w * (LG5 + w * LG7)));
    const double rr = t2 + t1;
    const double hfsq = 0.5 * f * f;
    const double de = e;
    return de * LN2_HI - ((hfsq - (s * (hfsq + rr) + de * LN2_LO)) - f);
}

double pow(double x, double y) {
    assert(x >= 0.0);
    if (y == 0.0) return 1.0;
    if (x == 0.0) return y > 0.0 ? 0.0 : HUGE_VAL;
    if (x == 1.0) return 1.0;
    return exp(y * log(x));
}

}  // namespace fellnest::fmath
