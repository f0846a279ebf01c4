#include "game/home/floor_paths.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/geometric.hpp>

namespace fellnest {

namespace {

// Where a cell lies against the walkable rectangle and the rooms. A cell wholly inside or
// wholly outside answers the test for every point in it; only the cells that an edge runs
// through test the point itself.
constexpr std::uint8_t CELL_WALK_IN = 1;
constexpr std::uint8_t CELL_WALK_OUT = 2;
constexpr std::uint8_t CELL_ROOM_IN = 4;
constexpr std::uint8_t CELL_ROOM_OUT = 8;

// Cell coordinates are clamped here so that points far off the floor (or not numbers at all)
// still give integers that ring searches can step around without overflow.
constexpr int FAR_CELL = 1 << 20;
constexpr int MAX_GRID_SIDE = 1 << 16;

constexpr float SQRT2 = std::numbers::sqrt2_v<float>;

// floor((v - origin) / CELL), clamped. Monotone in v, which the cell classes rely on: a point
// whose cell lies strictly beyond an edge's cell lies strictly beyond the edge.
int cell_coord(float v, float origin) {
    const float f = std::floor((v - origin) / FloorPaths::CELL);
    if (!(f > -static_cast<float>(FAR_CELL))) return -FAR_CELL;  // NaN lands here too
    if (f > static_cast<float>(FAR_CELL)) return FAR_CELL;
    return static_cast<int>(f);
}

// Whether a rectangle can hold any point at all.
bool holds_points(const FloorRect& r) { return r.min.x < r.max.x && r.min.y < r.max.y; }

// A rectangle's edges as cell coordinates along one axis.
struct CellSpan {
    int lo;
    int hi;
    // -1: every point of cell `i` along this axis is short of the span or beyond it; 1: inside
    // it; 0: an edge runs through the cell.
    int side(int i) const {
        if (i < lo || i > hi) return -1;
        if (i > lo && i < hi) return 1;
        return 0;
    }
};

// -1 when no point of the cell lies in the rectangle, 1 when every point does, else 0.
int cell_side(const CellSpan& x, const CellSpan& z, int i, int j) {
    const int sx = x.side(i);
    const int sz = z.side(j);
    if (sx < 0 || sz < 0) return -1;
    return (sx > 0 && sz > 0) ? 1 : 0;
}

float distance2(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

float octile(glm::ivec2 a, glm::ivec2 b) {
    const float dx = static_cast<float>(std::abs(a.x - b.x));
    const float dy = static_cast<float>(std::abs(a.y - b.y));
    return (SQRT2 - 1.0f) * std::min(dx, dy) + std::max(dx, dy);
}

// Calls visit(cell) for every free grid cell at Chebyshev distance exactly r from c, columns
// from low to high and rows from low to high within a column.
template <typename Visit>
void for_each_ring_cell(glm::ivec2 c, int r, int columns, int rows, const std::uint8_t* solid,
                               Visit&& visit) {
    if (c.x + r < 0 || c.x - r >= columns || c.y + r < 0 || c.y - r >= rows) return;
    const int i0 = std::max(c.x - r, 0);
    const int i1 = std::min(c.x + r, columns - 1);
    for (int i = i0; i <= i1; ++i) {
        const bool side_column = i == c.x - r || i == c.x + r;
        const int step = side_column ? 1 : 2 * r;
        for (int j = c.y - r; j <= c.y + r; j += step) {
            if (j < 0 || j >= rows) continue;
            if (solid[static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(i)]) continue;
            visit(glm::ivec2{i, j});
        }
    }
}

}  // namespace

void FloorPaths::setup(const FloorRect& floor, std::span<const FloorRect> obstacles,
                       std::span<const FloorRect> rooms) {
    _ready = true;
    _floor = floor;
    _walkable = floor.grown(-WALL_CLEARANCE);
    _obstacles.assign(obstacles.begin(), obstacles.end());
    _blocked.clear();
    for (const FloorRect& o : _obstacles) _blocked.push_back(o.grown(CLEARANCE));
    _rooms.clear();
    for (const FloorRect& r : rooms) _rooms.push_back(r.grown(ROOM_MARGIN));

    // The grid covers the floor from its low corner; a trailing part cell still gets a cell.
    _columns = _rows = 0;
    if (!floor.empty()) {
        // In double with a hair of tolerance, so that a floor of exactly n cells gets n.
        const glm::vec2 size = floor.size();
        const double columns = std::ceil(static_cast<double>(size.x) / 0.08 - 1e-6);
        const double rows = std::ceil(static_cast<double>(size.y) / 0.08 - 1e-6);
        if (std::isfinite(columns) && std::isfinite(rows) && columns <= MAX_GRID_SIDE &&
            rows <= MAX_GRID_SIDE && columns * rows <= static_cast<double>(MAX_GRID_CELLS)) {
            _columns = static_cast<int>(columns);
            _rows = static_cast<int>(rows);
        } else {
            _walkable = FloorRect{};
        }
    }
    const std::size_t cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    const glm::vec2 corner = floor.min;
    auto span_x = [&](const FloorRect& r) { return CellSpan{cell_coord(r.min.x, corner.x), cell_coord(r.max.x, corner.x)}; };
    auto span_z = [&](const FloorRect& r) { return CellSpan{cell_coord(r.min.y, corner.y), cell_coord(r.max.y, corner.y)}; };

    // Cell classes against the walkable rectangle and the rooms.
    _cell_class.assign(cells, 0);
    const bool walkable = holds_points(_walkable);
    const CellSpan walk_x = span_x(_walkable);
    const CellSpan walk_z = span_z(_walkable);
    std::vector<CellSpan> room_spans;
    for (const FloorRect& r : _rooms) {
        if (holds_points(r)) {
            room_spans.push_back(span_x(r));
            room_spans.push_back(span_z(r));
        }
    }
    for (int j = 0; j < _rows; ++j) {
        for (int i = 0; i < _columns; ++i) {
            std::uint8_t k = 0;
            const int walk = walkable ? cell_side(walk_x, walk_z, i, j) : -1;
            if (walk > 0) k |= CELL_WALK_IN;
            if (walk < 0) k |= CELL_WALK_OUT;
            if (!_rooms.empty()) {
                bool inside = false;
                bool touches = false;
                for (std::size_t r = 0; r < room_spans.size(); r += 2) {
                    const int side = cell_side(room_spans[r], room_spans[r + 1], i, j);
                    inside = inside || side > 0;
                    touches = touches || side >= 0;
                }
                if (inside) k |= CELL_ROOM_IN;
                if (!touches) k |= CELL_ROOM_OUT;
            }
            _cell_class[static_cast<std::size_t>(index({i, j}))] = k;
        }
    }

    // The blocked rectangles that reach into each cell, counted first, then filled in.
    _cell_first.assign(cells + 1, 0);
    auto for_each_covered = [&](auto&& visit) {
        for (std::size_t r = 0; r < _blocked.size(); ++r) {
            if (!holds_points(_blocked[r])) continue;
            const CellSpan x = span_x(_blocked[r]);
            const CellSpan z = span_z(_blocked[r]);
            const int i0 = std::max(x.lo, 0), i1 = std::min(x.hi, _columns - 1);
            const int j0 = std::max(z.lo, 0), j1 = std::min(z.hi, _rows - 1);
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) visit(static_cast<std::size_t>(index({i, j})), r);
        }
    };
    for_each_covered([&](std::size_t cell, std::size_t) { ++_cell_first[cell + 1]; });
    for (std::size_t c = 0; c < cells; ++c) _cell_first[c + 1] += _cell_first[c];
    _cell_rects.assign(_cell_first[cells], 0);
    {
        std::vector<std::uint32_t> fill(_cell_first.begin(), _cell_first.end() - 1);
        for_each_covered([&](std::size_t cell, std::size_t r) { _cell_rects[fill[cell]++] = static_cast<std::uint32_t>(r); });
    }

