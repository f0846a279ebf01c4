/*
 * Builds the basic meshes for props as indexed triangles with normals and texture coordinates. Two
 * builders do most of the work: the lathe sweeps a profile round a rounded rectangle and serves
 * bolsters and slabs, while the parametric surface samples a function on a grid and serves sheets,
 * drapes, cushions and leaves. Tubes and the panel with a hole lay out their own vertices. The
 * builders care about the normals first and leave the winding of triangles to a last pass, which
 * turns them to match.
 */
#include "content/props/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

namespace fellnest::props {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TINY = 1e-7f;

// The fallback comes back as given, so callers pass one that already has length 1.
glm::vec3 unit_or(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    return len > TINY ? v / len : fallback;
}

// Positions, normals and uvs grow together, so one index serves all three. Colours are not touched
// here: a mesh that carries them must add its own for each vertex.
std::uint32_t add_vertex(Geometry& g, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    g.positions.push_back(p);
    g.normals.push_back(n);
    g.uvs.push_back(uv);
    return static_cast<std::uint32_t>(g.positions.size() - 1);
}

// The corners go round the rim in order, either way, and the quad is cut along a-c. Which way
// round does not matter, as the builders finish with orient_to_normals.
void add_quad(Geometry& g, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    g.indices.insert(g.indices.end(), {a, b, c, a, c, d});
}

// A point of a rounded rectangle's outline: the centre of its corner arc and the outward
// direction there, so that the outline at any offset is centre + (radius + offset) * dir.
struct OutlinePoint {
    glm::vec2 centre;
    glm::vec2 dir;
};

std::vector<OutlinePoint> outline_of(const RoundRect& base, float& radius) {
    const int n = std::max(base.corner_segments, 1);
    const float hx = std::abs(base.half_x);
    const float hz = std::abs(base.half_z);
    radius = std::clamp(base.radius, 0.0f, std::min(hx, hz));
    const float cx = hx - radius;
    const float cz = hz - radius;
    const float sx[4] = {1.0f, -1.0f, -1.0f, 1.0f};
    const float sz[4] = {1.0f, 1.0f, -1.0f, -1.0f};
    std::vector<OutlinePoint> out;
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k <= n; ++k) {
            // Corner c covers the quarter turn from c * 90 degrees, matching the signs above. Both
            // ends of a straight side thus share one direction, which keeps its shading flat.
            const float a = (static_cast<float>(c) + static_cast<float>(k) / static_cast<float>(n)) * 0.5f * PI;
            out.push_back({{sx[c] * cx, sz[c] * cz}, {std::cos(a), std::sin(a)}});
        }
    }
    return out;
}

}  // namespace

// Rebuilds the index list so that each triangle's winding agrees with the sum of its corners'
// normals. The normals must be in place before the call, and a builder that negates them later has
// to call it again.
void orient_to_normals(Geometry& g) {
    std::vector<std::uint32_t> kept;
    kept.reserve(g.indices.size());
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        std::uint32_t a = g.indices[t];
        std::uint32_t b = g.indices[t + 1];
        std::uint32_t c = g.indices[t + 2];
        const glm::vec3 face = glm::cross(g.positions[b] - g.positions[a], g.positions[c] - g.positions[a]);
        // Drops triangles without a usable area, such as those at a pole or at a corner of radius
        // 0. The limit is on the squared cross product: legs of 0.1 mm at a right angle are just
        // about at it.
        if (glm::dot(face, face) < 1e-16f) continue;
        const glm::vec3 wanted = g.normals[a] + g.normals[b] + g.normals[c];
        if (glm::dot(face, wanted) < 0.0f) std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
    }
    g.indices = std::move(kept);
}

