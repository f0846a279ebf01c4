// Small numeric helpers the cat's animation shares: the smooth step it eases poses with, easing
// towards a target, the envelope of an idle action, rounding, and the shift that keeps a pivot in
// place while the body pitches about it.
//
// These are our own rather than GLM's or GLSL's on purpose. GLSL leaves smoothstep undefined
// when its first edge is not below the second, and poses use falling steps such as
// smoothstep(1.0, 0.85, t); GLSL's round may go either way at a half. Here both follow the
// plain formulas, the same on every compiler and driver.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

namespace fellnest::catmath {

inline constexpr float PI = 3.14159265358979323846f;

// The cubic Hermite step t^2 (3 - 2t), t = clamp((x - a) / (b - a), 0, 1). With a > b it falls
// from 1 (at x <= b) to 0 (at x >= a). With a == b it is a hard step: 0 below the edge, 1 from it.
inline float smoothstep(float a, float b, float x) {
    if (a == b) return x < a ? 0.0f : 1.0f;
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Halves go away from zero: 0.5 -> 1, -2.5 -> -3.
inline float round_half_away(float x) { return x < 0.0f ? -std::floor(-x + 0.5f) : std::floor(x + 0.5f); }

// The share of the remaining way eased in one step of `delta` seconds at `rate` per second.
inline float ease_factor(float delta, float rate) { return std::clamp(delta * rate, 0.0f, 1.0f); }

// current + (target - current) x factor.
template <class T>
inline T ease(const T& current, const T& target, float factor) {
    return current + (target - current) * factor;
}

// An idle action's envelope at progress p (0..1): rises from 0 to 1 in the middle and back.
inline float envelope(float p) { return std::sin(PI * p); }

// The (y, z) shift that keeps the pivot (py, pz) of the rig in place while the body pitches by
// `pitch` about the rig's x axis.
inline glm::vec2 pivot_shift(float pitch, float py, float pz) {
    const float c = std::cos(pitch);
    const float s = std::sin(pitch);
    return {py - (py * c - pz * s), pz - (py * s + pz * c)};
}

}  // namespace fellnest::catmath