    // A cell is solid exactly when its centre is blocked.
    _solid.assign(cells, 0);
    for (int j = 0; j < _rows; ++j)
        for (int i = 0; i < _columns; ++i)
            _solid[static_cast<std::size_t>(index({i, j}))] = blocked(centre2({i, j})) ? 1 : 0;

    // Connected areas. A diagonal step needs both cells beside its corner free, so cells joined
    // by steps are exactly the cells joined edge to edge.
    _area.assign(cells, -1);
    {
        std::vector<std::int32_t> queue;
        queue.reserve(cells);
        std::int32_t next_area = 0;
        for (std::size_t seed = 0; seed < cells; ++seed) {
            if (_solid[seed] || _area[seed] >= 0) continue;
            queue.clear();
            queue.push_back(static_cast<std::int32_t>(seed));
            _area[seed] = next_area;
            for (std::size_t q = 0; q < queue.size(); ++q) {
                const std::int32_t c = queue[q];
                const glm::ivec2 at{c % _columns, c / _columns};
                const glm::ivec2 steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const glm::ivec2 step : steps) {
                    const glm::ivec2 n = at + step;
                    if (!in_grid(n)) continue;
                    const std::int32_t ni = index(n);
                    if (_solid[static_cast<std::size_t>(ni)] || _area[static_cast<std::size_t>(ni)] >= 0) continue;
                    _area[static_cast<std::size_t>(ni)] = next_area;
                    queue.push_back(ni);
                }
            }
            ++next_area;
        }
    }