// Each profile point is an offset outwards from the base outline and a height. Fewer than two
// points give an empty mesh. For normals that point outwards the profile must run up along the
// outside; a closed one goes on under the top, down the inside and back along the bottom.
Geometry make_lathe(const RoundRect& base, std::span<const ProfilePoint> profile, const LatheOptions& options) {
    Geometry g;
    const std::size_t m = profile.size();
    if (m < 2) return g;
    float radius = 0.0f;
    const std::vector<OutlinePoint> outline = outline_of(base, radius);
    const std::size_t k_count = outline.size();

    // u runs along the outline by length, v along the profile by length.
    std::vector<float> us(k_count + 1, 0.0f);
    // The step k = k_count measures from the last point back to the first, so the last entry is
    // the whole perimeter. It is taken on the base outline, so u is the same in every ring and a
    // texture does not slide sideways between them.
    for (std::size_t k = 1; k <= k_count; ++k) {
        const OutlinePoint& p0 = outline[k - 1];
        const OutlinePoint& p1 = outline[k % k_count];
        us[k] = us[k - 1] + glm::length((p1.centre + radius * p1.dir) - (p0.centre + radius * p0.dir));
    }
    // The total is the last entry and is divided last, so the others still see its full value.
    for (float& u : us) u = us[k_count] > TINY ? u / us[k_count] : 0.0f;

    // An open profile of m points has m - 1 segments; a closed one has m, the last running back to
    // point 0.
    const std::size_t seg_count = options.closed ? m : m - 1;
    std::vector<glm::vec2> seg_normal(seg_count);
    std::vector<float> vs(m + 1, 0.0f);
    for (std::size_t i = 0; i < seg_count; ++i) {
        const ProfilePoint& a = profile[i];
        const ProfilePoint& b = profile[(i + 1) % m];
        const glm::vec2 d{b.offset - a.offset, b.y - a.y};
        const float len = glm::length(d);
        // The segment's direction turned by a quarter: a step straight up, (0, 1), gives (1, 0),
        // outwards, and a step outwards, (1, 0), gives (0, -1), down. A segment without length
        // counts as a side wall.
        seg_normal[i] = len > TINY ? glm::vec2(d.y, -d.x) / len : glm::vec2(1.0f, 0.0f);
        vs[i + 1] = vs[i] + len;
    }
    const float v_total = vs[seg_count];
    for (float& v : vs) v = v_total > TINY ? v / v_total : 0.0f;

    // One ring of vertices per profile point, two where it is creased (or ends open).
    auto ring = [&](std::size_t j, glm::vec2 n2, float v) {
        const auto first = static_cast<std::uint32_t>(g.positions.size());
        // An inward offset larger than the corner radius stops at the arc centres: radius 0.05
        // with offset -0.08 gives 0, so the ring moves in by 0.05 only.
        const float r = std::max(radius + profile[j].offset, 0.0f);
        // One vertex more than the outline has points: the last repeats the first with u = 1,
        // otherwise the texture would run backwards through the closing strip.
        for (std::size_t k = 0; k <= k_count; ++k) {
            const OutlinePoint& o = outline[k % k_count];
            const glm::vec2 xz = o.centre + r * o.dir;
            const glm::vec3 n = unit_or({n2.x * o.dir.x, n2.y, n2.x * o.dir.y}, {0.0f, 1.0f, 0.0f});
            add_vertex(g, {xz.x, profile[j].y, xz.y}, n, {us[k], v});
        }
        return first;
    };
    std::vector<std::uint32_t> left(m), right(m);
    // left[j] is the ring where the segment before point j ends, right[j] the one where the
    // segment after it starts. They differ only at a crease, where two rings share their positions
    // but keep separate normals, which makes a hard edge.
    for (std::size_t j = 0; j < m; ++j) {
        const bool has_prev = options.closed || j > 0;
        const bool has_next = options.closed || j + 1 < m;
        const glm::vec2 prev = has_prev ? seg_normal[(j + seg_count - 1) % seg_count] : seg_normal[0];
        const glm::vec2 next = has_next ? seg_normal[j % seg_count] : seg_normal[seg_count - 1];
        const float v = vs[j];
        if (profile[j].crease || !has_prev || !has_next) {
            left[j] = ring(j, has_prev ? prev : next, v);
            right[j] = has_prev && has_next ? ring(j, next, v) : left[j];
        } else {
            // Without a crease the two normals are averaged for smooth shading. If they cancel
            // out, as where the profile doubles back on itself, the next segment's normal is used.
            const glm::vec2 avg = prev + next;
            const float len = glm::length(avg);
            left[j] = right[j] = ring(j, len > TINY ? avg / len : next, v);
        }
    }
    // The closing segment of a closed profile ends at v = 1 on the first point's ring.
    std::uint32_t closing_end = 0;
    // Point 0's own ring has v = 0, so the last segment needs this second one; sharing the first
    // would squeeze the whole texture backwards into that segment.
    if (options.closed) {
        const glm::vec2 prev = seg_normal[seg_count - 1];
        const glm::vec2 next = seg_normal[0];
        const glm::vec2 avg = prev + next;
        closing_end = profile[0].crease ? ring(0, prev, 1.0f) : ring(0, glm::length(avg) > TINY ? glm::normalize(avg) : next, 1.0f);
    }
    const auto stride = static_cast<std::uint32_t>(k_count + 1);
    for (std::size_t i = 0; i < seg_count; ++i) {
        const std::uint32_t a0 = right[i];
        // The case i + 1 == m comes up only in a closed profile, as an open one has no segment
        // leaving its last point.
        const std::uint32_t b0 = (i + 1 == m) ? closing_end : left[i + 1];
        for (std::uint32_t k = 0; k < stride - 1; ++k) add_quad(g, a0 + k, a0 + k + 1, b0 + k + 1, b0 + k);
    }
    // Closes an end with a fan round the y axis; facing gives the side it looks to, 1 for up, -1
    // for down, 0 for no cap. It uses vertices of its own, so its flat normal does not blend into
    // the wall's.
    auto cap = [&](std::size_t j, int facing) {
        if (facing == 0) return;
        const glm::vec3 n{0.0f, facing > 0 ? 1.0f : -1.0f, 0.0f};
        const float r = std::max(radius + profile[j].offset, 0.0f);
        const std::uint32_t centre = add_vertex(g, {0.0f, profile[j].y, 0.0f}, n, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(g.positions.size());
        for (std::size_t k = 0; k < k_count; ++k) {
            const OutlinePoint& o = outline[k];
            const glm::vec2 xz = o.centre + r * o.dir;
            const float hx = std::max(std::abs(base.half_x) + profile[j].offset, TINY);
            const float hz = std::max(std::abs(base.half_z) + profile[j].offset, TINY);
            // The cap's bounding box is mapped to 0..1: with half_x = 0.5 and offset -0.02 the
            // ring ends at x = 0.48, which gives u = 1. TINY keeps a cap shrunk to a line or point
            // from dividing by zero.
            add_vertex(g, {xz.x, profile[j].y, xz.y}, n, {0.5f + 0.5f * xz.x / hx, 0.5f - 0.5f * xz.y / hz});
        }
        for (std::uint32_t k = 0; k < k_count; ++k) {
            const std::uint32_t next = first + (k + 1) % static_cast<std::uint32_t>(k_count);
            g.indices.insert(g.indices.end(), {centre, first + k, next});
        }
    };
    cap(0, options.cap_start);
    cap(m - 1, options.cap_end);
    orient_to_normals(g);
    return g;
}

// A tube laid round the outline, made as a lathe with a closed profile. squash scales its height
// only: a tube radius of 0.05 with squash 0.8 is 0.08 high and still 0.1 wide, as long as the
// corner radius is at least 0.05.
Geometry make_bolster(const RoundRect& base, float tube_radius, float center_y, float squash, int profile_segments) {
    const int n = std::max(profile_segments, 6);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k < n; ++k) {
        // Starts at the lowest point and goes out and up, the direction the lathe needs for
        // outward normals; the texture's seam in v ends up underneath. The first point is not
        // repeated at the end, since the closed profile returns to it.
        const float a = -0.5f * PI + 2.0f * PI * static_cast<float>(k) / static_cast<float>(n);
        profile.push_back({tube_radius * std::cos(a), center_y + tube_radius * squash * std::sin(a)});
    }
    LatheOptions options;
    options.closed = true;
    return make_lathe(base, profile, options);
}

