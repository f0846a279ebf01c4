#include "content/hand/hand_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "content/cat/iso_mesh.h"
#include "content/cat/sdf.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_instance.h"

namespace fellnest::handgen {

namespace {

using catgen::Field;
using catgen::TriMesh;
namespace sdf = catgen::sdf;

// ---- Looks --------------------------------------------------------------------------------------
// Vertex colours, sRGB. A warm, light skin; the palm side paler, knuckles and finger pads a
// little rosier, nails pink with a pale free edge, so the hand reads as skin and not as a glove
// even when it is half transparent.
constexpr glm::vec3 SKIN{0.93f, 0.71f, 0.57f};
constexpr glm::vec3 PALM_SIDE{0.96f, 0.78f, 0.66f};
constexpr glm::vec3 ROSY{0.93f, 0.63f, 0.54f};
constexpr glm::vec3 NAIL{0.97f, 0.80f, 0.76f};
constexpr glm::vec3 NAIL_EDGE{0.99f, 0.93f, 0.88f};
constexpr float SKIN_ROUGHNESS = 0.55f;
constexpr float SKIN_RIM = 0.25f;
constexpr float SKIN_RIM_TINT = 0.6f;

// ---- Meshing ------------------------------------------------------------------------------------
constexpr float CELL = 0.0011f;          // surface nets grid, metres
constexpr float PALM_EDGE = 0.0034f;     // wanted edge lengths after the remesh
constexpr float FADED_EDGE = 0.0055f;    // where the wrist is nearly invisible
constexpr float FINGER_EDGE = 0.0026f;
constexpr float TIP_EDGE = 0.0021f;
constexpr int REMESH_ROUNDS = 4;

// The shapes below are drawn at an adult's size; the model is that made a little larger and so
// plumper, which reads better as a hand from a room's camera than true size does.
constexpr float STYLE_SCALE = 1.25f;

// The wrist is opaque up to here (z) and fades to nothing further back.
constexpr float WRIST_FADE_START = 0.062f;
constexpr float WRIST_FADE_END = 0.105f;

float smoothstep(float e0, float e1, float x) { return sdf::smoothstep(e0, e1, x); }

glm::vec3 mix3(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float rounded_box(glm::vec3 p, glm::vec3 c, glm::vec3 half, float r) {
    const glm::vec3 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, glm::vec3(0.0f))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) - r;
}

// An ellipsoid turned about y by `yaw` (its -z end towards -x for a positive yaw).
float ellipsoid_yawed(glm::vec3 p, glm::vec3 c, glm::vec3 r, float yaw) {
    const glm::vec3 q = p - c;
    const float cs = std::cos(yaw), sn = std::sin(yaw);
    return sdf::ellipsoid(glm::vec3(cs * q.x - sn * q.z, q.y, sn * q.x + cs * q.z), glm::vec3(0.0f), r);
}

// A part's triangles with smooth normals from the field and a colour per vertex.
using Paint = std::function<glm::vec4(const glm::vec3& p, const glm::vec3& n)>;

// `field`, `sizing` and `paint` are drawn at true size; the mesh comes out STYLE_SCALE larger.
Geometry mesh_field(const Field& design, const catgen::Sizing& design_sizing, glm::vec3 lo, glm::vec3 hi,
                    const Paint& paint) {
    const Field field = [&design](glm::vec3 p) { return design(p / STYLE_SCALE) * STYLE_SCALE; };
    const catgen::Sizing sizing = [&design_sizing](glm::vec3 p) { return design_sizing(p / STYLE_SCALE); };
    TriMesh tri = catgen::surface_nets(field, lo * STYLE_SCALE, hi * STYLE_SCALE, CELL);
    catgen::remesh(tri, field, sizing, REMESH_ROUNDS);
    Geometry g;
    g.positions = tri.positions;
    g.normals.reserve(tri.positions.size());
    g.colors.reserve(tri.positions.size());
    for (const glm::vec3& p : tri.positions) {
        const glm::vec3 n = catgen::field_normal(field, p);
        g.normals.push_back(n);
        g.colors.push_back(paint(p / STYLE_SCALE, n));
    }
    g.indices.reserve(tri.triangles.size() * 3);
    for (const auto& t : tri.triangles) g.indices.insert(g.indices.end(), t.begin(), t.end());
    return g;
}

// ---- The fingers ----------------------------------------------------------------------------------

struct Segment {
    float length;
    float r_base;  // the rounded base, centred on the joint
    float r_end;
    float bend;    // rest bend at this segment's joint, radians (negative: towards the palm)
};

struct FingerDef {
    std::string_view name;
    glm::vec3 knuckle;    // the first joint, in hand space
    glm::vec3 pointing;   // where the finger points at rest
    glm::vec3 curl;       // the side it bends towards
    int segments;
    std::array<Segment, 3> segs;
};

// Left to right over the back of a right hand: thumb, index, middle, ring, little. Every
// segment's base is as thick as the end of the one before (a hair thinner), so a bent joint
// turns inside its neighbour's round end and never opens.
const std::array<FingerDef, 5> FINGERS = {{
    {"Finger0Thumb", {-0.047f, 0.0095f, -0.006f}, {-0.55f, -0.22f, -0.80f}, {0.62f, -0.72f, 0.0f}, 2,
     {{{0.030f, 0.0114f, 0.0107f, 0.0f}, {0.027f, 0.0106f, 0.0092f, -0.14f}, {}}}},
    {"Finger1Index", {-0.0275f, 0.013f, -0.047f}, {-0.11f, -0.05f, -1.0f}, {0.0f, -1.0f, 0.0f}, 3,
     {{{0.040f, 0.0099f, 0.0092f, 0.0f}, {0.0245f, 0.0091f, 0.0086f, -0.12f}, {0.0195f, 0.0085f, 0.0077f, -0.08f}}}},
    {"Finger2Middle", {-0.008f, 0.0135f, -0.051f}, {-0.025f, -0.05f, -1.0f}, {0.0f, -1.0f, 0.0f}, 3,
     {{{0.044f, 0.0103f, 0.0096f, 0.0f}, {0.027f, 0.0095f, 0.0090f, -0.12f}, {0.021f, 0.0089f, 0.0080f, -0.08f}}}},
    {"Finger3Ring", {0.0115f, 0.013f, -0.049f}, {0.075f, -0.055f, -1.0f}, {0.0f, -1.0f, 0.0f}, 3,
     {{{0.041f, 0.0097f, 0.0090f, 0.0f}, {0.0255f, 0.0089f, 0.0084f, -0.12f}, {0.020f, 0.0083f, 0.0075f, -0.08f}}}},
    {"Finger4Little", {0.0295f, 0.012f, -0.0425f}, {0.19f, -0.065f, -1.0f}, {0.0f, -1.0f, 0.0f}, 3,
     {{{0.031f, 0.0087f, 0.0081f, 0.0f}, {0.019f, 0.0080f, 0.0075f, -0.13f}, {0.0175f, 0.0074f, 0.0067f, -0.09f}}}},
}};
// Fingers are a little wider than they are deep.
constexpr float FINGER_FLAT = 0.9f;

// One segment along -z from its joint at the origin, with a soft pad on the palm side and, on
// the last one, a fingertip pad.
float segment_field(glm::vec3 p, const Segment& s, bool tip) {
    const glm::vec3 q(p.x, p.y / FINGER_FLAT, p.z);
    float d = sdf::round_cone(q, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -s.length), s.r_base, s.r_end) * FINGER_FLAT;
    const float r_mid = 0.5f * (s.r_base + s.r_end);
    const float pad = sdf::ellipsoid(p, {0.0f, -0.3f * r_mid, -0.55f * s.length},
                                     {0.84f * r_mid, 0.64f * r_mid, 0.40f * s.length});
    d = sdf::smin(d, pad, 0.35f * r_mid);
    if (tip) {
        const float tip_pad = sdf::ellipsoid(p, {0.0f, -0.22f * s.r_end, -s.length + 0.25f * s.r_end},
                                             {0.92f * s.r_end, 0.78f * s.r_end, 1.0f * s.r_end});
        d = sdf::smin(d, tip_pad, 0.3f * s.r_end);
    }
    return d;
}