    _cost.assign(cells, 0.0f);
    _parent.assign(cells, -1);
    _seen.assign(cells, 0);
    _closed.assign(cells, 0);
    _search_stamp = 0;
    _open.clear();
    _open.reserve(std::min<std::size_t>(cells, 4096));
    _ignored.assign(_blocked.size(), 0);
    _ignored_list.clear();
    _ignored_list.reserve(_blocked.size());
    _ring.reserve(8 * RING_LIMIT);
    _last_searches = 0;
}

glm::ivec2 FloorPaths::cell_of2(glm::vec2 p) const {
    return {cell_coord(p.x, _floor.min.x), cell_coord(p.y, _floor.min.y)};
}

glm::vec2 FloorPaths::centre2(glm::ivec2 cell) const {
    return _floor.min + (glm::vec2(cell) + 0.5f) * CELL;
}

glm::vec3 FloorPaths::cell_centre(glm::ivec2 cell) const {
    const glm::vec2 c = centre2(cell);
    return {c.x, 0.0f, c.y};
}

bool FloorPaths::is_solid(glm::ivec2 cell) const {
    return !in_grid(cell) || _solid[static_cast<std::size_t>(index(cell))] != 0;
}

bool FloorPaths::blocked_exactly(glm::vec2 p) const {
    if (!_walkable.contains(p)) return true;
    if (!_rooms.empty() &&
        std::none_of(_rooms.begin(), _rooms.end(), [&](const FloorRect& r) { return r.contains(p); }))
        return true;
    return std::any_of(_blocked.begin(), _blocked.end(), [&](const FloorRect& r) { return r.contains(p); });
}

bool FloorPaths::blocked(glm::vec2 p) const {
    if (!_ready) return false;
    const glm::ivec2 c = cell_of2(p);
    if (!in_grid(c)) return blocked_exactly(p);
    const std::size_t i = static_cast<std::size_t>(index(c));
    const std::uint8_t k = _cell_class[i];
    if (k & CELL_WALK_OUT) return true;
    if (!(k & CELL_WALK_IN) && !_walkable.contains(p)) return true;
    if (!_rooms.empty() && !(k & CELL_ROOM_IN)) {
        if (k & CELL_ROOM_OUT) return true;
        if (std::none_of(_rooms.begin(), _rooms.end(), [&](const FloorRect& r) { return r.contains(p); }))
            return true;
    }
    for (std::uint32_t u = _cell_first[i]; u < _cell_first[i + 1]; ++u)
        if (_blocked[_cell_rects[u]].contains(p)) return true;
    return false;
}

bool FloorPaths::relaxed_blocked(glm::vec2 p) const {
    if (!_ready) return false;
    const glm::ivec2 c = cell_of2(p);
    if (!in_grid(c)) {
        if (!_walkable.contains(p)) return true;
        for (std::size_t r = 0; r < _blocked.size(); ++r)
            if (!_ignored[r] && _blocked[r].contains(p)) return true;
        return false;
    }
    const std::size_t i = static_cast<std::size_t>(index(c));
    const std::uint8_t k = _cell_class[i];
    if (k & CELL_WALK_OUT) return true;
    if (!(k & CELL_WALK_IN) && !_walkable.contains(p)) return true;
    for (std::uint32_t u = _cell_first[i]; u < _cell_first[i + 1]; ++u) {
        const std::uint32_t r = _cell_rects[u];
        if (!_ignored[r] && _blocked[r].contains(p)) return true;
    }
    return false;
}