// The outline is the slab's full size at its sides; the bevel cuts inwards from there, so top and
// bottom faces are smaller by the bevel all round. bottom and top may come in either order.
Geometry make_slab(const RoundRect& outline, float bottom, float top, float bevel, int bevel_segments) {
    const float h = std::abs(top - bottom);
    const float lo = std::min(bottom, top);
    // Half the height keeps the two bevels from crossing, and the corner radius is as far in as a
    // ring can move. A slab 0.03 high with bevel 0.02 gets 0.015, and an outline with radius 0
    // gets no bevel.
    bevel = std::clamp(bevel, 0.0f, std::min(h * 0.5f, std::max(outline.radius, 0.0f)));
    const int n = std::max(bevel_segments, 1);
    std::vector<ProfilePoint> profile;
    // Without a bevel two rings make the wall. The caps bring their own vertices, so the edges
    // stay sharp.
    if (bevel <= TINY) {
        profile = {{0.0f, lo, true}, {0.0f, lo + h, true}};
    } else {
        for (int k = 0; k <= n; ++k) {  // lower edge: from under the slab round to its side
            const float a = -0.5f * PI + 0.5f * PI * static_cast<float>(k) / static_cast<float>(n);
            profile.push_back({-bevel + bevel * std::cos(a), lo + bevel + bevel * std::sin(a)});
        }
        for (int k = 0; k <= n; ++k) {  // upper edge: from its side round onto the top
            const float a = 0.5f * PI * static_cast<float>(k) / static_cast<float>(n);
            profile.push_back({-bevel + bevel * std::cos(a), lo + h - bevel + bevel * std::sin(a)});
        }
    }
    LatheOptions options;
    options.cap_start = -1;
    options.cap_end = 1;
    return make_lathe(outline, profile, options);
}

