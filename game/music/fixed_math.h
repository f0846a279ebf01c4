// sin, cos, exp, log and pow with algorithms of our own (the classic fdlibm ones), so a seed
// gives the same sounds on every machine. The C library chooses its code at run time by what
// the processor offers (glibc has separate FMA builds of sin and exp), and its results may differ
// in the last bit from one machine to the next; ours are the same operations everywhere, as
// long as this library is compiled without fast-math and without contraction.
//
// Accurate to a unit or two in the last place; sin and cos are off by at most about 1e-16 for
// |x| below 2^20 x pi/2 (about 1.6 million), far past any phase the recipes reach, and fall
// back to the C library beyond.
#pragma once

namespace fellnest::fmath {

double sin(double x);
double cos(double x);
// 0 below -745.13, infinity above 709.78.
double exp(double x);
// The natural logarithm of x > 0.
double log(double x);
// x^y for x > 0 as exp(y log x): its error grows with |y log x|, which the recipes keep small.
// 0^y is 0 for y > 0 and 1 for y = 0.
double pow(double x, double y);

}  // namespace fellnest::fmath
