// The heart that rises from a happy cat: a small white picture with soft edges, tinted pink where
// it is shown, so one picture serves every cat.
#pragma once

#include <cstdint>
#include <vector>

namespace fellnest::pictures {

inline constexpr int HEART_SIZE = 64;  // pixels on a side

// HEART_SIZE x HEART_SIZE pixels, 8-bit RGBA, top row first: white, its opacity the heart
// curve (x^2 + y^2 - 1)^3 - x^2 y^3 = 0 over a box 2.6 units wide, lifted 0.2 so the lobes and
// the tip both fit, with an edge about a pixel soft.
std::vector<std::uint8_t> heart_rgba();

// The opacity (0..1) of the pixel in column px, row py.
float heart_opacity(int px, int py);

}  // namespace fellnest::pictures