// Samples fn at (nu + 1) * (nv + 1) points with u and v from 0 to 1, row by row in v. Normals are
// the u direction crossed with the v direction, and flip reverses them. With wrap_u, fn must give
// the same points at u = 0 and u = 1.
Geometry make_param_surface(int nu, int nv, const SurfaceFn& fn, bool flip, bool wrap_u, const ColorFn& color) {
    nu = std::max(nu, 1);
    nv = std::max(nv, 1);
    Geometry g;
    const int row = nu + 1;
    for (int j = 0; j <= nv; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(nv);
        for (int i = 0; i <= nu; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(nu);
            g.positions.push_back(fn(u, v));
            g.uvs.push_back({u, v});
            if (color) g.colors.push_back(color(u, v));
        }
    }
    auto at = [&](int i, int j) { return g.positions[static_cast<std::size_t>(j * row + i)]; };
    g.normals.resize(g.positions.size());
    std::vector<bool> degenerate(g.positions.size(), false);
    // A row shrunk almost to a point (a pole that rounding kept from closing) gives normals of
    // no use across it, as a true point does: it counts as one.
    std::vector<bool> pole_row(static_cast<std::size_t>(nv + 1), false);
    // Compares a row's greatest distance from its first point with its mean distance to a
    // neighbouring row: at a mean of 0.02 it counts as a pole below 0.0002. A grid with a single
    // cell in v skips the test.
    for (int j = 0; j <= nv && nv > 1; ++j) {
        const int other = j == 0 ? 1 : j - 1;
        float span = 0.0f;
        float gap = 0.0f;
        for (int i = 0; i <= nu; ++i) {
            span = std::max(span, glm::distance(at(i, j), at(0, j)));
            gap += glm::distance(at(i, j), at(i, other));
        }
        pole_row[static_cast<std::size_t>(j)] = span < 0.01f * gap / static_cast<float>(nu + 1);
    }
    for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) {
            int i0 = i - 1;
            int i1 = i + 1;
            // Column nu repeats column 0, so the neighbours across the seam are nu - 1 and 1. Both
            // seam columns then get the same normal and no line shows. Without wrapping, an edge
            // uses the difference to its one inner neighbour.
            if (wrap_u) {
                if (i0 < 0) i0 = nu - 1;
                if (i1 > nu) i1 = 1;
            } else {
                i0 = std::max(i0, 0);
                i1 = std::min(i1, nu);
            }
            const int j0 = std::max(j - 1, 0);
            const int j1 = std::min(j + 1, nv);
            glm::vec3 n = glm::cross(at(i1, j) - at(i0, j), at(i, j1) - at(i, j0));
            if (flip) n = -n;
            const std::size_t idx = static_cast<std::size_t>(j * row + i);
            const float len = glm::length(n);
            if (len > 1e-10f && !pole_row[static_cast<std::size_t>(j)]) {
                g.normals[idx] = n / len;
            } else {
                degenerate[idx] = true;
            }
        }
    }
    // Where the grid closes into a point (a cushion's top), the point takes the mean of the
    // normals of the row next to it.
    for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) {
            const std::size_t idx = static_cast<std::size_t>(j * row + i);
            if (!degenerate[idx]) continue;
            // The first row looks to row 1 and the last to row nv - 1; a point in between, such as
            // a leaf's tip, uses the rest of its own row.
            const int nj = j == 0 ? 1 : (j == nv ? nv - 1 : j);
            glm::vec3 sum(0.0f);
            // Stops before the last column, which on a wrapped surface would count the first one
            // twice. Degenerate points are left out of the sum, so the order in which they are
            // filled makes no difference.
            for (int k = 0; k < nu; ++k) {
                const std::size_t o = static_cast<std::size_t>(nj * row + k);
                if (!degenerate[o]) sum += g.normals[o];
            }
            g.normals[idx] = unit_or(sum, {0.0f, 1.0f, 0.0f});
        }
    }
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            const auto a = static_cast<std::uint32_t>(j * row + i);
            add_quad(g, a, a + 1, a + 1 + static_cast<std::uint32_t>(row), a + static_cast<std::uint32_t>(row));
        }
    }
    orient_to_normals(g);
    return g;
}

// fn describes the face the normals point out of; the other face lies thickness behind it, against
// the normals. So flip decides not only the shading but also to which side the sheet gains its
// thickness.
Geometry make_thick_sheet(int nu, int nv, const SurfaceFn& fn, float thickness, bool flip) {
    Geometry top = make_param_surface(nu, nv, fn, flip, false);
    // The same limits as in make_param_surface, which raised only its own copies; row must match
    // the grid that it built.
    nu = std::max(nu, 1);
    nv = std::max(nv, 1);
    const int row = nu + 1;
    Geometry g = top;
    const auto count = static_cast<std::uint32_t>(top.positions.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        add_vertex(g, top.positions[k] - top.normals[k] * thickness, -top.normals[k], top.uvs[k]);
    }
    // The back face reuses the front's triangles, shifted by count, with two corners swapped
    // because it looks the other way.
    for (std::size_t t = 0; t + 2 < top.indices.size(); t += 3) {
        g.indices.insert(g.indices.end(), {top.indices[t] + count, top.indices[t + 2] + count, top.indices[t + 1] + count});
    }
    // The hem: one strip along each edge of the grid, facing away from the sheet.
    auto idx = [&](int i, int j) { return static_cast<std::uint32_t>(j * row + i); };
    // index_of gives the vertex at each step along an edge, inward_of its neighbour one cell into
    // the sheet; the line between them tells which way is out. The strip has its own vertices, as
    // the faces' normals would not suit it.
    auto hem = [&](auto&& index_of, int steps, auto&& inward_of) {
        const auto first = static_cast<std::uint32_t>(g.positions.size());
        for (int s = 0; s <= steps; ++s) {
            const std::uint32_t k = index_of(s);
            const glm::vec3 out = unit_or(top.positions[k] - top.positions[inward_of(s)], top.normals[k]);
            const float u = static_cast<float>(s) / static_cast<float>(steps);
            // Tilting the normals by 0.3 towards either face, about 17 degrees, shades the thin
            // hem as if rounded. Where edge and neighbour coincide, out is the sheet's normal
            // itself, and the lower row still keeps 0.7 of it rather than zero.
            add_vertex(g, top.positions[k], glm::normalize(out + top.normals[k] * 0.3f), {u, 0.0f});
            add_vertex(g, top.positions[k] - top.normals[k] * thickness, glm::normalize(out - top.normals[k] * 0.3f),
                       {u, 1.0f});
        }
        for (int s = 0; s < steps; ++s) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(2 * s);
            add_quad(g, a, a + 2, a + 3, a + 1);
        }
    };
    hem([&](int s) { return idx(s, 0); }, nu, [&](int s) { return idx(s, 1); });
    hem([&](int s) { return idx(s, nv); }, nu, [&](int s) { return idx(s, nv - 1); });
    hem([&](int s) { return idx(0, s); }, nv, [&](int s) { return idx(1, s); });
    hem([&](int s) { return idx(nu, s); }, nv, [&](int s) { return idx(nu - 1, s); });
    orient_to_normals(g);
    return g;
}

