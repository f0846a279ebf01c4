#include "content/cat/cat_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/cat/cat_rig.h"
#include "content/cat/sdf.h"

namespace fellnest::catgen {

using sdf::ellipsoid;
using sdf::ellipsoid_pitched;
using sdf::round_cone;
using sdf::smax;
using sdf::smin;
using sdf::smoothstep;
using sdf::sphere;

namespace {

glm::vec3 joint(const char* name) { return BONES[std::size_t(bone_index(name))].head; }

glm::vec3 mirror(glm::vec3 p) { return {-p.x, p.y, p.z}; }

// The whisker pads: two balls either side of the middle.
constexpr float PAD_X = 0.0104f;
constexpr float PAD_Y = 0.3015f;
constexpr float PAD_RADIUS = 0.0114f;

// Where the mouth slit runs: its height under the groove between the pads, how much lower it
// dips under each pad, and how far back and out it reaches.
constexpr float MOUTH_Y = 0.2935f;
constexpr float MOUTH_DIP = 0.0030f;
constexpr float MOUTH_BACK_Z = 0.192f;
constexpr float MOUTH_HALF_WIDTH = 0.0165f;

// The toes about each paw's centre (x, z), each toe a ball standing just off the floor; the
// toe beans of the pads lie under them.
constexpr glm::vec2 TOES[4] = {{0.0104f, 0.0086f}, {0.0038f, 0.0134f}, {-0.0038f, 0.0134f}, {-0.0104f, 0.0086f}};
constexpr float TOE_RADIUS = 0.0070f;
constexpr float TOE_HEIGHT = 0.0074f;
// The paw's ball sits this far behind the paw's centre, so the toes stand out in front.
constexpr float PAW_BALL_BACK = 0.0025f;

}  // namespace

glm::vec3 eye_look_direction_left() { return glm::normalize(glm::vec3(0.22f, 0.07f, 1.0f)); }

CatShape::CatShape() {
    // Front legs: the shoulder blade, the upper arm to the elbow under a rounded shoulder, the
    // forearm to the wrist, a short pastern and a round paw.
    Leg front;
    front.top = {0.036f, 0.232f, 0.100f};
    front.upper = joint("upperarm.L");
    front.lower = joint("forearm.L");
    front.low = joint("paw.L");
    front.ankle = {0.045f, 0.016f, 0.118f};
    front.paw_centre = {0.045f, 0.0145f, 0.122f};
    front.r_top = 0.024f;
    front.r_upper = 0.026f;
    front.r_lower = 0.0178f;
    front.r_low = 0.0128f;
    front.r_ankle = 0.0130f;
    front.paw_radii = {0.0176f, 0.0142f, 0.0192f};
    front.muscle = {0.040f, 0.168f, 0.108f};
    front.muscle_radii = {0.026f, 0.050f, 0.032f};
    front.muscle_pitch = -0.2f;
    // Hind legs: the haunch, the thigh to the knee inside a full thigh that the flank's skin
    // joins to the belly, the shin to the hock, the long hock bone to the paw.
    Leg back;
    back.top = {0.034f, 0.222f, -0.165f};
    back.upper = joint("thigh.L");
    back.lower = joint("shin.L");
    back.low = joint("hock.L");
    back.ankle = {0.05f, 0.016f, -0.160f};
    back.paw_centre = {0.05f, 0.0135f, -0.148f};
    back.r_top = 0.034f;
    back.r_upper = 0.034f;
    back.r_lower = 0.0200f;
    back.r_low = 0.0118f;
    back.r_ankle = 0.0118f;
    back.paw_radii = {0.0166f, 0.0132f, 0.0184f};
    back.muscle = {0.040f, 0.160f, -0.148f};
    back.muscle_radii = {0.029f, 0.060f, 0.045f};
    back.muscle_pitch = 0.42f;
    back.calf_top = {0.046f, 0.128f, -0.142f};
    back.calf_bottom = {0.05f, 0.060f, -0.178f};
    back.r_calf_top = 0.024f;
    back.r_calf_bottom = 0.0118f;
    auto mirrored = [](Leg l) {
        for (glm::vec3* p : {&l.top, &l.upper, &l.lower, &l.low, &l.ankle, &l.paw_centre, &l.muscle, &l.calf_top, &l.calf_bottom}) {
            *p = mirror(*p);
        }
        return l;
    };
    _legs = {front, mirrored(front), back, mirrored(back)};

    _tail = {glm::vec3(0.0f, 0.238f, -0.185f), joint("tail_1"), joint("tail_2"), joint("tail_3"),
             joint("tail_4"), joint("tail_5"), glm::vec3(0.0f, 0.207f, -0.492f)};
    _tail_radius = {0.022f, 0.0178f, 0.0162f, 0.0149f, 0.0137f, 0.0125f, 0.0108f};
    _eye_left = joint("eye.L");

    for (std::size_t i = 0; i < _legs.size(); ++i) {
        const Leg& l = _legs[i];
        Bounds& b = _leg_bounds[i];
        b.add(l.top, l.r_top);
        b.add(l.upper, l.r_upper);
        b.add(l.lower, l.r_lower);
        b.add(l.low, l.r_low);
        b.add(l.ankle, l.r_ankle);
        if (l.r_calf_top > 0.0f) {
            b.add(l.calf_top, l.r_calf_top);
            b.add(l.calf_bottom, l.r_calf_bottom);
        }
        b.add(l.muscle, std::max({l.muscle_radii.x, l.muscle_radii.y, l.muscle_radii.z}));
        b.add(l.paw_centre, std::max({l.paw_radii.x, l.paw_radii.y, l.paw_radii.z}) + 0.008f);
    }
    for (std::size_t i = 0; i < _tail.size(); ++i) _tail_bounds.add(_tail[i], _tail_radius[i]);
}

void CatShape::Bounds::add(glm::vec3 c, float r) {
    lo = glm::min(lo, c - r);
    hi = glm::max(hi, c + r);
}

float CatShape::Bounds::distance(glm::vec3 p) const {
    return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec3(0.0f)));
}

