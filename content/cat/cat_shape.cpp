#include "content/cat/cat_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/cat/cat_rig.h"
#include "content/cat/sdf.h"

namespace fellnest::catgen {

using sdf::ellipsoid;
using sdf::round_cone;
using sdf::smax;
using sdf::smin;
using sdf::smoothstep;
using sdf::sphere;

namespace {

glm::vec3 joint(const char* name) { return BONES[std::size_t(bone_index(name))].head; }

glm::vec3 mirror(glm::vec3 p) { return {-p.x, p.y, p.z}; }

// Where the mouth slit runs: its mid height and how far back it reaches.
constexpr float MOUTH_Y = 0.2985f;
constexpr float MOUTH_BACK_Z = 0.193f;
constexpr float MOUTH_HALF_WIDTH = 0.0155f;

}  // namespace

glm::vec3 eye_look_direction_left() { return glm::normalize(glm::vec3(0.21f, 0.04f, 1.0f)); }

CatShape::CatShape() {
    // Front legs: the shoulder blade, the upper arm to the elbow, the forearm to the wrist, a
    // short pastern and a round paw.
    Leg front;
    front.top = {0.036f, 0.232f, 0.100f};
    front.upper = joint("upperarm.L");
    front.lower = joint("forearm.L");
    front.low = joint("paw.L");
    front.ankle = {0.045f, 0.016f, 0.118f};
    front.paw_centre = {0.045f, 0.014f, 0.123f};
    front.r_top = 0.024f;
    front.r_upper = 0.026f;
    front.r_lower = 0.0160f;
    front.r_low = 0.0122f;
    front.r_ankle = 0.0122f;
    front.paw_radii = {0.0175f, 0.014f, 0.022f};
    // Hind legs: the haunch, the thigh to the knee, the shin to the hock, the long hock bone to
    // the paw.
    Leg back;
    back.top = {0.035f, 0.225f, -0.160f};
    back.upper = joint("thigh.L");
    back.lower = joint("shin.L");
    back.low = joint("hock.L");
    back.ankle = {0.05f, 0.016f, -0.160f};
    back.paw_centre = {0.05f, 0.013f, -0.147f};
    back.r_top = 0.036f;
    back.r_upper = 0.036f;
    back.r_lower = 0.0190f;
    back.r_low = 0.0112f;
    back.r_ankle = 0.0112f;
    back.paw_radii = {0.0165f, 0.013f, 0.021f};
    auto mirrored = [](Leg l) {
        for (glm::vec3* p : {&l.top, &l.upper, &l.lower, &l.low, &l.ankle, &l.paw_centre}) *p = mirror(*p);
        return l;
    };
    _legs = {front, mirrored(front), back, mirrored(back)};

    _tail = {glm::vec3(0.0f, 0.238f, -0.185f), joint("tail_1"), joint("tail_2"), joint("tail_3"),
             joint("tail_4"), joint("tail_5"), glm::vec3(0.0f, 0.207f, -0.492f)};
    _tail_radius = {0.019f, 0.0175f, 0.0155f, 0.0136f, 0.0118f, 0.0102f, 0.0080f};
    _eye_left = joint("eye.L");
}

// ---- The parts ----------------------------------------------------------------------------

float CatShape::spine_part(glm::vec3 p) const {
    // Torso: rump, hips, loin, ribs, a deep chest and the withers, melted into one.
    float d = ellipsoid(p, {0.0f, 0.206f, -0.160f}, {0.050f, 0.057f, 0.060f});
    d = smin(d, ellipsoid(p, {0.0f, 0.205f, -0.112f}, {0.056f, 0.066f, 0.070f}), 0.04f);
    d = smin(d, ellipsoid(p, {0.0f, 0.201f, -0.045f}, {0.059f, 0.073f, 0.080f}), 0.04f);
    d = smin(d, ellipsoid(p, {0.0f, 0.195f, 0.030f}, {0.061f, 0.080f, 0.074f}), 0.04f);
    d = smin(d, ellipsoid(p, {0.0f, 0.190f, 0.088f}, {0.054f, 0.069f, 0.055f}), 0.035f);
    d = smin(d, ellipsoid(p, {0.0f, 0.229f, 0.088f}, {0.045f, 0.039f, 0.048f}), 0.03f);
    // A real neck from the withers up into the back of the head.
    d = smin(d, round_cone(p, {0.0f, 0.226f, 0.096f}, {0.0f, 0.292f, 0.150f}, 0.046f, 0.037f), 0.03f);
    return smin(d, head_part(p), 0.02f);
}

float CatShape::head_part(glm::vec3 p) const {
    // A round skull with full cheeks, a short muzzle of two whisker pads under a small nose, and
    // a little chin.
    float d = ellipsoid(p, {0.0f, 0.334f, 0.165f}, {0.045f, 0.040f, 0.044f});
    d = smin(d, ellipsoid(p, {0.025f, 0.309f, 0.184f}, {0.027f, 0.023f, 0.025f}), 0.014f);
    d = smin(d, ellipsoid(p, {-0.025f, 0.309f, 0.184f}, {0.027f, 0.023f, 0.025f}), 0.014f);
    d = smin(d, ellipsoid(p, {0.0f, 0.319f, 0.207f}, {0.011f, 0.010f, 0.017f}), 0.012f);
    float pads = sphere(p, {0.0094f, 0.3035f, 0.2130f}, 0.0122f);
    pads = smin(pads, sphere(p, {-0.0094f, 0.3035f, 0.2130f}, 0.0122f), 0.004f);
    d = smin(d, pads, 0.010f);
    d = smin(d, ellipsoid(p, {0.0f, 0.3105f, 0.2262f}, {0.0068f, 0.0052f, 0.005f}), 0.005f);
    d = smin(d, ellipsoid(p, {0.0f, 0.291f, 0.186f}, {0.0225f, 0.0125f, 0.030f}), 0.012f);
    d = smin(d, ellipsoid(p, {0.0f, 0.288f, 0.2085f}, {0.0098f, 0.008f, 0.013f}), 0.006f);
    return d;
}

float CatShape::leg_part(const Leg& l, glm::vec3 p) const {
    float d = round_cone(p, l.top, l.upper, l.r_top, l.r_upper);
    d = smin(d, round_cone(p, l.upper, l.lower, l.r_upper, l.r_lower), 0.01f);
    d = smin(d, round_cone(p, l.lower, l.low, l.r_lower, l.r_low), 0.008f);
    d = smin(d, round_cone(p, l.low, l.ankle, l.r_low, l.r_ankle), 0.006f);
    return smin(d, ellipsoid(p, l.paw_centre, l.paw_radii), 0.008f);
}

float CatShape::tail_part(glm::vec3 p) const {
    float d = round_cone(p, _tail[0], _tail[1], _tail_radius[0], _tail_radius[1]);
    for (std::size_t i = 1; i + 1 < _tail.size(); ++i) {
        // A plain union: the cones share their end spheres, and blending would ring the tail.
        d = std::min(d, round_cone(p, _tail[i], _tail[i + 1], _tail_radius[i], _tail_radius[i + 1]));
    }
    return d;
}

std::array<float, CHAIN_COUNT> CatShape::chain_fields(glm::vec3 p) const {
    return {spine_part(p), leg_part(_legs[0], p), leg_part(_legs[1], p), leg_part(_legs[2], p),
            leg_part(_legs[3], p), tail_part(p)};
}

// ---- Eyes and mouth -------------------------------------------------------------------------

// A shallow almond-shaped dent over the eyeball: inside the almond the face lies just under the
// eyeball's surface, so an open eye shows in full and an eye flattened shut (the eye bone's y
// scale) leaves a lid-coloured almond with a dark line across. The almond is two circles'
// overlap (pointed corners), tilted so the outer corner sits a little higher.
float CatShape::eye_socket(glm::vec3 p, float side) const {
    const glm::vec3 centre = side > 0.0f ? _eye_left : mirror(_eye_left);
    glm::vec3 look = eye_look_direction_left();
    look.x *= side;
    const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), look)) * side;  // outwards
    const glm::vec3 up = glm::cross(look, across) * side;
    const glm::vec3 q = p - centre;
    const float l = glm::dot(q, look);
    if (l <= 0.0005f) return 1.0f;
    // The almond is drawn on the plane touching the eyeball's front and carried back to the
    // centre as a cone, so the cut never reaches round behind the ball.
    float s = glm::dot(q, across) / l * EYE_RADIUS;
    float v = glm::dot(q, up) / l * EYE_RADIUS;
    constexpr float TILT = 0.12f;  // outer corner up
    const float c = std::cos(TILT), sn = std::sin(TILT);
    const float s2 = c * s + sn * v;
    const float v2 = -sn * s + c * v;
    s = s2;
    v = v2;
    constexpr float HALF_W = 0.0128f;
    constexpr float HALF_H = 0.0090f;
    constexpr float R = (HALF_W * HALF_W + HALF_H * HALF_H) / (2.0f * HALF_H);
    constexpr float O = R - HALF_H;
    // The tangent plane stretches distances; bring the lens back to about a distance.
    const float lens = std::max(std::sqrt(s * s + (v + O) * (v + O)) - R, std::sqrt(s * s + (v - O) * (v - O)) - R) * (l / EYE_RADIUS);
    const float r = glm::length(q);
    // Only the shell just over the ball: the lids' thickness, no deeper into the face.
    return std::max({lens, (EYE_RADIUS - 0.0012f) - r, r - (EYE_RADIUS + 0.0035f)});
}