// Treats the cloth as a flat sheet measured along its surface, then bends what reaches past an
// edge round a quarter circle and lets the rest hang. Folds and an uneven hem are added to the
// hanging part, puffs to the flat part. z_to has to be greater than z_from.
Geometry make_drape(const Drape& d) {
    const float r = std::max(d.edge_radius, 0.001f);
    const float drop = std::max(d.drop, r);
    const float turn = 0.5f * PI * r;           // the length that turns over the edge
    // With edge radius 0.04 and drop 0.3 the turn takes 0.063 of cloth and the straight part 0.26,
    // so 0.323 lies beyond the edge.
    const float hang = turn + (drop - r);       // the length beyond the edge in all
    const float left = d.drop_left ? hang : 0.0f;
    const float right = d.drop_right ? hang : 0.0f;
    const float back = d.drop_back ? hang : 0.0f;
    const float front = d.drop_front ? hang : 0.0f;
    // Beyond an edge by `s` along the cloth: how far out it comes and how far down it hangs.
    auto bend = [&](float s, float& out, float& down) {
        if (s <= 0.0f) {
            out = 0.0f;
            down = 0.0f;
        } else if (s < turn) {
            // An arc of length s on radius r turns by s / r. At s = turn both branches give out =
            // r and down = r, so the cloth has no step there.
            const float a = s / r;
            out = r * std::sin(a);
            down = r * (1.0f - std::cos(a));
        } else {
            out = r;
            down = r + (s - turn);
        }
    };
    const float hang_span = std::max(drop - r, 1e-4f);
    // fn holds copies of d and bend, but bend itself refers to r and turn in this call, so fn must
    // not be kept after make_drape returns.
    SurfaceFn fn = [=](float u, float v) {
        // u is spread evenly over the cloth's whole width, hanging parts included. On a side
        // without a drop the cloth ends exactly at the edge.
        const float sx = -d.half_x - left + u * (2.0f * d.half_x + left + right);
        const float sz = d.z_from - back + v * (d.z_to - d.z_from + back + front);
        float ox = 0.0f, dx = 0.0f, oz = 0.0f, dz = 0.0f;
        float x = sx;
        float z = sz;
        if (sx > d.half_x) {
            bend(sx - d.half_x, ox, dx);
            x = d.half_x + ox;
        } else if (sx < -d.half_x) {
            bend(-d.half_x - sx, ox, dx);
            x = -d.half_x - ox;
        }
        if (sz > d.z_to) {
            bend(sz - d.z_to, oz, dz);
            z = d.z_to + oz;
        } else if (sz < d.z_from) {
            bend(d.z_from - sz, oz, dz);
            z = d.z_from - oz;
        }
        // At a corner the cloth goes past two edges at once; it moves out along both axes but
        // hangs only as deep as the deeper of the two, not their sum.
        const float down = std::max(dx, dz);
        // Folds grow from nothing where the cloth leaves the edge to their full depth at the hem.
        const float tx = std::clamp((dx - r) / hang_span, 0.0f, 1.0f);
        const float tz = std::clamp((dz - r) / hang_span, 0.0f, 1.0f);
        const float k = 2.0f * PI / std::max(d.fold_length, 0.01f);
        // The wave runs along the edge and pushes the cloth in and out across it. The added 0.015
        // moves its middle outwards, so folds up to that depth do not reach in past the edge's
        // curve.
        if (tx > 0.0f) {
            const float side = sx > 0.0f ? 1.0f : -1.0f;
            x += side * (d.fold_depth * std::sin(k * sz + d.fold_phase) + 0.015f) * tx;
        }
        if (tz > 0.0f) {
            const float side = sz > d.z_to ? 1.0f : -1.0f;
            z += side * (d.fold_depth * std::sin(k * sx * 1.13f + d.fold_phase + 1.3f) + 0.015f) * tz;
        }
        float y = d.top - down;
        y += 0.008f * std::sin(k * 0.7f * (sx + sz) + d.fold_phase) * std::max(tx, tz);  // an uneven hem
        // Falls from 1 on top to 0 once the cloth is half an edge radius down, so the puffs fade
        // out before the hanging part.
        const float flat = 1.0f - std::clamp(down / (0.5f * r), 0.0f, 1.0f);
        if (flat > 0.0f) {
            const float p = 2.0f * PI / std::max(d.puff_size, 0.05f);
            const float quilt = 0.5f + 0.5f * std::cos(p * sx) * std::cos(p * sz);
            const float wrinkle = std::sin(3.1f * sx + 1.7f * sz + d.fold_phase) * std::sin(2.3f * sz - 0.9f * sx);
            // The quilt term only lowers the surface, with its crowns at d.top; wrinkles add at
            // most 0.4 of the puff either way. With puff 0.02 the height stays between 0.028 below
            // and 0.008 above d.top.
            y += flat * (d.puff * quilt + 0.4f * d.puff * wrinkle - d.puff);
        }
        return glm::vec3(x, y, z);
    };
    // u runs along +x and v along +z, whose cross product points down; the flip makes the normals
    // face up and puts the thickness below.
    return make_thick_sheet(d.cells_x, d.cells_z, fn, d.thickness, true);
}

