// sin, cos and exp written out in plain double operations, so a seed gives the same voices on
// every machine: the C library picks its code by what the processor offers and may differ in the
// last bit. Compiled without fast-math and without contraction (see CMakeLists.txt).
#pragma once

namespace fellnest::voices::vmath {

inline constexpr double PI = 3.14159265358979323846;
inline constexpr double TWO_PI = 2.0 * PI;

// Good to about 1e-16 for |x| below a million; the recipes' phases stay far below that.
double sin(double x);
double cos(double x);
// 0 below -745, infinity above 709.
double exp(double x);
// 10^(db / 20).
double db_to_gain(double db);

}  // namespace fellnest::voices::vmath