bool FloorPaths::line_clear(glm::vec2 a, glm::vec2 b, bool relaxed) const {
    if (!_ready) return true;
    auto fails = [&](glm::vec2 p) { return relaxed ? relaxed_blocked(p) : blocked(p); };
    // The ends first: most failing lines fail there, and two free ends bound the line's length
    // by the floor's size, hence the number of samples.
    if (fails(a) || fails(b)) return false;
    const glm::vec2 d = b - a;
    const int n = std::max(1, static_cast<int>(std::ceil(glm::length(d) / (CELL * 0.5f))));
    const float step = 1.0f / static_cast<float>(n);
    for (int k = 1; k < n; ++k)
        if (fails(a + d * (static_cast<float>(k) * step))) return false;
    return true;
}

glm::vec3 FloorPaths::nearest_free(glm::vec3 point) const {
    if (is_free(point)) return point;
    const glm::ivec2 cell = nearest_free_cell(point);
    if (cell == NO_CELL) return point;
    const glm::vec2 c = centre2(cell);
    return {c.x, point.y, c.y};
}

glm::ivec2 FloorPaths::nearest_free_cell2(glm::vec2 p) const {
    if (_columns == 0 || _rows == 0) return NO_CELL;
    const glm::ivec2 c = cell_of2(p);
    for (int r = 0; r < RING_LIMIT; ++r) {
        glm::ivec2 best = NO_CELL;
        float best_d = std::numeric_limits<float>::infinity();
        for_each_ring_cell(c, r, _columns, _rows, _solid.data(), [&](glm::ivec2 q) {
            const float d = distance2(centre2(q), p);
            if (d < best_d) {
                best_d = d;
                best = q;
            }
        });
        if (best != NO_CELL) return best;
    }
    return NO_CELL;
}

void FloorPaths::grid_search(glm::ivec2 start, glm::ivec2 goal, std::vector<glm::ivec2>& cells) const {
    cells.clear();
    if (is_solid(start)) return;
    if (start == goal) {
        cells.push_back(start);
        return;
    }
    if (++_search_stamp == 0) {
        std::fill(_seen.begin(), _seen.end(), 0);
        std::fill(_closed.begin(), _closed.end(), 0);
        _search_stamp = 1;
    }
    const std::uint32_t stamp = _search_stamp;
    // The heap's top is the open cell of least f; equal f goes to the smaller estimate (the
    // deeper cell), then to the lower index, so the order never depends on the library.
    auto lower = [](const Open& a, const Open& b) {
        if (a.f != b.f) return a.f > b.f;
        if (a.h != b.h) return a.h > b.h;
        return a.cell > b.cell;
    };
    const std::int32_t si = index(start);
    const std::int32_t gi = in_grid(goal) ? index(goal) : -1;
    _open.clear();
    const float h0 = octile(start, goal);
    _cost[static_cast<std::size_t>(si)] = 0.0f;
    _parent[static_cast<std::size_t>(si)] = -1;
    _seen[static_cast<std::size_t>(si)] = stamp;
    _open.push_back({h0, h0, si});

    std::int32_t best = si;
    float best_h = h0;
    float best_cost = 0.0f;
    static constexpr glm::ivec2 STEPS[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), lower);
        const Open top = _open.back();
        _open.pop_back();
        const std::size_t ci = static_cast<std::size_t>(top.cell);
        if (_closed[ci] == stamp) continue;
        _closed[ci] = stamp;
        const float cost = _cost[ci];
        if (top.h < best_h || (top.h == best_h && cost < best_cost)) {
            best = top.cell;
            best_h = top.h;
            best_cost = cost;
        }
        if (top.cell == gi) break;
        const glm::ivec2 at{top.cell % _columns, top.cell / _columns};
        for (int s = 0; s < 8; ++s) {
            const glm::ivec2 n = at + STEPS[s];
            if (is_solid(n)) continue;
            const bool diagonal = s >= 4;
            if (diagonal && (is_solid({n.x, at.y}) || is_solid({at.x, n.y}))) continue;
            const std::size_t ni = static_cast<std::size_t>(index(n));
            if (_closed[ni] == stamp) continue;
            const float next = cost + (diagonal ? SQRT2 : 1.0f);
            if (_seen[ni] == stamp && next >= _cost[ni]) continue;
            _seen[ni] = stamp;
            _cost[ni] = next;
            _parent[ni] = top.cell;
            const float h = octile(n, goal);
            _open.push_back({next + h, h, static_cast<std::int32_t>(ni)});
            std::push_heap(_open.begin(), _open.end(), lower);
        }
    }
    for (std::int32_t c = best; c >= 0; c = _parent[static_cast<std::size_t>(c)])
        cells.push_back({c % _columns, c / _columns});
    std::reverse(cells.begin(), cells.end());
}