// A rounded block centred on the origin. Exponents of 1 give an ellipsoid, smaller ones a boxier
// shape: side_exponent acts on the upright section, plan_exponent on the outline seen from above.
Geometry make_cushion(const glm::vec3& size, float side_exponent, float plan_exponent, float pinch, int segments) {
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // The power is taken of the absolute value and the sign put back, because a negative base with
    // a fractional exponent gives NaN. For example 0.25 to the power 0.5 becomes 0.5, and -0.25
    // becomes -0.5.
    auto c = [](float w, float e) {
        const float v = std::cos(w);
        return std::copysign(std::pow(std::abs(v), e), v);
    };
    auto s = [](float w, float e) {
        const float v = std::sin(w);
        return std::copysign(std::pow(std::abs(v), e), v);
    };
    const int n = std::max(segments, 8);
    SurfaceFn fn = [=](float u, float v) {
        const float theta = 2.0f * PI * u;
        // The float cosine at a pole is not quite zero but about 4e-8, which an exponent of 0.3
        // would raise to 0.006.
        const float phi = -0.5f * PI + PI * v;
        // Exactly zero at the poles, so they close into points rather than tiny rings.
        const float ring = (v <= 0.0f || v >= 1.0f) ? 0.0f : c(phi, side_exponent);
        const float x = h.x * ring * c(theta, plan_exponent);
        const float z = h.z * ring * s(theta, plan_exponent);
        // Zero on both axes and largest towards the four corners. A value of 0.5 with pinch 0.4
        // leaves 1 - 0.4 * 0.25 = 0.9 of the height there.
        const float corner = (h.x > TINY ? std::abs(x) / h.x : 0.0f) * (h.z > TINY ? std::abs(z) / h.z : 0.0f);
        const float y = h.y * s(phi, side_exponent) * (1.0f - pinch * corner * corner);
        return glm::vec3(x, y, z);
    };
    Geometry g = make_param_surface(2 * n, n, fn, false, true);
    // The grid's direction decides which way its normals point; a cushion's point outwards.
    float outward = 0.0f;
    // The origin lies inside the cushion, so an outward normal agrees with its position. With this
    // grid they start out inward: at theta = 0 the steps are +z and +y, whose cross product is -x.
    for (std::size_t k = 0; k < g.positions.size(); ++k) outward += glm::dot(g.normals[k], g.positions[k]);
    if (outward < 0.0f) {
        for (glm::vec3& nrm : g.normals) nrm = -nrm;
        orient_to_normals(g);
    }
    return g;
}

