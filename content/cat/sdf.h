// Signed distance pieces for the cat's implicit body (negative inside). The ellipsoid is the
// usual close bound rather than the exact distance; that is all meshing and blending need.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace fellnest::catgen::sdf {

inline float sphere(glm::vec3 p, glm::vec3 c, float r) { return glm::length(p - c) - r; }

inline float ellipsoid(glm::vec3 p, glm::vec3 c, glm::vec3 r) {
    const glm::vec3 q = p - c;
    const float k0 = glm::length(q / r);
    const float k1 = glm::length(q / (r * r));
    if (k1 < 1e-9f) return -std::min({r.x, r.y, r.z});
    return k0 * (k0 - 1.0f) / k1;
}

// An ellipsoid turned about the x axis by `pitch` radians, its +z end lifted towards +y.
inline float ellipsoid_pitched(glm::vec3 p, glm::vec3 c, glm::vec3 r, float pitch) {
    const glm::vec3 q = p - c;
    const float cs = std::cos(pitch), sn = std::sin(pitch);
    return ellipsoid(glm::vec3(q.x, cs * q.y - sn * q.z, sn * q.y + cs * q.z), glm::vec3(0.0f), r);
}

// A capsule whose radius runs from ra at a to rb at b, with round ends.
inline float round_cone(glm::vec3 p, glm::vec3 a, glm::vec3 b, float ra, float rb) {
    const glm::vec3 ba = b - a;
    const float l2 = glm::dot(ba, ba);
    const float rr = ra - rb;
    const float a2 = l2 - rr * rr;
    const float il2 = 1.0f / l2;
    const glm::vec3 pa = p - a;
    const float y = glm::dot(pa, ba);
    const float z = y - l2;
    const glm::vec3 xv = pa * l2 - ba * y;
    const float x2 = glm::dot(xv, xv);
    const float y2 = y * y * l2;
    const float z2 = z * z * l2;
    auto sign = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    const float k = sign(rr) * rr * rr * x2;
    if (sign(z) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb;
    if (sign(y) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra;
    return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
}

// Smooth union: the two shapes melt into each other over about k.
inline float smin(float a, float b, float k) {
    const float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}
// Smooth intersection; smooth subtraction of b from a is smax(a, -b, k).
inline float smax(float a, float b, float k) { return -smin(-a, -b, k); }

inline float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A 2D rounded box centred at c with half sizes h and corner radius r.
inline float rounded_box_2d(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
    const glm::vec2 q = glm::abs(p - c) - h + r;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A 2D triangle (either winding), the exact distance.
inline float triangle_2d(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
    const glm::vec2 e[3] = {b - a, c - b, a - c};
    const glm::vec2 v[3] = {p - a, p - b, p - c};
    const float orient = cross(b - a, c - a);
    float d2 = INFINITY;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 q = v[i] - e[i] * std::clamp(glm::dot(v[i], e[i]) / glm::dot(e[i], e[i]), 0.0f, 1.0f);
        d2 = std::min(d2, glm::dot(q, q));
        if (cross(e[i], v[i]) * orient < 0.0f) inside = false;
    }
    return inside ? -std::sqrt(d2) : std::sqrt(d2);
}

}  // namespace fellnest::catgen::sdf
