#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace fellnest {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Below this a length counts as zero: a degenerate side, a radius that leaves a point.
constexpr float TINY = 1e-6f;

glm::vec3 normalized_or(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    return len > TINY ? v / len : fallback;
}

std::uint32_t add_vertex(Geometry& g, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    g.positions.push_back(p);
    g.normals.push_back(n);
    g.uvs.push_back(uv);
    return static_cast<std::uint32_t>(g.positions.size() - 1);
}

void add_triangle(Geometry& g, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    g.indices.insert(g.indices.end(), {a, b, c});
}

// ---- Flat faces --------------------------------------------------------------------------------

// One side of a box: outward normal n, and in-face axes u (right) and v (up) with u x v = n,
// so walking the grid in increasing u and v goes counter-clockwise seen from outside.
struct Face {
    glm::vec3 n, u, v;
};
constexpr Face BOX_FACES[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // +x
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // -x
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},   // +y: top, picture's top towards -z
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},   // -y
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},    // +z
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},  // -z
};

float along(const glm::vec3& axis, const glm::vec3& half) { return glm::dot(glm::abs(axis), half); }

float uv_of(float c, float half) { return half > TINY ? (c + half) / (2.0f * half) : 0.5f; }

// Grid of a face at distance `hn` from the centre, with grid lines at `us` and `vs` (increasing,
// in metres along u and v). `round` maps a point on the flat box to its point and normal on the
// final shape; without it the face stays flat.
template <class Round>
void add_face(Geometry& g, const Face& f, float hn, float hu, float hv, const std::vector<float>& us,
              const std::vector<float>& vs, Round&& round) {
    const auto base = static_cast<std::uint32_t>(g.positions.size());
    for (float cv : vs) {
        for (float cu : us) {
            const glm::vec3 q = f.n * hn + f.u * cu + f.v * cv;
            auto [p, n] = round(q, f.n);
            add_vertex(g, p, n, {uv_of(cu, hu), 1.0f - uv_of(cv, hv)});
        }
    }
    const auto row = static_cast<std::uint32_t>(us.size());
    for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
            const std::uint32_t a = base + j * row + i;  // (u, v)
            const std::uint32_t b = a + 1;                // (u + 1, v)
            const std::uint32_t c = b + row;              // (u + 1, v + 1)
            const std::uint32_t d = a + row;              // (u, v + 1)
            add_triangle(g, a, b, c);
            add_triangle(g, a, c, d);
        }
    }
}

std::vector<float> even_steps(float half, int cuts) {
    std::vector<float> out;
    const int n = std::max(cuts, 0) + 1;
    for (int i = 0; i <= n; ++i) out.push_back(-half + 2.0f * half * static_cast<float>(i) / n);
    return out;
}

auto flat = [](const glm::vec3& q, const glm::vec3& n) { return std::pair{q, n}; };

// ---- Round shapes ------------------------------------------------------------------------------

// One ring of a shape of revolution about +y: its radius and height, the outward normal in the
// (radial, y) plane and the v coordinate.
struct Ring {
    float radius;
    float y;
    glm::vec2 normal;
    float v;
};

// Revolves rings given from top to bottom. A ring of radius 0 is a pole: the strip next to it
// has one triangle per side instead of two, so no triangle has zero area.
void lathe(Geometry& g, const std::vector<Ring>& rings, int sides) {
    const auto base = static_cast<std::uint32_t>(g.positions.size());
    const auto cols = static_cast<std::uint32_t>(sides + 1);
    for (const Ring& r : rings) {
        for (int i = 0; i <= sides; ++i) {
            // The last column repeats the first at u = 1, so the texture wraps without a jump.
            const float phi = 2.0f * PI * static_cast<float>(i % sides) / static_cast<float>(sides);
            const float c = std::cos(phi);
            const float s = std::sin(phi);
            const glm::vec3 radial{c, 0.0f, s};
            const glm::vec3 n = normalized_or({r.normal.x * c, r.normal.y, r.normal.x * s}, radial);
            add_vertex(g, {r.radius * c, r.y, r.radius * s}, n,
                       {static_cast<float>(i) / static_cast<float>(sides), r.v});
        }
    }
    for (std::uint32_t k = 0; k + 1 < rings.size(); ++k) {
        const bool top_pole = rings[k].radius <= TINY;
        const bool bottom_pole = rings[k + 1].radius <= TINY;
        for (std::uint32_t i = 0; i < cols - 1; ++i) {
            const std::uint32_t t0 = base + k * cols + i;
            const std::uint32_t t1 = t0 + 1;
            const std::uint32_t b0 = t0 + cols;
            const std::uint32_t b1 = b0 + 1;
            // Growing angles run towards +z, which is to the left seen from outside.
            if (!top_pole) add_triangle(g, b0, t0, t1);
            if (!bottom_pole) add_triangle(g, b0, t1, b1);
        }
    }
}