// Sweeps an ellipse along the path, with each point's radius across and radius * flatten along the
// ring's own y axis, which follows up where one is given. Radius 0.02 with flatten 0.25 makes a
// band 0.04 wide and 0.01 thick. Fewer than two points give an empty mesh.
Geometry make_tube(std::span<const TubePoint> path, int sides, bool cap_start, bool cap_end, float flatten,
                   const glm::vec3& up) {
    Geometry g;
    const std::size_t n = path.size();
    if (n < 2) return g;
    sides = std::max(sides, 3);
    std::vector<glm::vec3> tangent(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which halves the
        // bend between rings; the ends use their only segment.
        const glm::vec3 a = path[i == 0 ? 0 : i - 1].p;
        const glm::vec3 b = path[i + 1 == n ? n - 1 : i + 1].p;
        tangent[i] = unit_or(b - a, {0.0f, 1.0f, 0.0f});
    }
    const bool use_up = glm::length(up) > TINY;
    std::vector<glm::vec3> xs(n), ys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 t = tangent[i];
        glm::vec3 y;
        // Within about 2.6 degrees of the path, up leaves too little across it to give a steady
        // axis, so such a ring takes its axis from the one before, or from a world axis if it is
        // the first.
        if (use_up && std::abs(glm::dot(glm::normalize(up), t)) < 0.999f) {
            y = glm::normalize(up - glm::dot(up, t) * t);
        } else if (i == 0) {
            const glm::vec3 any = std::abs(t.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
            y = glm::normalize(any - glm::dot(any, t) * t);
        } else {
            // Carried along from the previous ring, so the tube does not twist.
            y = unit_or(ys[i - 1] - glm::dot(ys[i - 1], t) * t, ys[i - 1]);
        }
        ys[i] = y;
        xs[i] = glm::normalize(glm::cross(y, t));
    }
    float length = 0.0f;
    std::vector<float> along(n, 0.0f);
    // Adds each step to length and stores the running sum, so length holds the whole path's length
    // afterwards.
    for (std::size_t i = 1; i < n; ++i) along[i] = length += glm::distance(path[i - 1].p, path[i].p);
    const auto stride = static_cast<std::uint32_t>(sides + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = std::max(path[i].radius, 0.0f);
        const float b = a * flatten;
        for (int k = 0; k <= sides; ++k) {
            const float phi = 2.0f * PI * static_cast<float>(k) / static_cast<float>(sides);
            const glm::vec3 off = std::cos(phi) * xs[i] * a + std::sin(phi) * ys[i] * b;
            // An ellipse's normal divides by the half axes where the offset multiplies by them: at
            // 45 degrees with flatten 0.25 the offset leans 4 to 1 towards x, the normal 1 to 4
            // towards y.
            const glm::vec3 nrm = unit_or(std::cos(phi) * xs[i] / std::max(a, TINY) + std::sin(phi) * ys[i] / std::max(b, TINY),
                                          xs[i]);
            add_vertex(g, path[i].p + off, nrm,
                       {static_cast<float>(k) / static_cast<float>(sides), length > TINY ? along[i] / length : 0.0f});
        }
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        for (std::uint32_t k = 0; k < stride - 1; ++k) {
            const std::uint32_t a = i * stride + k;
            add_quad(g, a, a + 1, a + 1 + stride, a + stride);
        }
    }
    auto cap = [&](std::size_t i, const glm::vec3& nrm) {
        const std::uint32_t centre = add_vertex(g, path[i].p, nrm, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(g.positions.size());
        for (int k = 0; k < sides; ++k) {
            // The rings were added first, so ring i starts at i * stride even after a cap has been
            // appended. The rim is copied to give the cap its flat normal.
            add_vertex(g, g.positions[i * stride + static_cast<std::size_t>(k)], nrm, {0.5f, 0.5f});
        }
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(sides); ++k) {
            g.indices.insert(g.indices.end(), {centre, first + k, first + (k + 1) % static_cast<std::uint32_t>(sides)});
        }
    };
    if (cap_start) cap(0, -tangent[0]);
    if (cap_end) cap(n - 1, tangent[n - 1]);
    orient_to_normals(g);
    return g;
}

// The leaf grows from the origin along +z, with u along its length and v across it. Its width is a
// sine that is zero at both ends.
Geometry make_leaf(const LeafShape& shape, int along, int across) {
    // Kept away from 0 and 1, where the logarithm below would be infinite or zero. A widest of
    // 0.25 gives k = 0.5: at u = 0.25 the power is 0.5 and the sine reaches 1.
    const float widest = std::clamp(shape.widest, 0.05f, 0.95f);
    const float k = std::log(0.5f) / std::log(widest);  // u^k = 1/2 at the widest point
    const float half_w = shape.width * 0.5f;
    SurfaceFn fn = [=](float u, float v) {
        const float s = 2.0f * v - 1.0f;
        const float profile = std::sin(PI * std::pow(u, k));
        const float w = half_w * profile;
        // fold lifts the two edges above the midrib, most where the leaf is widest. droop grows
        // with the square of u, so halfway along only a quarter of it shows.
        const float y = shape.fold * s * s * profile - shape.droop * u * u;
        return glm::vec3(s * w, y, u * shape.length);
    };
    ColorFn color = [=](float, float v) {
        const float s = std::abs(2.0f * v - 1.0f);
        return glm::mix(shape.midrib, shape.edge, std::pow(s, 1.5f));
    };
    // Twice across makes the number of cells even, so a line of vertices lies at v = 0.5 and
    // carries the midrib's colour and crease.
    Geometry g = make_param_surface(std::max(along, 2), std::max(across, 1) * 2, fn, false, false, color);
    // A leaf faces up.
    float up = 0.0f;
    for (const glm::vec3& nrm : g.normals) up += nrm.y;
    if (up < 0.0f) {
        for (glm::vec3& nrm : g.normals) nrm = -nrm;
        orient_to_normals(g);
    }
    return g;
}