// ---- The parts ----------------------------------------------------------------------------

float CatShape::spine_part(glm::vec3 p) const {
    // The torso of a well-fed house cat: a round croup over full haunches, the loin over a soft
    // belly that hangs a little between the hind legs, a barrel of ribs, a deep chest that
    // shows in front of the forelegs, and the withers where the shoulder blades meet.
    float d = ellipsoid(p, {0.0f, 0.215f, -0.152f}, {0.050f, 0.058f, 0.056f});               // croup
    d = smin(d, ellipsoid(p, {0.0f, 0.200f, -0.085f}, {0.053f, 0.077f, 0.080f}), 0.045f);    // loin
    d = smin(d, ellipsoid(p, {0.0f, 0.156f, -0.108f}, {0.046f, 0.038f, 0.055f}), 0.035f);    // belly
    d = smin(d, ellipsoid(p, {0.0f, 0.195f, 0.012f}, {0.067f, 0.084f, 0.086f}), 0.045f);     // ribs
    d = smin(d, ellipsoid(p, {0.0f, 0.176f, 0.078f}, {0.054f, 0.074f, 0.064f}), 0.035f);     // chest
    d = smin(d, ellipsoid(p, {0.0f, 0.234f, 0.084f}, {0.047f, 0.037f, 0.052f}), 0.03f);      // withers
    // A short, thick neck from the withers up into the back of the head, full at the throat.
    d = smin(d, round_cone(p, {0.0f, 0.228f, 0.098f}, {0.0f, 0.292f, 0.148f}, 0.049f, 0.042f), 0.035f);
    d = smin(d, ellipsoid_pitched(p, {0.0f, 0.232f, 0.140f}, {0.040f, 0.050f, 0.036f}, 0.5f), 0.03f);
    // Every part of the head lies in this box; farther out it cannot change the field.
    constexpr glm::vec3 HEAD_LO{-0.062f, 0.262f, 0.108f}, HEAD_HI{0.062f, 0.382f, 0.242f};
    const float head_box = glm::length(glm::max(glm::max(HEAD_LO - p, p - HEAD_HI), glm::vec3(0.0f)));
    return head_box - 0.01f < d + 0.022f ? smin(d, head_part(p), 0.022f) : d;
}