glm::vec4 segment_paint(const glm::vec3& p, const glm::vec3& n, const Segment& s, bool tip, bool first) {
    glm::vec3 c = mix3(SKIN, PALM_SIDE, smoothstep(0.1f, -0.6f, n.y));
    // Rosy over the joint at the base (the knuckle itself belongs to the palm) and on the pads.
    if (!first) c = mix3(c, ROSY, 0.35f * smoothstep(0.8f * s.r_base, 0.0f, std::abs(p.z)) * smoothstep(-0.2f, 0.6f, n.y));
    if (tip) {
        c = mix3(c, ROSY, 0.45f * smoothstep(-0.3f, -0.8f, n.y) * smoothstep(-0.4f * s.length, -s.length, p.z));
        // The nail: an oval over the back of the tip, reaching round its front a little.
        const float z_front = -s.length - 0.55f * s.r_end;
        const float z_back = -0.38f * s.length;
        const float zc = 0.5f * (z_front + z_back);
        const float half_len = 0.5f * (z_back - z_front);
        const float u = (p.z - zc) / half_len;
        const float v = p.x / (0.68f * s.r_end);
        const float inside = smoothstep(1.0f, 0.78f, u * u + v * v) * smoothstep(0.15f * s.r_end, 0.45f * s.r_end, p.y);
        const glm::vec3 nail = mix3(NAIL, NAIL_EDGE, smoothstep(-0.55f, -0.85f, u));
        c = mix3(c, nail, inside);
    }
    return {c, 1.0f};
}