// The panel stands in the xy plane, centred on the origin, with its thickness along z. The hole
// has to lie wholly inside it, since the faces are strips from the hole's rim out to the edge
// along shared angles.
Geometry make_panel_with_hole(const glm::vec2& size, float thickness, const glm::vec2& hole_center, float hole_radius,
                              int segments) {
    Geometry g;
    const glm::vec2 half = glm::abs(size) * 0.5f;
    const float hz = std::abs(thickness) * 0.5f;
    // Angles around the hole: even steps plus the four corners, so the outer edge keeps them.
    std::vector<float> angles;
    const int n = std::max(segments, 8);
    for (int k = 0; k < n; ++k) angles.push_back(2.0f * PI * static_cast<float>(k) / static_cast<float>(n));
    const glm::vec2 corners[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    for (const glm::vec2& c : corners) {
        float a = std::atan2(c.y - hole_center.y, c.x - hole_center.x);
        // atan2 gives -pi to pi, while the even steps run from 0 to 2 pi; a corner at -135 degrees
        // becomes 225.
        if (a < 0.0f) a += 2.0f * PI;
        angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    // A corner can fall on an even step and would leave a strip without width: a square with a
    // central hole and 8 segments ends up with 8 angles, not 12. The removal compares neighbours
    // only, hence the sort first.
    angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return std::abs(a - b) < 1e-5f; }),
                 angles.end());
    auto edge_point = [&](float a) {
        const glm::vec2 d{std::cos(a), std::sin(a)};
        float t = 1e9f;
        // Takes the nearer of the two edge lines the ray heads for. With half sizes 0.5 and 0.3
        // and a central hole, at 45 degrees x allows 0.707 and y 0.424, so the ray ends on the top
        // edge.
        if (std::abs(d.x) > TINY) t = std::min(t, ((d.x > 0.0f ? half.x : -half.x) - hole_center.x) / d.x);
        if (std::abs(d.y) > TINY) t = std::min(t, ((d.y > 0.0f ? half.y : -half.y) - hole_center.y) / d.y);
        return hole_center + d * t;
    };
    const auto count = static_cast<std::uint32_t>(angles.size());
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? hz : -hz;
        const glm::vec3 nrm{0.0f, 0.0f, side == 0 ? 1.0f : -1.0f};
        const auto first = static_cast<std::uint32_t>(g.positions.size());
        for (float a : angles) {
            const glm::vec2 in = hole_center + glm::vec2(std::cos(a), std::sin(a)) * hole_radius;
            const glm::vec2 out = edge_point(a);
            add_vertex(g, {in.x, in.y, z}, nrm, {0.5f + 0.5f * in.x / half.x, 0.5f - 0.5f * in.y / half.y});
            add_vertex(g, {out.x, out.y, z}, nrm, {0.5f + 0.5f * out.x / half.x, 0.5f - 0.5f * out.y / half.y});
        }
        for (std::uint32_t k = 0; k < count; ++k) {
            const std::uint32_t a = first + 2 * k;
            // Each angle adds an inner and an outer vertex, hence the 2. The ring closes onto its
            // first pair, which is possible because the uvs here come from the position and have
            // no seam.
            const std::uint32_t b = first + 2 * ((k + 1) % count);
            add_quad(g, a, b, b + 1, a + 1);
        }
    }
    // The inside of the hole, facing its middle.
    const auto wall = static_cast<std::uint32_t>(g.positions.size());
    for (float a : angles) {
        const glm::vec2 d{std::cos(a), std::sin(a)};
        const glm::vec2 p = hole_center + d * hole_radius;
        add_vertex(g, {p.x, p.y, hz}, {-d.x, -d.y, 0.0f}, {a / (2.0f * PI), 0.0f});
        add_vertex(g, {p.x, p.y, -hz}, {-d.x, -d.y, 0.0f}, {a / (2.0f * PI), 1.0f});
    }
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t a = wall + 2 * k;
        const std::uint32_t b = wall + 2 * ((k + 1) % count);
        add_quad(g, a, b, b + 1, a + 1);
    }
    // The four outer edges: top, left, bottom, right.
    constexpr glm::vec3 EDGE_NORMALS[4] = {{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    // The corners run from top right anticlockwise, so side c goes from corner c to the next and
    // the order of EDGE_NORMALS must match. Each side has its own four vertices, which keeps the
    // edges sharp.
    for (int c = 0; c < 4; ++c) {
        const glm::vec2 p = corners[c];
        const glm::vec2 q = corners[(c + 1) % 4];
        const glm::vec3 nrm = EDGE_NORMALS[c];
        const std::uint32_t a = add_vertex(g, {p.x, p.y, hz}, nrm, {0.0f, 0.0f});
        const std::uint32_t b = add_vertex(g, {q.x, q.y, hz}, nrm, {1.0f, 0.0f});
        const std::uint32_t cc = add_vertex(g, {q.x, q.y, -hz}, nrm, {1.0f, 1.0f});
        const std::uint32_t d = add_vertex(g, {p.x, p.y, -hz}, nrm, {0.0f, 1.0f});
        add_quad(g, a, b, cc, d);
    }
    orient_to_normals(g);
    return g;
}

}  // namespace fellnest::props