float CatShape::head_part(glm::vec3 p) const {
    // A round skull with a flattish crown between the ears, full cheeks that make the face
    // widest below the eyes, the narrow bridge of the nose between the eyes, a short muzzle of
    // two round whisker pads under a small nose, and a little chin set back beneath them.
    float d = ellipsoid(p, {0.0f, 0.333f, 0.162f}, {0.048f, 0.039f, 0.046f});
    for (float side : {1.0f, -1.0f}) {
        d = smin(d, ellipsoid(p, {0.027f * side, 0.310f, 0.172f}, {0.029f, 0.025f, 0.031f}), 0.02f);
    }
    // The bridge of the nose and the small button of its tip.
    d = smin(d, round_cone(p, {0.0f, 0.338f, 0.196f}, {0.0f, 0.316f, 0.217f}, 0.0095f, 0.0078f), 0.012f);
    d = smin(d, ellipsoid(p, {0.0f, 0.3115f, 0.2212f}, {0.0072f, 0.0056f, 0.0062f}), 0.005f);
    // Two round whisker pads either side of the groove under the nose; the upper lip is their
    // underside, overhanging the lower lip.
    float pads = sphere(p, {PAD_X, PAD_Y, 0.2122f}, PAD_RADIUS);
    pads = smin(pads, sphere(p, {-PAD_X, PAD_Y, 0.2122f}, PAD_RADIUS), 0.0025f);
    d = smin(d, pads, 0.009f);
    // The lower jaw and the chin, set back under the pads.
    d = smin(d, ellipsoid(p, {0.0f, 0.2885f, 0.185f}, {0.0215f, 0.0120f, 0.030f}), 0.012f);
    d = smin(d, ellipsoid(p, {0.0f, 0.2840f, 0.2045f}, {0.0102f, 0.0086f, 0.0108f}), 0.006f);
    return d;
}

float CatShape::leg_part(const Leg& l, glm::vec3 p) const {
    float d = round_cone(p, l.top, l.upper, l.r_top, l.r_upper);
    d = smin(d, ellipsoid_pitched(p, l.muscle, l.muscle_radii, l.muscle_pitch), 0.02f);
    d = smin(d, round_cone(p, l.upper, l.lower, l.r_upper, l.r_lower), 0.012f);
    d = smin(d, round_cone(p, l.lower, l.low, l.r_lower, l.r_low), 0.008f);
    if (l.r_calf_top > 0.0f) d = smin(d, round_cone(p, l.calf_top, l.calf_bottom, l.r_calf_top, l.r_calf_bottom), 0.012f);
    d = smin(d, round_cone(p, l.low, l.ankle, l.r_low, l.r_ankle), 0.006f);
    // A round paw with four toes in an arc over the toe beans.
    float paw = ellipsoid(p, l.paw_centre - glm::vec3(0.0f, 0.0f, PAW_BALL_BACK), l.paw_radii);
    for (const glm::vec2& t : TOES) {
        paw = smin(paw, sphere(p, l.paw_centre + glm::vec3(t.x, TOE_HEIGHT - l.paw_centre.y, t.y), TOE_RADIUS), 0.003f);
    }
    return smin(d, paw, 0.008f);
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

// The eye's opening on the ball, as a signed distance (negative inside) on the plane touching
// the ball's front: an almond of two circles' overlap with its outer corner a little higher,
// carried back to the centre as a cone, so it marks the same part of the ball at every depth.
float CatShape::eye_opening(glm::vec3 q, float side) const {
    glm::vec3 look = eye_look_direction_left();
    look.x *= side;
    const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), look)) * side;  // outwards
    const glm::vec3 up = glm::cross(look, across) * side;
    const float l = std::max(glm::dot(q, look), 1e-5f);
    float s = glm::dot(q, across) / l * EYE_RADIUS;
    float v = glm::dot(q, up) / l * EYE_RADIUS;
    constexpr float TILT = 0.14f;  // outer corner up
    const float c = std::cos(TILT), sn = std::sin(TILT);
    const float s2 = c * s + sn * v;
    v = -sn * s + c * v;
    s = s2;
    // Rounder above than below, as a cat's eye is: the upper lid arches, the lower lid runs
    // flatter into the pointed inner corner.
    const float half_h = v > 0.0f ? EYE_OPEN_UP : EYE_OPEN_DOWN;
    const float r = (EYE_OPEN_HALF_WIDTH * EYE_OPEN_HALF_WIDTH + half_h * half_h) / (2.0f * half_h);
    const float o = r - half_h;
    return v > 0.0f ? std::sqrt(s * s + (v + o) * (v + o)) - r : std::sqrt(s * s + (v - o) * (v - o)) - r;
}