// A flat disc at height y facing up (+y) or down.
void disc(Geometry& g, float radius, float y, bool up, int sides) {
    const glm::vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const std::uint32_t centre = add_vertex(g, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    for (int i = 0; i <= sides; ++i) {
        const float phi = 2.0f * PI * static_cast<float>(i % sides) / static_cast<float>(sides);
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        add_vertex(g, {radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + (up ? 0.5f : -0.5f) * s});
    }
    for (int i = 0; i < sides; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
        // Growing angles turn clockwise seen from above.
        if (up)
            add_triangle(g, centre, a + 1, a);
        else
            add_triangle(g, centre, a, a + 1);
    }
}

}  // namespace

Geometry make_box(const glm::vec3& size) {
    Geometry g;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    for (const Face& f : BOX_FACES) {
        const float hu = along(f.u, half);
        const float hv = along(f.v, half);
        add_face(g, f, along(f.n, half), hu, hv, {-hu, hu}, {-hv, hv}, flat);
    }
    return g;
}

Geometry make_plane(const glm::vec2& size, const glm::ivec2& subdivisions) {
    Geometry g;
    const glm::vec2 half = glm::abs(size) * 0.5f;
    add_face(g, BOX_FACES[2], 0.0f, half.x, half.y, even_steps(half.x, subdivisions.x),
             even_steps(half.y, subdivisions.y), flat);
    return g;
}

Geometry make_quad(const glm::vec2& size) {
    Geometry g;
    const glm::vec2 half = glm::abs(size) * 0.5f;
    add_face(g, BOX_FACES[4], 0.0f, half.x, half.y, {-half.x, half.x}, {-half.y, half.y}, flat);
    return g;
}

Geometry make_sphere(float radius, float height, int radial_segments, int rings) {
    radius = std::abs(radius);
    const float a = std::abs(height) * 0.5f;
    rings = std::max(rings, 2);
    std::vector<Ring> profile;
    for (int k = 0; k <= rings; ++k) {
        const float theta = PI * static_cast<float>(k) / static_cast<float>(rings);
        const bool pole = k == 0 || k == rings;
        // The normal of the ellipse x^2/r^2 + y^2/a^2 = 1 at angle theta.
        profile.push_back({pole ? 0.0f : radius * std::sin(theta), a * std::cos(theta),
                           {a * std::sin(theta), radius * std::cos(theta)},
                           static_cast<float>(k) / static_cast<float>(rings)});
    }
    Geometry g;
    lathe(g, profile, std::max(radial_segments, 3));
    return g;
}

Geometry make_cylinder(float top_radius, float bottom_radius, float height, int sides, bool cap_top,
                       bool cap_bottom) {
    top_radius = std::abs(top_radius);
    bottom_radius = std::abs(bottom_radius);
    const float h = std::abs(height);
    sides = std::max(sides, 3);
    // The side leans inwards by (bottom - top) over the height.
    const glm::vec2 n{h, bottom_radius - top_radius};
    Geometry g;
    lathe(g, {{top_radius, h * 0.5f, n, 0.0f}, {bottom_radius, -h * 0.5f, n, 1.0f}}, sides);
    if (cap_top && top_radius > TINY) disc(g, top_radius, h * 0.5f, true, sides);
    if (cap_bottom && bottom_radius > TINY) disc(g, bottom_radius, -h * 0.5f, false, sides);
    return g;
}

Geometry make_cone(float radius, float height, int sides) {
    return make_cylinder(0.0f, radius, height, sides);
}

Geometry make_capsule(float radius, float height, int radial_segments, int rings) {
    radius = std::abs(radius);
    const float h = std::max(std::abs(height), 2.0f * radius);
    const float straight = h * 0.5f - radius;  // half length of the straight middle
    rings = std::max(rings, 1);
    std::vector<Ring> profile;
    auto add_end = [&](float centre_y, float from, int first) {
        for (int k = first; k <= rings; ++k) {
            const float theta = from + 0.5f * PI * static_cast<float>(k) / static_cast<float>(rings);
            const bool pole = (from == 0.0f && k == 0) || (from > 0.0f && k == rings);
            const float y = centre_y + radius * std::cos(theta);
            profile.push_back({pole ? 0.0f : radius * std::sin(theta), y,
                               {std::sin(theta), std::cos(theta)}, h > TINY ? (h * 0.5f - y) / h : 0.0f});
        }
    };
    add_end(straight, 0.0f, 0);
    // Without a straight middle the two equator rings would coincide: share one.
    add_end(-straight, 0.5f * PI, straight > TINY ? 0 : 1);
    Geometry g;
    lathe(g, profile, std::max(radial_segments, 3));
    return g;
}