// The slit's outline seen from above: it spans the muzzle and reaches back to the mouth's
// corners.
float CatShape::mouth_outline(glm::vec2 xz) const {
    return sdf::rounded_box_2d(xz, {0.0f, MOUTH_BACK_Z + 0.03f}, {MOUTH_HALF_WIDTH, 0.03f}, 0.007f);
}

float CatShape::mouth_mid_height(glm::vec3 p) const {
    // From under the nose the lip line runs down under each whisker pad and levels out at the
    // corners: the cat's mouth, not a straight cut.
    const float ax = std::sqrt(p.x * p.x + 0.002f * 0.002f);
    return MOUTH_Y - 0.55f * ax + 12.0f * ax * ax;
}

float CatShape::mouth_half_gap(glm::vec3 p) const {
    (void)p;
    return 0.0011f;
}

float CatShape::mouth_slit(glm::vec3 p) const {
    const float slab = std::abs(p.y - mouth_mid_height(p)) - mouth_half_gap(p);
    return std::max(slab, mouth_outline({p.x, p.z}));
}

float CatShape::field(glm::vec3 p) const {
    float d = spine_part(p);
    for (const Leg& l : _legs) d = smin(d, leg_part(l, p), 0.02f);
    d = smin(d, tail_part(p), 0.016f);
    // Only the head has sockets and a mouth; skip the work far from it.
    if (p.y > 0.26f && p.z > 0.13f) {
        d = smax(d, -eye_socket(p, 1.0f), 0.003f);
        d = smax(d, -eye_socket(p, -1.0f), 0.003f);
        d = smax(d, -mouth_slit(p), 0.0008f);
    }
    return d;
}

