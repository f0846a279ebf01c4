/*
 * Meshes the zero level of a field that is negative inside, then evens out the triangles.
 * surface_nets samples the field on a grid, puts a vertex in each sampled cell the surface
 * crosses, joins them by quads and lets split_pinches part sheets that share a vertex. remesh runs
 * a Remesher over the result in place, splitting, collapsing, flipping and relaxing for a number
 * of rounds. Dead triangles and vertices stay in its arrays until compact, which has to come last.
 */
#include "content/cat/iso_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

#include <glm/geometric.hpp>

namespace fellnest::catgen {

namespace {

constexpr int BLOCK = 8;  // cells per side of a block that is evaluated as a whole or not at all

struct Grid {
    int nx, ny, nz;  // points per axis
    glm::vec3 lo;
    float cell;
    std::vector<float> value;  // NaN until computed

    // x runs fastest, then y, then z. The same number also names a cell by its lowest corner.
    std::size_t index(int i, int j, int k) const {
        return (std::size_t(k) * std::size_t(ny) + std::size_t(j)) * std::size_t(nx) + std::size_t(i);
    }
    glm::vec3 point(int i, int j, int k) const { return lo + glm::vec3(float(i), float(j), float(k)) * cell; }
};

void split_pinches(TriMesh& m);

}  // namespace

// Central differences along each axis. The field grows outwards, so the normal points out of the
// body. Where the gradient vanishes the result is straight up, so callers still get a unit vector.
glm::vec3 field_normal(const Field& field, glm::vec3 p) {
    constexpr float e = 0.0002f;
    const glm::vec3 g(field(p + glm::vec3(e, 0, 0)) - field(p - glm::vec3(e, 0, 0)),
                      field(p + glm::vec3(0, e, 0)) - field(p - glm::vec3(0, e, 0)),
                      field(p + glm::vec3(0, 0, e)) - field(p - glm::vec3(0, 0, e)));
    const float len = glm::length(g);
    return len > 0.0f ? g / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Newton steps along the gradient, at most four of them, so the result can stop short of the
// surface: no point travels farther than about 0.016. Callers that care, such as try_split, check
// where it landed.
glm::vec3 project_to_surface(const Field& field, glm::vec3 p) {
    for (int it = 0; it < 4; ++it) {
        const float d = field(p);
        if (std::abs(d) < 1e-6f) break;
        constexpr float e = 0.0002f;
        const glm::vec3 g(field(p + glm::vec3(e, 0, 0)) - field(p - glm::vec3(e, 0, 0)),
                          field(p + glm::vec3(0, e, 0)) - field(p - glm::vec3(0, e, 0)),
                          field(p + glm::vec3(0, 0, e)) - field(p - glm::vec3(0, 0, e)));
        const glm::vec3 grad = g / (2.0f * e);
        const float g2 = glm::dot(grad, grad);
        // A nearly flat field gives no usable direction, and dividing by its tiny slope would
        // throw the point far away.
        if (g2 < 1e-8f) break;
        // Dividing by the squared slope turns the field's value into a distance: at d = 0.002 and
        // a slope of 2 the step is 0.001 long.
        glm::vec3 step = grad * (d / g2);
        const float len = glm::length(step);
        if (len > 0.004f) step *= 0.004f / len;  // never jump across a thin part
        p -= step;
    }
    return p;
}

// The box must leave room round the surface: edges on the grid's outer faces get no quad, so a
// surface reaching them would stay open there.
TriMesh surface_nets(const Field& field, glm::vec3 lo, glm::vec3 hi, float cell) {
    Grid g;
    g.lo = lo;
    g.cell = cell;
    // Cells are rounded up and one point is added to close the last cell: a width of 3.3 cells
    // gives 4 cells and 5 points.
    g.nx = int(std::ceil((hi.x - lo.x) / cell)) + 1;
    g.ny = int(std::ceil((hi.y - lo.y) / cell)) + 1;
    g.nz = int(std::ceil((hi.z - lo.z) / cell)) + 1;
    g.value.assign(std::size_t(g.nx) * std::size_t(g.ny) * std::size_t(g.nz), std::numeric_limits<float>::quiet_NaN());

    // Which blocks can hold the surface: the field at the block's centre is nearer than the
    // block's half diagonal (with room for a field that is only roughly a distance).
    const int bx = (g.nx - 1 + BLOCK - 1) / BLOCK;
    const int by = (g.ny - 1 + BLOCK - 1) / BLOCK;
    const int bz = (g.nz - 1 + BLOCK - 1) / BLOCK;
    // The block counts are rounded up too, so 17 cells take 3 blocks and the last one may reach
    // past the grid.
    std::vector<char> live(std::size_t(bx) * std::size_t(by) * std::size_t(bz), 0);
    // This comes to about 11.1 cells, against a true half diagonal of about 6.9. The spare factor
    // of 1.6 covers fields whose values grow up to that much faster than the distance; a steeper
    // field could lose blocks that hold surface.
    const float reach = float(BLOCK) * cell * 0.5f * std::sqrt(3.0f) * 1.6f;
    for (int k = 0; k < bz; ++k) {
        for (int j = 0; j < by; ++j) {
            for (int i = 0; i < bx; ++i) {
                const glm::vec3 c = lo + (glm::vec3(float(i), float(j), float(k)) + 0.5f) * (float(BLOCK) * cell);
                live[(std::size_t(k) * std::size_t(by) + std::size_t(j)) * std::size_t(bx) + std::size_t(i)] =
                    std::abs(field(c)) < reach ? 1 : 0;
            }
        }
    }
    auto value = [&](int i, int j, int k) {
        // Each point is shared by up to eight cells, so its value is kept after the first
        // evaluation. Points that no live block asks for are never evaluated.
        float& v = g.value[g.index(i, j, k)];
        if (std::isnan(v)) v = field(g.point(i, j, k));
        return v;
    };

    // One vertex per cell that the surface passes through, at the mean of its edge crossings.
    std::unordered_map<std::size_t, std::uint32_t> cell_vertex;
    TriMesh mesh;
    // A corner's number is x + 2y + 4z, so corner 5 is (1, 0, 1). The edges below run along x,
    // then y, then z, four of each.
    static constexpr int CORNER[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    static constexpr int EDGE[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    auto cell_key = [&](int i, int j, int k) { return g.index(i, j, k); };
    // The hash map has no fixed order of iteration, so the quads are made by walking this list,
    // which keeps the triangle order repeatable.
    std::vector<std::array<int, 3>> cells;  // cells with a vertex, in creation order
    for (int k = 0; k < g.nz - 1; ++k) {
        for (int j = 0; j < g.ny - 1; ++j) {
            for (int i = 0; i < g.nx - 1; ++i) {
                if (!live[(std::size_t(k / BLOCK) * std::size_t(by) + std::size_t(j / BLOCK)) * std::size_t(bx) + std::size_t(i / BLOCK)]) continue;
                float v[8];
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    v[c] = value(i + CORNER[c][0], j + CORNER[c][1], k + CORNER[c][2]);
                    // A value of exactly zero counts as outside. The edge tests below use the same
                    // rule, so cells and quads agree on what is crossed.
                    inside += v[c] < 0.0f ? 1 : 0;
                }
                // Past this test the corners have mixed signs, so at least one edge is crossed and
                // n cannot be zero.
                if (inside == 0 || inside == 8) continue;
                glm::vec3 sum(0.0f);
                int n = 0;
                for (const auto& e : EDGE) {
                    const float a = v[e[0]];
                    const float b = v[e[1]];
                    if ((a < 0.0f) == (b < 0.0f)) continue;
                    // The crossing by linear interpolation: a = -0.001 and b = 0.003 give t =
                    // 0.25. The signs differ, so a - b is not zero.
                    const float t = a / (a - b);
                    const glm::vec3 pa(CORNER[e[0]][0], CORNER[e[0]][1], CORNER[e[0]][2]);
                    const glm::vec3 pb(CORNER[e[1]][0], CORNER[e[1]][1], CORNER[e[1]][2]);
                    sum += pa + (pb - pa) * t;
                    ++n;
                }
                cell_vertex.emplace(cell_key(i, j, k), std::uint32_t(mesh.positions.size()));
                mesh.positions.push_back(g.point(i, j, k) + sum / float(n) * cell);
                cells.push_back({i, j, k});
            }
        }
    }

    // A quad around every grid edge that the surface crosses, joining the four cells about it.
    auto quad = [&](std::array<int, 3> c0, std::array<int, 3> c1, std::array<int, 3> c2, std::array<int, 3> c3, bool flip) {
        std::uint32_t q[4];
        const std::array<int, 3> cs[4] = {c0, c1, c2, c3};
        for (int n = 0; n < 4; ++n) {
            const auto it = cell_vertex.find(cell_key(cs[n][0], cs[n][1], cs[n][2]));
            // All four cells about a crossed edge have mixed corners, so one lacks a vertex only
            // if its block was not live. The quad is then left out.
            if (it == cell_vertex.end()) return;
            q[n] = it->second;
        }
        // Swapping two opposite corners reverses the winding. Unflipped quads face along the
        // positive axis, which is outwards when the edge's far end is outside.
        if (flip) std::swap(q[1], q[3]);
        // Split along the shorter diagonal.
        const float d02 = glm::distance(mesh.positions[q[0]], mesh.positions[q[2]]);
        const float d13 = glm::distance(mesh.positions[q[1]], mesh.positions[q[3]]);
        if (d02 <= d13) {
            mesh.triangles.push_back({q[0], q[1], q[2]});
            mesh.triangles.push_back({q[0], q[2], q[3]});
        } else {
            mesh.triangles.push_back({q[0], q[1], q[3]});
            mesh.triangles.push_back({q[1], q[2], q[3]});
        }
    };
    // A crossed edge gives the cell it starts from mixed corners, so walking the cells with a
    // vertex finds it, and finds it once.
    for (const auto& c : cells) {
        const int i = c[0], j = c[1], k = c[2];
        const float v0 = value(i, j, k);
        // The cell's lowest corner starts three edges, along x, y and z.
        if (j > 0 && k > 0) {
            const float v1 = value(i + 1, j, k);
            if ((v0 < 0.0f) != (v1 < 0.0f)) quad({i, j - 1, k - 1}, {i, j, k - 1}, {i, j, k}, {i, j - 1, k}, v1 < 0.0f);
        }
        if (i > 0 && k > 0) {
            const float v1 = value(i, j + 1, k);
            if ((v0 < 0.0f) != (v1 < 0.0f)) quad({i - 1, j, k - 1}, {i - 1, j, k}, {i, j, k}, {i, j, k - 1}, v1 < 0.0f);
        }
        if (i > 0 && j > 0) {
            const float v1 = value(i, j, k + 1);
            if ((v0 < 0.0f) != (v1 < 0.0f)) quad({i - 1, j - 1, k}, {i, j - 1, k}, {i, j, k}, {i - 1, j, k}, v1 < 0.0f);
        }
    }
    split_pinches(mesh);
    return mesh;
}

namespace {

// Where a feature is thinner than a cell (the lips at the mouth's corners), two sheets of the
// surface meet at one cell vertex and edges are shared by four triangles. Pair the triangles
// at such edges by which continue each other best, then give every vertex one copy per fan of
// triangles that hang together around it: the sheets come apart and the mesh is manifold.
void split_pinches(TriMesh& m) {
    const std::size_t tn = m.triangles.size();
    // A triangle without area gives a zero vector, which scores 0 against every partner below.
    auto normal = [&](std::size_t t) {
        const auto& tri = m.triangles[t];
        const glm::vec3 n = glm::cross(m.positions[tri[1]] - m.positions[tri[0]], m.positions[tri[2]] - m.positions[tri[0]]);
        const float len = glm::length(n);
        return len > 0.0f ? n / len : n;
    };
    // Keyed by the edge's two vertices, smaller first; each entry names a triangle and which of
    // its sides lies on the edge. An ordered map keeps the pairing the same on every run.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::pair<std::uint32_t, int>>> by_edge;
    for (std::uint32_t t = 0; t < tn; ++t) {
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t a = m.triangles[t][std::size_t(e)], b = m.triangles[t][std::size_t((e + 1) % 3)];
            by_edge[std::minmax(a, b)].emplace_back(t, e);
        }
    }
    // The triangle across each side, with -1 for a side that has no partner.
    std::vector<std::array<int, 3>> across(tn, {-1, -1, -1});
    for (const auto& [edge, uses] : by_edge) {
        // Triangles that continue each other run along their shared edge in opposite directions,
        // so only a forward use may be paired with a backward one.
        std::vector<std::pair<std::uint32_t, int>> forward, backward;
        for (const auto& u : uses) {
            (m.triangles[u.first][std::size_t(u.second)] == edge.first ? forward : backward).push_back(u);
        }
        std::vector<char> taken(backward.size(), 0);
        for (const auto& f : forward) {
            int best = -1;
            // Below the smallest possible dot product, so even a partner folded right back is
            // taken when no other is left.
            float best_dot = -2.0f;
            for (std::size_t k = 0; k < backward.size(); ++k) {
                const float d = glm::dot(normal(f.first), normal(backward[k].first));
                if (!taken[k] && d > best_dot) {
                    best_dot = d;
                    best = int(k);
                }
            }
            if (best < 0) continue;
            taken[std::size_t(best)] = 1;
            across[f.first][std::size_t(f.second)] = int(backward[std::size_t(best)].first);
            across[backward[std::size_t(best)].first][std::size_t(backward[std::size_t(best)].second)] = int(f.first);
        }
    }
    std::vector<std::vector<std::uint32_t>> around(m.positions.size());
    for (std::uint32_t t = 0; t < tn; ++t) {
        for (std::uint32_t v : m.triangles[t]) around[v].push_back(t);
    }
    // Copies are added to the positions but not to `around`, so they are not visited themselves;
    // each already belongs to a single fan.
    for (std::uint32_t v = 0; v < around.size(); ++v) {
        const auto& fan = around[v];
        if (fan.size() < 2) continue;
        // Components of the triangles about v, joined across the edges through v.
        std::vector<int> group(fan.size(), -1);
        int groups = 0;
        for (std::size_t start = 0; start < fan.size(); ++start) {
            if (group[start] >= 0) continue;
            std::vector<std::size_t> stack = {start};
            group[start] = groups;
            while (!stack.empty()) {
                const std::uint32_t t = fan[stack.back()];
                stack.pop_back();
                for (int e = 0; e < 3; ++e) {
                    const auto& tri = m.triangles[t];
                    // Only the two sides that touch v lead to the next triangle of its fan.
                    if (tri[std::size_t(e)] != v && tri[std::size_t((e + 1) % 3)] != v) continue;
                    const int u = across[t][std::size_t(e)];
                    if (u < 0) continue;
                    for (std::size_t k = 0; k < fan.size(); ++k) {
                        if (fan[k] == std::uint32_t(u) && group[k] < 0) {
                            group[k] = groups;
                            stack.push_back(k);
                        }
                    }
                }
            }
            ++groups;
        }
        // Group 0 keeps the old vertex and each further group gets its own copy at the same place.
        // An ordinary vertex has one group and stays as it is; two sheets of six triangles each
        // end up with six on v and six on the copy.
        for (int g = 1; g < groups; ++g) {
            const auto copy = std::uint32_t(m.positions.size());
            m.positions.push_back(m.positions[v]);
            for (std::size_t k = 0; k < fan.size(); ++k) {
                if (group[k] != g) continue;
                for (auto& w : m.triangles[fan[k]]) {
                    if (w == v) w = copy;
                }
            }
        }
    }
}

// A triangle mesh that can collapse and flip edges in place.
class Remesher {
public:
    // Holds references to all three arguments, so they must outlive the object, and edits the
    // caller's mesh directly.
    Remesher(TriMesh& mesh, const Field& field, const Sizing& sizing) : _m(mesh), _field(field), _sizing(sizing) {
        _alive_tri.assign(_m.triangles.size(), 1);
        _alive_vert.assign(_m.positions.size(), 1);
        _tris_of.resize(_m.positions.size());
        for (std::uint32_t t = 0; t < _m.triangles.size(); ++t) {
            for (std::uint32_t v : _m.triangles[t]) _tris_of[v].push_back(t);
        }
        // Vertices on edges that are not shared by exactly two triangles stay where they are.
        _locked.assign(_m.positions.size(), 0);
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
        for (const auto& t : _m.triangles) {
            for (int e = 0; e < 3; ++e) {
                const std::uint32_t a = std::min(t[e], t[(e + 1) % 3]);
                const std::uint32_t b = std::max(t[e], t[(e + 1) % 3]);
                ++uses[{a, b}];
            }
        }
        for (const auto& [edge, count] : uses) {
            if (count != 2) _locked[edge.first] = _locked[edge.second] = 1;
        }
    }

    // Splits every edge longer than the sizing allows at its middle, moved onto the surface; a
    // middle that the surface would carry off (across a thin gap onto another sheet) is left out.
    void split_long_edges() {
        // A half may still be too long, so the passes repeat: an edge at 6 times the wanted length
        // needs about three, going through 3 and 1.5 to 0.75.
        for (int pass = 0; pass < 4; ++pass) {
            std::vector<std::tuple<float, std::uint32_t, std::uint32_t>> edges;
            for (std::uint32_t t = 0; t < _m.triangles.size(); ++t) {
                if (!_alive_tri[t]) continue;
                for (int e = 0; e < 3; ++e) {
                    const std::uint32_t a = _m.triangles[t][e];
                    const std::uint32_t b = _m.triangles[t][(e + 1) % 3];
                    if (a > b) continue;
                    const float r = ratio(a, b);
                    // The negated ratio sorts the longest edges first, and equal ones by vertex
                    // number.
                    if (r > HIGH) edges.emplace_back(-r, a, b);
                }
            }
            std::sort(edges.begin(), edges.end());
            int done = 0;
            // A split removes no edge but its own, so the rest of the list stays valid while it is
            // worked through.
            for (const auto& [r, a, b] : edges) {
                if (_locked[a] || _locked[b]) continue;
                if (try_split(a, b)) ++done;
            }
            if (done == 0) break;
        }
    }

    void collapse_short_edges() {
        for (int pass = 0; pass < 8; ++pass) {
            std::vector<std::tuple<float, std::uint32_t, std::uint32_t>> edges;
            for (std::uint32_t t = 0; t < _m.triangles.size(); ++t) {
                if (!_alive_tri[t]) continue;
                for (int e = 0; e < 3; ++e) {
                    const std::uint32_t a = _m.triangles[t][e];
                    const std::uint32_t b = _m.triangles[t][(e + 1) % 3];
                    if (a > b) continue;  // each edge once (the other triangle lists it b, a)
                    const float r = ratio(a, b);
                    if (r < LOW) edges.emplace_back(r, a, b);
                }
            }
            std::sort(edges.begin(), edges.end());
            int done = 0;
            for (const auto& [r, a, b] : edges) {
                // Earlier collapses of this pass may have removed either end.
                if (!_alive_vert[a] || !_alive_vert[b] || _locked[a] || _locked[b]) continue;
                // The surviving end has moved, so the length is measured again. Pairs that no
                // longer share an edge are turned down by try_collapse.
                if (ratio(a, b) >= LOW) continue;
                if (try_collapse(a, b)) ++done;
            }
            if (done == 0) break;
        }
    }

    void flip_edges() {
        for (std::uint32_t t = 0; t < _m.triangles.size(); ++t) {
            if (!_alive_tri[t]) continue;
            for (int e = 0; e < 3; ++e) {
                if (!_alive_tri[t]) break;
                const std::uint32_t a = _m.triangles[t][e];
                const std::uint32_t b = _m.triangles[t][(e + 1) % 3];
                const std::uint32_t c = _m.triangles[t][(e + 2) % 3];
                if (_locked[a] || _locked[b]) continue;
                const int u = other_triangle(t, a, b);
                if (u < 0) continue;
                const std::uint32_t d = third(std::uint32_t(u), a, b);
                // If c and d are already joined, the flip would lay a second edge between them and
                // break the manifold.
                if (c == d || are_neighbours(c, d)) continue;
                // Six triangles about a vertex is the goal. Valences of 7, 7, 5 and 5 score 4
                // before the flip and 0 after it, so it is done; a tie is not, which keeps flips
                // from going back and forth.
                const int before = dev(valence(a)) + dev(valence(b)) + dev(valence(c)) + dev(valence(d));
                const int after = dev(valence(a) - 1) + dev(valence(b) - 1) + dev(valence(c) + 1) + dev(valence(d) + 1);
                if (after >= before) continue;
                // The new pair keeps the winding: (a, b, c) and (b, a, d) become (c, a, d), (d, b, c).
                const glm::vec3 n_old = tri_normal(a, b, c) + tri_normal(b, a, d);
                const glm::vec3 n1 = tri_normal(c, a, d);
                const glm::vec3 n2 = tri_normal(d, b, c);
                // Both new triangles must face the same way as the old pair. This also rules out
                // zero normals before they are normalised below.
                if (glm::dot(n1, n_old) <= 0.0f || glm::dot(n2, n_old) <= 0.0f) continue;
                // The new pair may bend by at most about 46 degrees across its shared edge.
                if (glm::dot(glm::normalize(n1), glm::normalize(n2)) < 0.7f) continue;
                // Turns down a flip that would leave a corner sharper than about 10 degrees.
                if (min_angle_cos(c, a, d) > 0.985f || min_angle_cos(d, b, c) > 0.985f) continue;
                replace_triangle(t, {c, a, d});
                replace_triangle(std::uint32_t(u), {d, b, c});
            }
        }
    }

    void relax() {
        // The new positions are worked out from the old ones and swapped in together, so the
        // result does not depend on the vertex order.
        std::vector<glm::vec3> next = _m.positions;
        for (std::uint32_t v = 0; v < _m.positions.size(); ++v) {
            if (!_alive_vert[v] || _locked[v]) continue;
            glm::vec3 sum(0.0f);
            float weight = 0.0f;
            for (std::uint32_t t : _tris_of[v]) {
                const auto& tri = _m.triangles[t];
                const glm::vec3 centre = (_m.positions[tri[0]] + _m.positions[tri[1]] + _m.positions[tri[2]]) / 3.0f;
                // Twice the triangle's area, a factor that cancels in the mean. The tiny addend
                // keeps the weight above zero when the triangles have collapsed to nothing.
                const float area = glm::length(tri_normal(tri[0], tri[1], tri[2])) + 1e-12f;
                sum += centre * area;
                weight += area;
            }
            const glm::vec3 p = _m.positions[v];
            const glm::vec3 n = field_normal(_field, p);
            glm::vec3 move = sum / weight - p;
            // Without its part along the normal the move slides the vertex over the surface;
            // otherwise the averaging would pull rounded places inwards.
            move -= n * glm::dot(n, move);
            next[v] = project_to_surface(_field, p + move * 0.6f);
        }
        _m.positions.swap(next);
    }

    // Keeps the live triangles and the vertices they use, numbered in order of first use. The
    // other arrays still follow the old numbering afterwards, so nothing else may be called after
    // this.
    void compact() {
        std::vector<std::uint32_t> remap(_m.positions.size(), UINT32_MAX);
        TriMesh out;
        for (std::uint32_t t = 0; t < _m.triangles.size(); ++t) {
            if (!_alive_tri[t]) continue;
            std::array<std::uint32_t, 3> tri{};
            for (int e = 0; e < 3; ++e) {
                const std::uint32_t v = _m.triangles[t][e];
                if (remap[v] == UINT32_MAX) {
                    remap[v] = std::uint32_t(out.positions.size());
                    out.positions.push_back(_m.positions[v]);
                }
                tri[e] = remap[v];
            }
            out.triangles.push_back(tri);
        }
        _m = std::move(out);
    }

private:
    // Shares of the wanted length, between which an edge is left alone. For a wanted length of
    // 0.010, edges over 0.0133 are split and those under 0.008 are tried for collapse.
    static constexpr float LOW = 0.8f;
    static constexpr float HIGH = 1.33f;

    float ratio(std::uint32_t a, std::uint32_t b) const {
        const glm::vec3 pa = _m.positions[a];
        const glm::vec3 pb = _m.positions[b];
        return glm::distance(pa, pb) / _sizing((pa + pb) * 0.5f);
    }
    glm::vec3 tri_normal(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
        return glm::cross(_m.positions[b] - _m.positions[a], _m.positions[c] - _m.positions[a]);
    }
    // Returns the largest cosine among the corners, which belongs to the smallest angle: 0.5 for
    // an equilateral triangle, close to 1 for a needle. A side without length gives 1, the worst
    // score.
    float min_angle_cos(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
        const glm::vec3 p[3] = {_m.positions[a], _m.positions[b], _m.positions[c]};
        float worst = -1.0f;
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 u = p[(i + 1) % 3] - p[i];
            const glm::vec3 w = p[(i + 2) % 3] - p[i];
            const float lu = glm::length(u), lw = glm::length(w);
            if (lu <= 0.0f || lw <= 0.0f) return 1.0f;
            worst = std::max(worst, glm::dot(u, w) / (lu * lw));
        }
        return worst;
    }
    static int dev(int valence) { return std::abs(valence - 6); }
    // Counts triangles, which equals the number of neighbours where the surface closes round the
    // vertex.
    int valence(std::uint32_t v) const { return int(_tris_of[v].size()); }
    std::uint32_t third(std::uint32_t t, std::uint32_t a, std::uint32_t b) const {
        for (std::uint32_t v : _m.triangles[t]) {
            if (v != a && v != b) return v;
        }
        return a;
    }
    bool has(std::uint32_t t, std::uint32_t v) const {
        const auto& tri = _m.triangles[t];
        return tri[0] == v || tri[1] == v || tri[2] == v;
    }
    // Takes the first match, which is the only one on an edge shared by two triangles. Returns -1
    // on a border.
    int other_triangle(std::uint32_t t, std::uint32_t a, std::uint32_t b) const {
        for (std::uint32_t u : _tris_of[a]) {
            if (u != t && has(u, b)) return int(u);
        }
        return -1;
    }
    bool are_neighbours(std::uint32_t a, std::uint32_t b) const {
        for (std::uint32_t t : _tris_of[a]) {
            if (has(t, b)) return true;
        }
        return false;
    }
    std::vector<std::uint32_t> neighbours(std::uint32_t v) const {
        std::vector<std::uint32_t> out;
        for (std::uint32_t t : _tris_of[v]) {
            for (std::uint32_t w : _m.triangles[t]) {
                if (w != v) out.push_back(w);
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    // The old corners must be unlinked before the triangle is overwritten, since they are read
    // from it. Each must have t in its list, because the result of find is erased unchecked.
    void replace_triangle(std::uint32_t t, std::array<std::uint32_t, 3> tri) {
        for (std::uint32_t v : _m.triangles[t]) {
            auto& list = _tris_of[v];
            list.erase(std::find(list.begin(), list.end(), t));
        }
        _m.triangles[t] = tri;
        for (std::uint32_t v : tri) _tris_of[v].push_back(t);
    }

    // Turns (a, b, c) and (b, a, d) into four triangles about a new middle vertex, with the
    // winding kept. Every test comes before the first change, so a refusal leaves the mesh
    // untouched.
    bool try_split(std::uint32_t a, std::uint32_t b) {
        int t1 = -1;
        for (std::uint32_t t : _tris_of[a]) {
            // The triangle that runs a -> b; its neighbour runs b -> a.
            const auto& tri = _m.triangles[t];
            for (int e = 0; e < 3; ++e) {
                if (tri[e] == a && tri[(e + 1) % 3] == b) t1 = int(t);
            }
        }
        if (t1 < 0) return false;
        const int t2 = other_triangle(std::uint32_t(t1), a, b);
        if (t2 < 0) return false;
        const std::uint32_t c = third(std::uint32_t(t1), a, b);
        const std::uint32_t d = third(std::uint32_t(t2), a, b);
        const glm::vec3 mid = (_m.positions[a] + _m.positions[b]) * 0.5f;
        const glm::vec3 p = project_to_surface(_field, mid);
        const float len = glm::distance(_m.positions[a], _m.positions[b]);
        const glm::vec3 side = glm::normalize(tri_normal(a, b, c) + tri_normal(b, a, d));
        // For an edge 0.010 long the middle may move by up to 0.005. Its normal must also stay
        // within about 73 degrees of the old faces, which turns down a landing on a sheet that
        // faces the other way.
        if (glm::distance(p, mid) > 0.5f * len || glm::dot(field_normal(_field, p), side) < 0.3f) return false;

        const auto m = std::uint32_t(_m.positions.size());
        // The four arrays per vertex grow together, and before replace_triangle, which already
        // looks up the new vertex's list.
        _m.positions.push_back(p);
        _alive_vert.push_back(1);
        _locked.push_back(0);
        _tris_of.emplace_back();
        replace_triangle(std::uint32_t(t1), {a, m, c});
        replace_triangle(std::uint32_t(t2), {b, m, d});
        add_triangle({m, b, c});
        add_triangle({m, a, d});
        return true;
    }

    void add_triangle(std::array<std::uint32_t, 3> tri) {
        const auto t = std::uint32_t(_m.triangles.size());
        _m.triangles.push_back(tri);
        _alive_tri.push_back(1);
        for (std::uint32_t v : tri) _tris_of[v].push_back(t);
    }

    // Merges b into a at the edge's middle, pulled onto the surface. The mesh is the same as
    // before whenever this returns false.
    bool try_collapse(std::uint32_t a, std::uint32_t b) {
        // Link condition: a and b may share only the two vertices opposite their edge.
        std::vector<std::uint32_t> opposite;
        for (std::uint32_t t : _tris_of[a]) {
            if (has(t, b)) opposite.push_back(third(t, a, b));
        }
        if (opposite.size() != 2) return false;
        const auto na = neighbours(a);
        const auto nb = neighbours(b);
        std::vector<std::uint32_t> common;
        std::set_intersection(na.begin(), na.end(), nb.begin(), nb.end(), std::back_inserter(common));
        // A third common neighbour would end up with its two edges to a and b merged into one,
        // shared by more than two triangles.
        if (common.size() != 2) return false;
        // The merged vertex keeps this many triangles: 6 and 6 give 8, while 3 and 4 give 3 and
        // are refused.
        if (valence(a) + valence(b) - 4 < 4) return false;

        const glm::vec3 target = project_to_surface(_field, (_m.positions[a] + _m.positions[b]) * 0.5f);
        // Edges from the merged vertex must not exceed the length at which split_long_edges would
        // cut them again.
        const float limit = HIGH * _sizing(target);
        for (const auto* list : {&na, &nb}) {
            for (std::uint32_t n : *list) {
                if (n != a && n != b && glm::distance(_m.positions[n], target) > limit) return false;
            }
        }
        // No surviving triangle may turn over or become a needle.
        for (std::uint32_t v : {a, b}) {
            for (std::uint32_t t : _tris_of[v]) {
                // Triangles on the edge itself vanish, so their shape does not matter.
                if (has(t, a) && has(t, b)) continue;
                auto tri = _m.triangles[t];
                const glm::vec3 before = tri_normal(tri[0], tri[1], tri[2]);
                const glm::vec3 saved = _m.positions[v];
                // Moved only for the measurement and put back before any test can return. The
                // triangle holds just one of a and b, so one moved corner shows its final shape.
                _m.positions[v] = target;
                const glm::vec3 after = tri_normal(tri[0], tri[1], tri[2]);
                const float needle = min_angle_cos(tri[0], tri[1], tri[2]);
                _m.positions[v] = saved;
                const float lb = glm::length(before), la = glm::length(after);
                if (la <= 0.0f || lb <= 0.0f) return false;
                // Allows a turn of up to about 73 degrees; the next test refuses corners sharper
                // than about 8 degrees.
                if (glm::dot(before, after) / (la * lb) < 0.3f) return false;
                if (needle > 0.99f) return false;
            }
        }

        _m.positions[a] = target;
        // A copy, because the loop erases entries from the list of b while it runs.
        const std::vector<std::uint32_t> of_b = _tris_of[b];
        for (std::uint32_t t : of_b) {
            if (has(t, a)) {
                _alive_tri[t] = 0;
                for (std::uint32_t v : _m.triangles[t]) {
                    auto& list = _tris_of[v];
                    list.erase(std::find(list.begin(), list.end(), t));
                }
            } else {
                for (auto& v : _m.triangles[t]) {
                    if (v == b) v = a;
                }
                // Such a triangle did not touch a before, so the list gets no duplicate.
                _tris_of[a].push_back(t);
            }
        }
        _tris_of[b].clear();
        _alive_vert[b] = 0;
        return true;
    }

    TriMesh& _m;
    const Field& _field;
    const Sizing& _sizing;
    std::vector<char> _alive_tri;
    std::vector<char> _alive_vert;
    std::vector<char> _locked;
    // Lists only live triangles, each once per corner. valence, other_triangle and the neighbour
    // searches rely on this, so every change to a triangle must update it.
    std::vector<std::vector<std::uint32_t>> _tris_of;
};

}  // namespace

// Splitting comes first so that the collapses and flips can tidy what it leaves, and relaxing
// evens out the new connections. The last flip answers the final movement of the vertices. With
// zero rounds the mesh is still flipped once and compacted.
void remesh(TriMesh& mesh, const Field& field, const Sizing& sizing, int rounds) {
    Remesher r(mesh, field, sizing);
    for (int round = 0; round < rounds; ++round) {
        r.split_long_edges();
        r.collapse_short_edges();
        r.flip_edges();
        r.relax();
        r.relax();
    }
    r.flip_edges();
    r.compact();
}

// Every directed edge must occur once and its reverse once, which catches borders, edges shared by
// more than two triangles and neighbours with opposite winding. Only edges are tested, not the
// fans about a vertex, and an empty mesh passes.
bool is_closed_manifold(const TriMesh& mesh) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (const auto& t : mesh.triangles) {
        for (int e = 0; e < 3; ++e) ++directed[{t[e], t[(e + 1) % 3]}];
    }
    for (const auto& [edge, count] : directed) {
        if (count != 1) return false;
        const auto back = directed.find({edge.second, edge.first});
        if (back == directed.end() || back->second != 1) return false;
    }
    return true;
}

}  // namespace fellnest::catgen