// The part's rest turn: local -z along `pointing`, local -y towards `curl`.
glm::quat basis_towards(glm::vec3 pointing, glm::vec3 curl) {
    const glm::vec3 back = -glm::normalize(pointing);
    glm::vec3 down = curl - back * glm::dot(curl, back);
    down = glm::normalize(down);
    const glm::vec3 up = -down;
    const glm::vec3 right = glm::normalize(glm::cross(up, back));
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, back)));
}

MeshInstance& add_segment(Node& parent, std::string_view name, const Segment& s, bool tip, bool first,
                          const std::shared_ptr<Material>& skin) {
    const Field field = [&s, tip](glm::vec3 p) { return segment_field(p, s, tip); };
    const float edge_near_tip = tip ? TIP_EDGE : FINGER_EDGE;
    const catgen::Sizing sizing = [&s, edge_near_tip](glm::vec3 p) {
        return FINGER_EDGE + (edge_near_tip - FINGER_EDGE) * smoothstep(-0.3f * s.length, -s.length, p.z);
    };
    const float r = std::max(s.r_base, s.r_end) + 0.004f;
    const glm::vec3 lo(-r, -r, -s.length - r);
    const glm::vec3 hi(r, r, r);
    const Paint paint = [&s, tip, first](const glm::vec3& p, const glm::vec3& n) {
        return segment_paint(p, n, s, tip, first);
    };
    auto mesh = std::make_shared<Mesh>(mesh_field(field, sizing, lo, hi, paint), skin);
    return parent.add<MeshInstance>(name, std::move(mesh));
}

void add_finger(Node& hand, const FingerDef& f, const std::shared_ptr<Material>& skin) {
    Node* parent = &hand;
    for (int i = 0; i < f.segments; ++i) {
        const Segment& s = f.segs[std::size_t(i)];
        const bool tip = i == f.segments - 1;
        const std::string name = i == 0 ? std::string(f.name) : std::string(PHALANX_PREFIX) + std::to_string(i + 1);
        MeshInstance& part = add_segment(*parent, name, s, tip, i == 0, skin);
        if (i == 0) {
            part.set_position(f.knuckle * STYLE_SCALE);
            part.set_rotation(basis_towards(f.pointing, f.curl));
        } else {
            part.set_position({0.0f, 0.0f, -f.segs[std::size_t(i - 1)].length * STYLE_SCALE});
            part.set_rotation(glm::angleAxis(s.bend, glm::vec3(1.0f, 0.0f, 0.0f)));
        }
        parent = &part;
    }
}

// ---- The palm -------------------------------------------------------------------------------------

constexpr glm::vec3 THUMB_ROOT{-0.024f, 0.011f, 0.030f};
constexpr float THUMB_ROOT_R = 0.0135f;
constexpr float THUMB_KNUCKLE_R = 0.0121f;  // round the thumb's base joint
constexpr float KNUCKLE_SCALE = 1.22f;      // knuckle balls against their fingers' bases