// Around each eye the face closes over the ball a lid's thickness above it, and the opening is
// cut into that cover down to just under the ball's surface, its edge rolled over a millimetre
// or two. So the lids' edges are where the ball comes out of the face, a clean line at any
// mesh size, and an eye flattened shut by its bone's y scale leaves the closed lid (the cover
// inside the opening) with a dark line across.
float CatShape::eye_lids(float face, glm::vec3 p, float side) const {
    const glm::vec3 centre = side > 0.0f ? _eye_left : mirror(_eye_left);
    const glm::vec3 q = p - centre;
    const float r = glm::length(q);
    // Farther out nothing below changes the field's sign.
    if (r > EYE_RADIUS + 0.012f) return face;
    glm::vec3 look = eye_look_direction_left();
    look.x *= side;
    const float facing = glm::dot(q, look) / std::max(r, 1e-6f);
    if (facing < 0.1f) return face;
    constexpr float LID = 0.0010f;    // the lid's thickness over the ball
    constexpr float UNDER = 0.0008f;  // how far the closed lid lies under the ball's surface
    constexpr float EDGE = 0.0012f;   // half the width over which the lid's edge rolls in
    const float cover = std::max(r - (EYE_RADIUS + LID), (0.35f - facing) * 0.05f);
    const float lidded = smin(face, cover, 0.004f);
    // The opening is carved down to a surface that lies just under the ball inside the almond
    // and rises smoothly past the lid outside it, so the lid's edge is a rounded rim, not a
    // wall. The carving reaches no farther out than REACH; outside the opening that surface
    // lies beyond it by more than the blend, so the face there is left exactly as it was.
    constexpr float BLEND = 0.0015f;
    constexpr float REACH = EYE_RADIUS + LID + 0.003f;
    const float open = eye_opening(q, side);
    const float inner = EYE_RADIUS - UNDER + (REACH + BLEND + 0.0002f - EYE_RADIUS + UNDER) * smoothstep(-EDGE, 2.0f * EDGE, open);
    const float cut = std::max(inner - r, r - REACH);
    return smax(lidded, -cut, BLEND);
}

// The slit's outline seen from above: it spans the muzzle and reaches back to the mouth's
// corners.
float CatShape::mouth_outline(glm::vec2 xz) const {
    return sdf::rounded_box_2d(xz, {0.0f, MOUTH_BACK_Z + 0.03f}, {MOUTH_HALF_WIDTH, 0.03f}, 0.007f);
}

float CatShape::mouth_mid_height(glm::vec3 p) const {
    // From the groove under the nose the lip line runs along the underside of each whisker
    // pad, lowest under its middle and rising again towards the corners: the cat's little
    // double arch, not a straight cut or a frown.
    const float ax = std::sqrt(p.x * p.x + 0.0015f * 0.0015f);
    const float u = (ax - PAD_X) / PAD_X;
    return MOUTH_Y - MOUTH_DIP * (1.0f - std::min(u * u, 1.6f));
}

float CatShape::mouth_half_gap(glm::vec3 p) const {
    (void)p;
    return 0.0010f;
}

float CatShape::mouth_slit(glm::vec3 p) const {
    const float slab = std::abs(p.y - mouth_mid_height(p)) - mouth_half_gap(p);
    return std::max(slab, mouth_outline({p.x, p.z}));
}

float CatShape::field(glm::vec3 p) const {
    // A part farther than the blend's width beyond what is there already changes nothing (with
    // room for the blends inside a part, which never reach a centimetre).
    constexpr float ROOM = 0.01f;
    float d = spine_part(p);
    for (std::size_t i = 0; i < _legs.size(); ++i) {
        if (_leg_bounds[i].distance(p) - ROOM < d + 0.02f) d = smin(d, leg_part(_legs[i], p), 0.02f);
    }
    if (_tail_bounds.distance(p) - ROOM < d + 0.016f) d = smin(d, tail_part(p), 0.016f);
    // Only the head has lids and a mouth; skip the work far from it.
    if (p.y > 0.26f && p.z > 0.13f) {
        d = eye_lids(d, p, 1.0f);
        d = eye_lids(d, p, -1.0f);
        d = smax(d, -mouth_slit(p), 0.0028f);
    }
    return d;
}

// ---- Regions -------------------------------------------------------------------------------