Geometry make_rounded_box(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    radius = std::clamp(std::abs(radius), 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= TINY) return make_box(size);
    segments = std::max(segments, 1);
    const glm::vec3 inner = half - radius;

    // Grid lines along one axis: the flat middle, then on each side the rounded band, whose
    // steps are spaced so that each covers an equal angle (the band on a face spans 45 degrees;
    // the neighbouring face carries the other 45).
    auto lines = [&](float inner_half) {
        std::vector<float> out;
        for (int k = segments; k >= 1; --k)
            out.push_back(-inner_half - radius * std::tan(0.25f * PI * static_cast<float>(k) / segments));
        out.push_back(-inner_half);
        if (inner_half > TINY) out.push_back(inner_half);
        for (int k = 1; k <= segments; ++k)
            out.push_back(inner_half + radius * std::tan(0.25f * PI * static_cast<float>(k) / segments));
        return out;
    };
    // A point on the flat box moves to the rounded surface around the inner box.
    auto round = [&](const glm::vec3& q, const glm::vec3& n) {
        const glm::vec3 c = glm::clamp(q, -inner, inner);
        const glm::vec3 d = normalized_or(q - c, n);
        return std::pair{c + d * radius, d};
    };
    Geometry g;
    for (const Face& f : BOX_FACES) {
        const float hu = along(f.u, half);
        const float hv = along(f.v, half);
        add_face(g, f, along(f.n, half), hu, hv, lines(along(f.u, inner)), lines(along(f.v, inner)), round);
    }
    return g;
}

void append_geometry(Geometry& into, const Geometry& piece, const glm::mat4& transform,
                     std::optional<glm::vec4> color) {
    if (&into == &piece) {
        // Appending a surface to itself: read from a copy, the arrays grow while we read.
        const Geometry copy = piece;
        append_geometry(into, copy, transform, color);
        return;
    }
    const std::size_t old_count = into.positions.size();
    const std::size_t add = piece.positions.size();
    const auto base = static_cast<std::uint32_t>(old_count);

    // Fills a vertex array so it covers the old vertices when only the piece brings it, and the
    // piece's vertices when only `into` has it.
    auto extend = [&](auto& dst, const auto& src, auto neutral, bool piece_has, auto&& convert) {
        const bool into_has = !dst.empty();
        if (!into_has && !piece_has) return;
        if (!into_has) dst.assign(old_count, neutral);
        if (piece_has) {
            for (const auto& x : src) dst.push_back(convert(x));
        } else {
            dst.insert(dst.end(), add, neutral);
        }
    };

    const glm::mat3 linear(transform);
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;

    for (const glm::vec3& p : piece.positions) into.positions.push_back(glm::vec3(transform * glm::vec4(p, 1.0f)));
    extend(into.normals, piece.normals, glm::vec3(0.0f, 1.0f, 0.0f), !piece.normals.empty(),
           [&](const glm::vec3& n) { return normalized_or(normal_matrix * n, n); });
    extend(into.uvs, piece.uvs, glm::vec2(0.0f), !piece.uvs.empty(), [](const glm::vec2& uv) { return uv; });

    // Colours: a tint gives the piece colours even when it had none.
    const glm::vec4 tint = color.value_or(glm::vec4(1.0f));
    const bool piece_colored = !piece.colors.empty() || color.has_value();
    if (piece_colored && into.colors.empty()) into.colors.assign(old_count, glm::vec4(1.0f));
    if (!into.colors.empty()) {
        if (piece.colors.empty()) {
            into.colors.insert(into.colors.end(), add, tint);
        } else {
            for (const glm::vec4& c : piece.colors) into.colors.push_back(c * tint);
        }
    }

    const bool piece_skinned = !piece.joints.empty() && !piece.weights.empty();
    extend(into.joints, piece.joints, glm::u16vec4(0), piece_skinned, [](const glm::u16vec4& j) { return j; });
    extend(into.weights, piece.weights, glm::vec4(1.0f, 0.0f, 0.0f, 0.0f), piece_skinned,
           [](const glm::vec4& w) { return w; });

    const std::size_t tri_end = piece.indices.size() - piece.indices.size() % 3;
    for (std::size_t t = 0; t < tri_end; t += 3) {
        const std::uint32_t a = piece.indices[t] + base;
        const std::uint32_t b = piece.indices[t + 1] + base;
        const std::uint32_t c = piece.indices[t + 2] + base;
        if (mirrored)
            add_triangle(into, a, c, b);
        else
            add_triangle(into, a, b, c);
    }
}

}  // namespace fellnest