glm::ivec2 FloorPaths::choose_goal_cell(glm::ivec2 start, glm::vec2 goal) const {
    // The rectangles the goal lies in (the furniture it stands in or next to) do not hide it
    // from the cells around.
    _ignored_list.clear();
    for (std::size_t r = 0; r < _blocked.size(); ++r) {
        if (_blocked[r].contains(goal)) {
            _ignored[r] = 1;
            _ignored_list.push_back(static_cast<std::uint32_t>(r));
        }
    }
    const glm::ivec2 c = cell_of2(goal);
    const std::int32_t start_area = _area[static_cast<std::size_t>(index(start))];
    glm::ivec2 chosen = NO_CELL;
    int failures = 0;
    bool done = false;
    for (int r = 0; r < RING_LIMIT && !done; ++r) {
        _ring.clear();
        for_each_ring_cell(c, r, _columns, _rows, _solid.data(), [&](glm::ivec2 q) {
            _ring.push_back({distance2(centre2(q), goal), static_cast<std::int32_t>(_ring.size()), q});
        });
        std::sort(_ring.begin(), _ring.end(), [](const RingCell& a, const RingCell& b) {
            return a.distance2 != b.distance2 ? a.distance2 < b.distance2 : a.order < b.order;
        });
        for (const RingCell& q : _ring) {
            if (!line_clear(centre2(q.cell), goal, true)) continue;
            // A trial search from the start reaches q exactly when q lies in the start's
            // connected area, so the area answers it without running the search; an enclosed
            // goal would otherwise cost dozens of searches over the whole flat.
            ++_last_searches;
            if (_area[static_cast<std::size_t>(index(q.cell))] == start_area) {
                chosen = q.cell;
                done = true;
                break;
            }
            if (++failures > MAX_GOAL_TRIES) {
                done = true;
                break;
            }
        }
    }
    for (const std::uint32_t r : _ignored_list) _ignored[r] = 0;
    _ignored_list.clear();
    if (chosen == NO_CELL) chosen = nearest_free_cell2(goal);
    return chosen;
}

void FloorPaths::find_path(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& out) const {
    out.clear();
    _last_searches = 0;
    const glm::vec2 start{from.x, from.z};
    const glm::vec2 goal{to.x, to.z};
    if (line_clear(start, goal)) {
        out.push_back(to);
        return;
    }
    const glm::ivec2 s = nearest_free_cell2(start);
    if (s == NO_CELL) {
        out.push_back(to);
        return;
    }
    const glm::ivec2 g = choose_goal_cell(s, goal);
    if (g == NO_CELL) {
        out.push_back(to);
        return;
    }
    grid_search(s, g, _cells);
    ++_last_searches;
    if (_cells.empty()) {
        out.push_back(to);
        return;
    }

    _raw.clear();
    _raw.push_back(start);
    for (const glm::ivec2 cell : _cells) _raw.push_back(centre2(cell));
    _raw.push_back(goal);

    // Shortcut to the farthest point in sight; the next point is taken even when it is not in
    // sight (a start in a margin steps out to its cell, a goal in a margin is walked into).
    const std::size_t last = _raw.size() - 1;
    for (std::size_t i = 0; i != last;) {
        std::size_t j = last;
        while (j > i + 1 && !line_clear(_raw[i], _raw[j])) --j;
        out.push_back({_raw[j].x, 0.0f, _raw[j].y});
        i = j;
    }
    out.back() = to;
}

std::vector<glm::vec3> FloorPaths::find_path(glm::vec3 from, glm::vec3 to) const {
    std::vector<glm::vec3> out;
    find_path(from, to, out);
    return out;
}

}  // namespace fellnest