float CatShape::nose_region(glm::vec3 p) const {
    // A small leather shield on the front of the nose's button: broad and gently rounded above,
    // its sides running down to a rounded point over the groove between the pads.
    constexpr float ROUND = 0.0014f;
    const float tri = sdf::triangle_2d({p.x, p.y}, {-0.0047f, 0.3146f}, {0.0047f, 0.3146f}, {0.0f, 0.3082f});
    return std::min(ROUND - tri, (p.z - 0.2236f) * 2.0f);
}

float CatShape::pad_region(glm::vec3 p) const {
    // A heel pad and four toe beans under every paw.
    float best = -1.0f;
    for (const Leg& l : _legs) {
        const glm::vec2 c(l.paw_centre.x, l.paw_centre.z);
        const glm::vec2 q(p.x, p.z);
        const glm::vec2 heel = (q - (c + glm::vec2(0.0f, -0.004f))) / glm::vec2(0.0085f, 0.0062f);
        float r = (1.0f - glm::length(heel)) * 0.006f;
        for (const glm::vec2& t : TOES) r = std::max(r, 0.0034f - glm::distance(q, c + t));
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

float CatShape::fur_length(glm::vec3 p) const {
    // Short on the face in front of the ears and on the paws, as on a real cat.
    float f = 1.0f - 0.5f * smoothstep(0.165f, 0.2f, p.z) * smoothstep(0.265f, 0.295f, p.y);
    f -= 0.4f * (1.0f - smoothstep(0.02f, 0.045f, p.y));
    // None inside the eye openings, growing back over a few millimetres from the lids' edges.
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 q = p - (side > 0.0f ? _eye_left : mirror(_eye_left));
        glm::vec3 look = eye_look_direction_left();
        look.x *= side;
        if (glm::length(q) < EYE_RADIUS + 0.008f && glm::dot(q, look) > 0.2f * glm::length(q)) {
            f *= smoothstep(0.0008f, 0.0045f, eye_opening(q, side));
        }
    }
    // None on the nose leather's border and the lips.
    f *= 1.0f - smoothstep(-0.0035f, 0.0f, nose_region(p));
    const float lips = std::max(std::abs(p.y - mouth_mid_height(p)), mouth_outline({p.x, p.z}));
    f *= smoothstep(0.0012f, 0.004f, lips);
    return std::clamp(f, 0.0f, 1.0f);
}

float CatShape::edge_length(glm::vec3 p) const {
    float l = 0.0112f;
    l += (0.0068f - l) * smoothstep(0.16f, 0.11f, p.y);              // legs and belly
    l += (0.0048f - l) * smoothstep(0.04f, 0.02f, p.y);              // paws
    l += (0.0062f - l) * smoothstep(-0.19f, -0.225f, p.z);           // tail
    l += (0.0048f - l) * smoothstep(-0.44f, -0.48f, p.z);            // tail tip
    l += (0.0040f - l) * smoothstep(0.07f, 0.04f, glm::distance(p, glm::vec3(0.0f, 0.315f, 0.180f)));
    l += (0.0028f - l) * smoothstep(0.030f, 0.014f, glm::distance(p, glm::vec3(0.0f, 0.303f, 0.218f)));
    l += (0.0020f - l) * smoothstep(0.012f, 0.008f, glm::distance(p, glm::vec3(0.0f, 0.3115f, 0.226f)));  // nose
    const float eyes = std::min(glm::distance(p, _eye_left), glm::distance(p, mirror(_eye_left)));
    l += (0.0028f - l) * smoothstep(0.022f, 0.014f, eyes);
    // The lids' rims and the lips, where the face's small shapes meet.
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 q = p - (side > 0.0f ? _eye_left : mirror(_eye_left));
        glm::vec3 look = eye_look_direction_left();
        look.x *= side;
        if (glm::length(q) < EYE_RADIUS + 0.008f && glm::dot(q, look) > 0.2f * glm::length(q)) {
            l += (0.0012f - l) * smoothstep(0.0035f, 0.0018f, std::abs(eye_opening(q, side)));
        }
    }
    const float lips = std::max(std::abs(p.y - mouth_mid_height(p)), mouth_outline({p.x, p.z}));
    l += (0.0012f - l) * smoothstep(0.0038f, 0.0022f, lips);
    return l;
}

}  // namespace fellnest::catgen
