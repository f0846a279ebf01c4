/*
 * Generates the eyeballs and ears as indexed triangle meshes from closed formulas, so nothing is
 * loaded and equal arguments give equal pieces. A builder pushes vertices first and triangles
 * after them, because the winding of each triangle is settled from positions already stored. The
 * eyeball takes its normals straight from the sphere, while the ear gets them by averaging its
 * finished faces. Both ears come from the left one's geometry, which is reflected as the last step
 * for the right.
 */
#include "content/cat/cat_parts.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "content/cat/cat_rig.h"

namespace fellnest::catgen {

namespace {

constexpr float PI = 3.14159265358979f;

// Per-vertex normals as area-weighted sums of the faces about each vertex.
void smooth_normals(Piece& p) {
    p.normals.assign(p.positions.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
        const std::uint32_t a = p.indices[t], b = p.indices[t + 1], c = p.indices[t + 2];
        // The cross product is left unnormalised on purpose: its length is twice the triangle's
        // area, which is what weights the sum.
        const glm::vec3 n = glm::cross(p.positions[b] - p.positions[a], p.positions[c] - p.positions[a]);
        p.normals[a] += n;
        p.normals[b] += n;
        p.normals[c] += n;
    }
    for (glm::vec3& n : p.normals) {
        const float len = glm::length(n);
        // A vertex that no face uses, or whose faces cancel out, would divide by zero here, so it
        // gets straight up instead.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

// A triangle facing `outward` (its winding flipped if it faced the other way).
void add_facing(Piece& p, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    const glm::vec3 n = glm::cross(p.positions[b] - p.positions[a], p.positions[c] - p.positions[a]);
    // Only the sign of the dot product counts, so `outward` may be rough and of any length.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    p.indices.insert(p.indices.end(), {a, b, c});
}

}  // namespace

void Piece::append(const Piece& other) {
    // Taken before the insert below, since it is the old vertex count that shifts the other
    // piece's indices: appending to 273 vertices turns its index 0 into 273.
    const auto base = std::uint32_t(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

Piece make_eyeball(glm::vec3 centre, glm::vec3 look, float radius) {
    constexpr int RINGS = 12;     // from the front pole to the back pole
    constexpr int SEGMENTS = 20;  // around the look axis
    // `look` must be of unit length, as it is used unscaled for the vertices below, and must not
    // be vertical, or this cross product vanishes.
    const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), look));  // towards +x
    const glm::vec3 up = glm::cross(look, across);
    Piece p;
    for (int r = 0; r <= RINGS; ++r) {
        // Rings crowd towards the front, where the iris is drawn.
        const float t = float(r) / float(RINGS);
        // Runs from 0 to PI but not evenly: ring 1 lies at 6.75 degrees instead of 15, and ring 6,
        // halfway by count, at 63 instead of 90.
        const float polar = PI * t * t * 0.6f + PI * t * 0.4f;
        // The last column repeats the first at a full turn, so a row holds SEGMENTS + 1 = 21
        // vertices; the index stride below depends on that.
        for (int s = 0; s <= SEGMENTS; ++s) {
            const float az = 2.0f * PI * float(s) / float(SEGMENTS);
            const glm::vec3 dir = look * std::cos(polar) + (across * std::cos(az) + up * std::sin(az)) * std::sin(polar);
            p.positions.push_back(centre + dir * radius);
            p.normals.push_back(dir);
            const float u = glm::dot(dir, across);
            const float v = glm::dot(dir, up);
            // The projection drops depth, so the back half of the ball folds onto the same disc as
            // the front, and the back pole also maps to (0.5, 0.5).
            p.uvs.emplace_back(0.5f + 0.5f * u, 0.5f - 0.5f * v);
        }
    }
    for (int r = 0; r < RINGS; ++r) {
        for (int s = 0; s < SEGMENTS; ++s) {
            const auto a = std::uint32_t(r * (SEGMENTS + 1) + s);
            const auto b = a + 1;
            const auto c = a + SEGMENTS + 1;
            const auto d = c + 1;
            const glm::vec3 out = p.normals[a] + p.normals[d];
            // All vertices of ring 0 coincide at the front pole, and those of the last ring at the
            // back pole, so the triangle with two corners there is skipped as it has no area.
            if (r > 0) add_facing(p, a, c, b, out);
            if (r + 1 < RINGS) add_facing(p, b, c, d, out);
        }
    }
    return p;
}

Ear make_ear(bool left) {
    constexpr int U = 10;  // across the ear
    constexpr int V = 12;  // from the base to the tip
    constexpr float HEIGHT = 0.049f;
    constexpr float SUNK = 0.010f;  // how deep the base reaches into the head
    constexpr float HALF_BASE = 0.0255f;
    constexpr float CUP = 1.15f;  // half the arc of the ear's curl, radians

    // The left bone serves both ears; the reflection at the end moves the piece to the other side.
    const glm::vec3 base = BONES[std::size_t(bone_index("ear.L"))].head;
    // Upright, leaning out a little and back a touch; open to the front and a little outwards.
    const glm::vec3 axis = glm::normalize(glm::vec3(0.36f, 0.93f, -0.05f));
    const glm::vec3 front0 = glm::normalize(glm::vec3(0.42f, 0.0f, 1.0f));
    // Removing the part along `axis` makes axis, front and side perpendicular unit vectors, which
    // the arc in sheet_point relies on.
    const glm::vec3 front = glm::normalize(front0 - axis * glm::dot(axis, front0));
    const glm::vec3 side = glm::normalize(glm::cross(axis, front));

    auto half_width = [](float v) {
        // Slightly convex sides and a softly rounded tip.
        return HALF_BASE * std::pow(1.0f - v, 0.75f) * (1.0f + 0.35f * v) + 0.0004f;
    };
    // Each height is an arc of a circle whose centre lies in front of the sheet. At u = -1 and 1
    // the front terms cancel, leaving the edges half_width to either side, while the middle bulges
    // back: at the base the radius is about 0.0284 and the bulge about 0.017.
    auto sheet_point = [&](float u, float v, float inset) {
        const float hw = half_width(v);
        const float radius = hw / std::sin(CUP);
        const float theta = u * CUP;
        const glm::vec3 radial = side * std::sin(theta) - front * std::cos(theta);
        const glm::vec3 centre = base + axis * (HEIGHT * v - SUNK * (1.0f - v)) + front * (radius * std::cos(CUP));
        // The tip bends forward a little, like a real ear's.
        const glm::vec3 bend = front * (0.004f * v * v);
        return centre + radial * (radius - inset) + bend;
    };
    auto thickness = [](float v) { return 0.0022f * (1.0f - v) + 0.0008f; };

    Ear ear;
    Piece& outer = ear.outer;
    Piece& inner = ear.inner;
    auto grid = [&](Piece& p, float u_scale, bool inside) {
        const auto start = std::uint32_t(p.positions.size());
        for (int j = 0; j <= V; ++j) {
            const float v = float(j) / float(V);
            for (int i = 0; i <= U; ++i) {
                const float u = (float(i) / float(U) * 2.0f - 1.0f) * u_scale;
                p.positions.push_back(sheet_point(u, v, inside ? thickness(v) : 0.0f));
                p.uvs.emplace_back(float(i) / float(U), 1.0f - v);
            }
        }
        for (int j = 0; j < V; ++j) {
            for (int i = 0; i < U; ++i) {
                const std::uint32_t a = start + std::uint32_t(j * (U + 1) + i);
                const std::uint32_t b = a + 1, c = a + U + 1, d = c + 1;
                const float u = ((float(i) + 0.5f) / float(U) * 2.0f - 1.0f) * CUP;
                glm::vec3 radial = side * std::sin(u) - front * std::cos(u);
                if (inside) radial = -radial;
                add_facing(p, a, b, d, radial);
                add_facing(p, a, d, c, radial);
            }
        }
        return start;
    };
    const std::uint32_t outer_start = grid(outer, 1.0f, false);
    grid(inner, 0.96f, true);
    // The rim: the inner sheet's edge copied into the outer piece and joined to its edge.
    const auto rim_start = std::uint32_t(outer.positions.size());
    for (int j = 0; j <= V; ++j) {
        const float v = float(j) / float(V);
        // The same 0.96 as the inner grid's u_scale, so these points coincide with the inner
        // sheet's edges and no gap opens; change both together.
        for (float u : {-0.96f, 0.96f}) {
            outer.positions.push_back(sheet_point(u, v, thickness(v)));
            outer.uvs.emplace_back(u < 0.0f ? 0.0f : 1.0f, 1.0f - v);
        }
    }
    for (int j = 0; j < V; ++j) {
        for (int k = 0; k < 2; ++k) {
            const int i = k == 0 ? 0 : U;
            const std::uint32_t o0 = outer_start + std::uint32_t(j * (U + 1) + i);
            const std::uint32_t o1 = o0 + U + 1;
            // Rim vertices were pushed in pairs, left edge then right, hence two per row and a
            // step of 2 to the next.
            const std::uint32_t r0 = rim_start + std::uint32_t(j * 2 + k);
            const std::uint32_t r1 = r0 + 2;
            const glm::vec3 out = side * (k == 0 ? -1.0f : 1.0f) + front * 0.3f;
            add_facing(outer, o0, o1, r1, out);
            add_facing(outer, o0, r1, r0, out);
        }
    }
    // Must follow the rim's triangles, so that the normals along the outer edge take them in.
    smooth_normals(outer);
    smooth_normals(inner);
    if (!left) {
        for (Piece* p : {&outer, &inner}) {
            for (glm::vec3& v : p->positions) v.x = -v.x;
            for (glm::vec3& n : p->normals) n.x = -n.x;
            // Reflection turns every triangle inside out, so two corners are swapped to keep it
            // facing outwards.
            for (std::size_t t = 0; t + 2 < p->indices.size(); t += 3) std::swap(p->indices[t + 1], p->indices[t + 2]);
        }
    }
    return ear;
}

}  // namespace fellnest::catgen