// ---- Regions -------------------------------------------------------------------------------

float CatShape::nose_region(glm::vec3 p) const {
    // An inverted triangle of leather on the nose's tip.
    constexpr float TOP = 0.3160f;
    constexpr float APEX = 0.3050f;
    constexpr float HALF_TOP = 0.0066f;
    const float slope = (TOP - APEX) / HALF_TOP;
    const float sides = (p.y - APEX - slope * std::abs(p.x)) / std::sqrt(1.0f + slope * slope);
    return std::min({TOP - p.y, sides, p.z - 0.2225f});
}

float CatShape::pad_region(glm::vec3 p) const {
    // A heel pad and four toe beans under every paw.
    float best = -1.0f;
    for (const Leg& l : _legs) {
        const glm::vec2 c(l.paw_centre.x, l.paw_centre.z);
        const glm::vec2 q(p.x, p.z);
        const glm::vec2 heel = (q - (c + glm::vec2(0.0f, -0.004f))) / glm::vec2(0.0085f, 0.0062f);
        float r = (1.0f - glm::length(heel)) * 0.006f;
        const glm::vec2 toes[4] = {{0.0098f, 0.0078f}, {0.0036f, 0.0124f}, {-0.0036f, 0.0124f}, {-0.0098f, 0.0078f}};
        for (const glm::vec2& t : toes) r = std::max(r, 0.0034f - glm::distance(q, c + t));
        best = std::max(best, r);
    }
    return std::min(best, 0.006f - p.y);
}

float CatShape::mouth_region(glm::vec3 p) const {
    // Inside the slit: deeper than the lips' surface and between its walls.
    const float depth = -head_part(p) - 0.0025f;
    const float between = mouth_half_gap(p) + 0.0007f - std::abs(p.y - mouth_mid_height(p));
    return std::min({depth, between, 0.001f - mouth_outline({p.x, p.z})});
}

float CatShape::jaw_share(glm::vec3 p) const {
    // Sharp at the slit, so the lips part cleanly; soft behind it, where the skin stretches.
    const float outline = mouth_outline({p.x, p.z});
    const float width = 0.0012f + 0.006f * smoothstep(-0.002f, 0.012f, outline);
    const float mid = mouth_mid_height(p);
    const float below = 1.0f - smoothstep(mid - width, mid + width, p.y);
    const float ahead = smoothstep(0.162f, 0.186f, p.z);
    const float above_throat = smoothstep(0.258f, 0.274f, p.y);
    const float inside = 1.0f - smoothstep(0.022f, 0.034f, std::abs(p.x));
    return below * ahead * above_throat * inside;
}

float CatShape::edge_length(glm::vec3 p) const {
    float l = 0.0112f;
    l += (0.0068f - l) * smoothstep(0.16f, 0.11f, p.y);              // legs and belly
    l += (0.0048f - l) * smoothstep(0.04f, 0.02f, p.y);              // paws
    l += (0.0062f - l) * smoothstep(-0.19f, -0.225f, p.z);           // tail
    l += (0.0048f - l) * smoothstep(-0.44f, -0.48f, p.z);            // tail tip
    l += (0.0040f - l) * smoothstep(0.07f, 0.04f, glm::distance(p, glm::vec3(0.0f, 0.315f, 0.180f)));
    l += (0.0028f - l) * smoothstep(0.030f, 0.014f, glm::distance(p, glm::vec3(0.0f, 0.303f, 0.218f)));
    const float eyes = std::min(glm::distance(p, _eye_left), glm::distance(p, mirror(_eye_left)));
    l += (0.0028f - l) * smoothstep(0.022f, 0.014f, eyes);
    return l;
}

}  // namespace fellnest::catgen