float palm_field(glm::vec3 p) {
    // The core: a rounded slab, narrower towards the wrist, domed over the back and so a
    // little hollow underneath.
    const float towards_wrist = smoothstep(-0.05f, 0.045f, p.z);
    const float sx = 1.0f - 0.16f * towards_wrist;
    const float across = std::clamp(p.x / 0.042f, -1.0f, 1.0f);
    const float dome = 0.0035f * (1.0f - across * across);
    const glm::vec3 q(p.x / sx, p.y - dome, p.z);
    // Scaled by the narrowing and kept below the true distance, as the mesher needs.
    float d = rounded_box(q, {0.001f, 0.0105f, -0.004f}, {0.040f, 0.013f, 0.046f}, 0.0115f) * 0.84f;

    for (std::size_t i = 1; i < FINGERS.size(); ++i) {
        const FingerDef& f = FINGERS[i];
        d = sdf::smin(d, sdf::sphere(p, f.knuckle, f.segs[0].r_base * KNUCKLE_SCALE), 0.010f);
    }
    // The ball of the thumb and the thumb's long bone out to its first joint.
    d = sdf::smin(d, ellipsoid_yawed(p, {-0.029f, 0.0095f, 0.014f}, {0.017f, 0.0125f, 0.029f}, 0.5f), 0.014f);
    d = sdf::smin(d, sdf::round_cone(p, THUMB_ROOT, FINGERS[0].knuckle, THUMB_ROOT_R, THUMB_KNUCKLE_R), 0.012f);
    // The little finger's side of the palm.
    d = sdf::smin(d, sdf::ellipsoid(p, {0.030f, 0.0085f, 0.012f}, {0.012f, 0.0105f, 0.030f}), 0.010f);
    // A short wrist, flatter than round, which fades out (see palm_paint).
    constexpr float WRIST_FLAT = 0.74f;
    constexpr float WRIST_Y = 0.0135f;
    const glm::vec3 w(p.x, (p.y - WRIST_Y) / WRIST_FLAT + WRIST_Y, p.z);
    const float wrist = sdf::round_cone(w, {0.001f, WRIST_Y, 0.036f}, {0.001f, WRIST_Y + 0.001f, 0.09f}, 0.029f, 0.0265f) *
                        WRIST_FLAT;
    return sdf::smin(d, wrist, 0.02f);
}

glm::vec4 palm_paint(const glm::vec3& p, const glm::vec3& n) {
    glm::vec3 c = mix3(SKIN, PALM_SIDE, smoothstep(0.1f, -0.6f, n.y));
    // Knuckles and the pad below each finger.
    float rosy = 0.0f;
    for (std::size_t i = 1; i < FINGERS.size(); ++i) {
        const float r = FINGERS[i].segs[0].r_base * KNUCKLE_SCALE;
        rosy = std::max(rosy, smoothstep(1.5f * r, 0.6f * r, glm::length(p - FINGERS[i].knuckle)));
    }
    c = mix3(c, ROSY, 0.3f * rosy);
    const float alpha = 1.0f - smoothstep(WRIST_FADE_START, WRIST_FADE_END, p.z);
    return {c, alpha};
}

}  // namespace

std::unique_ptr<Node> make_pet_hand() {
    auto skin = std::make_shared<StandardMaterial>(std::string(SKIN_MATERIAL));
    skin->albedo = {1.0f, 1.0f, 1.0f, 1.0f};
    skin->vertex_color_as_albedo = true;
    skin->roughness = SKIN_ROUGHNESS;
    skin->rim = SKIN_RIM;
    skin->rim_tint = SKIN_RIM_TINT;

    auto hand = std::make_unique<Node>(ROOT_NAME);
    const Field field = palm_field;
    const catgen::Sizing sizing = [](glm::vec3 p) {
        return PALM_EDGE + (FADED_EDGE - PALM_EDGE) * smoothstep(WRIST_FADE_START, WRIST_FADE_END, p.z);
    };
    auto palm = std::make_shared<Mesh>(
        mesh_field(field, sizing, {-0.066f, -0.02f, -0.068f}, {0.056f, 0.046f, 0.128f}, palm_paint), skin);
    hand->add<MeshInstance>(PALM_NAME, std::move(palm));
    for (const FingerDef& f : FINGERS) add_finger(*hand, f, skin);
    return hand;
}

}  // namespace fellnest::handgen
