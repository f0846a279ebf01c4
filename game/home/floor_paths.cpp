#include "game/home/floor_paths.h"

#include <algorithm>
#include <bit>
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
// Every point of the cell free, or every one blocked (outside the walkable rectangle or every
// room, or inside a blocked rectangle): most samples of a line are answered by one of these.
constexpr std::uint8_t CELL_ALL_FREE = 16;
constexpr std::uint8_t CELL_ALL_BLOCKED = 32;

// Cell coordinates are clamped here so that points far off the floor (or not numbers at all)
// still give integers that ring searches can step around without overflow.
constexpr int FAR_CELL = 1 << 20;
constexpr int MAX_GRID_SIDE = 1 << 16;

constexpr float SQRT2 = std::numbers::sqrt2_v<float>;

// The eight steps of the grid search: straight ones first, then the diagonals.
constexpr glm::ivec2 STEPS[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// floor((v - origin) / CELL), clamped. Monotone in v, which the cell classes rely on: a point
// whose cell lies strictly beyond an edge's cell lies strictly beyond the edge.
// (Rounded down by hand: std::floor is a library call on the baseline x86-64 target, and this
// runs for every sample of every line.)
int cell_coord(float v, float origin) {
    const float f = (v - origin) / FloorPaths::CELL;
    if (!(f > -static_cast<float>(FAR_CELL))) return -FAR_CELL;  // NaN lands here too
    if (f > static_cast<float>(FAR_CELL)) return FAR_CELL;
    const int i = static_cast<int>(f);  // towards zero
    return static_cast<float>(i) > f ? i - 1 : i;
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
            if (solid[static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(i)])
                continue;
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
        // In double with a hair of tolerance, so that a floor of exactly n cells gets n and not
        // n + 1 from the rounding of CELL.
        const glm::vec2 size = floor.size();
        const double columns = std::ceil(static_cast<double>(size.x) / static_cast<double>(CELL) - 1e-4);
        const double rows = std::ceil(static_cast<double>(size.y) / static_cast<double>(CELL) - 1e-4);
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
    auto span_x = [&](const FloorRect& r) {
        return CellSpan{cell_coord(r.min.x, corner.x), cell_coord(r.max.x, corner.x)};
    };
    auto span_z = [&](const FloorRect& r) {
        return CellSpan{cell_coord(r.min.y, corner.y), cell_coord(r.max.y, corner.y)};
    };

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
        for_each_covered([&](std::size_t cell, std::size_t r) {
            _cell_rects[fill[cell]++] = static_cast<std::uint32_t>(r);
        });
    }
    for (std::size_t r = 0; r < _blocked.size(); ++r) {
        if (!holds_points(_blocked[r])) continue;
        const CellSpan x = span_x(_blocked[r]);
        const CellSpan z = span_z(_blocked[r]);
        for (int j = std::max(z.lo + 1, 0); j < std::min(z.hi, _rows); ++j)
            for (int i = std::max(x.lo + 1, 0); i < std::min(x.hi, _columns); ++i)
                _cell_class[static_cast<std::size_t>(index({i, j}))] |= CELL_ALL_BLOCKED;
    }
    for (std::size_t c = 0; c < cells; ++c) {
        std::uint8_t& k = _cell_class[c];
        if ((k & CELL_WALK_OUT) || (k & CELL_ROOM_OUT)) k |= CELL_ALL_BLOCKED;
        const bool in_rooms = _rooms.empty() || (k & CELL_ROOM_IN);
        if ((k & CELL_WALK_IN) && in_rooms && _cell_first[c] == _cell_first[c + 1]) k |= CELL_ALL_FREE;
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
                    if (_solid[static_cast<std::size_t>(ni)] || _area[static_cast<std::size_t>(ni)] >= 0)
                        continue;
                    _area[static_cast<std::size_t>(ni)] = next_area;
                    queue.push_back(ni);
                }
            }
            ++next_area;
        }
    }

    // The steps a search may take from each cell, one bit per entry of STEPS.
    _moves.assign(cells, 0);
    for (int j = 0; j < _rows; ++j) {
        for (int i = 0; i < _columns; ++i) {
            if (is_solid({i, j})) continue;
            std::uint8_t moves = 0;
            for (int s = 0; s < 8; ++s) {
                const glm::ivec2 n = glm::ivec2{i, j} + STEPS[s];
                if (is_solid(n)) continue;
                // A diagonal step needs both cells beside the corner it crosses.
                if (s >= 4 && (is_solid({n.x, j}) || is_solid({i, n.y}))) continue;
                moves = static_cast<std::uint8_t>(moves | (1u << s));
            }
            _moves[static_cast<std::size_t>(index({i, j}))] = moves;
        }
    }

    _nodes.assign(cells, Node{});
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

glm::vec2 FloorPaths::centre2(glm::ivec2 cell) const { return _floor.min + (glm::vec2(cell) + 0.5f) * CELL; }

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
    if (k & CELL_ALL_FREE) return false;
    if (k & CELL_ALL_BLOCKED) return true;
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
    if (k & CELL_ALL_FREE) return false;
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
    // The ends first: a line into a margin fails there at once, and two free ends bound the
    // line's length by the floor's size, hence the number of samples.
    if (fails(a) || fails(b)) return false;
    const glm::vec2 d = b - a;
    // n = max(1, ceil(length / half a cell)), rounded up by hand for the same reason as
    // cell_coord; the free ends keep the length within the floor, so the cast is safe.
    const float span = glm::length(d) / (CELL * 0.5f);
    int n = static_cast<int>(span);
    if (static_cast<float>(n) < span) ++n;
    n = std::max(n, 1);
    const float step = 1.0f / static_cast<float>(n);
    auto fails_at = [&](int k) { return fails(a + d * (static_cast<float>(k) * step)); };
    // Every fourth sample first, then the rest: what blocks a walk is mostly a margin some six
    // samples wide, so a blocked line tends to show it in the first pass.
    constexpr int STRIDE = 4;
    for (int k = STRIDE; k < n; k += STRIDE)
        if (fails_at(k)) return false;
    for (int k = 1; k < n; ++k)
        if (k % STRIDE != 0 && fails_at(k)) return false;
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
        std::fill(_nodes.begin(), _nodes.end(), Node{});
        _search_stamp = 1;
    }
    const std::uint32_t stamp = _search_stamp;
    const std::int32_t si = index(start);
    const std::int32_t gi = in_grid(goal) ? index(goal) : -1;
    const std::int32_t offsets[8] = {
        1, -1, _columns, -_columns, _columns + 1, _columns - 1, 1 - _columns, -1 - _columns};

    _open.clear();
    _nodes[static_cast<std::size_t>(si)] = {stamp, 0, 0.0f, -1, static_cast<std::uint16_t>(start.x),
                                            static_cast<std::uint16_t>(start.y)};
    // The entry that would come off the heap next, held aside: across open floor the best new
    // neighbour usually beats everything on the heap, and keeping it out saves a push and a pop.
    // It is only held while no heap entry has a smaller key, so the order is the heap's order.
    Open held{open_key(octile(start, goal), 0.0f), si};
    bool holding = true;

    std::int32_t best = si;
    float best_h = octile(start, goal);
    float best_cost = 0.0f;
    while (holding || !_open.empty()) {
        std::int32_t c;
        if (holding) {
            c = held.cell;
            holding = false;
        } else {
            c = heap_pop();
        }
        const std::size_t ci = static_cast<std::size_t>(c);
        Node& node = _nodes[ci];
        if (node.closed == stamp) continue;  // a stale entry of a cell reached again more cheaply
        node.closed = stamp;
        const float cost = node.cost;
        const glm::ivec2 at{node.x, node.y};
        const float h = octile(at, goal);
        if (h < best_h || (h == best_h && cost < best_cost)) {
            best = c;
            best_h = h;
            best_cost = cost;
        }
        if (c == gi) break;
        Open fresh[8];
        int count = 0;
        int least = -1;
        for (unsigned moves = _moves[ci]; moves != 0; moves &= moves - 1) {
            const int s = std::countr_zero(moves);
            const std::int32_t n = c + offsets[s];
            Node& next_node = _nodes[static_cast<std::size_t>(n)];
            if (next_node.closed == stamp) continue;
            const float next = cost + (s >= 4 ? SQRT2 : 1.0f);
            if (next_node.seen == stamp && next >= next_node.cost) continue;
            next_node.seen = stamp;
            next_node.cost = next;
            next_node.parent = c;
            const glm::ivec2 to = at + STEPS[s];
            next_node.x = static_cast<std::uint16_t>(to.x);
            next_node.y = static_cast<std::uint16_t>(to.y);
            fresh[count] = {open_key(next + octile(to, goal), next), n};
            if (least < 0 || fresh[count].key < fresh[least].key) least = count;
            ++count;
        }
        if (least >= 0 && (_open.empty() || fresh[least].key <= _open.front().key)) {
            held = fresh[least];
            holding = true;
        }
        for (int k = 0; k < count; ++k)
            if (!(holding && k == least)) heap_push(fresh[k].key, fresh[k].cell);
    }
    for (std::int32_t c = best; c >= 0; c = _nodes[static_cast<std::size_t>(c)].parent)
        cells.push_back({c % _columns, c / _columns});
    std::reverse(cells.begin(), cells.end());
}

// The open list's order: least f first; of equal f the one with the greater cost so far (the
// smaller estimate), which keeps the search from fanning out across open floor. Both are
// non-negative, so their bit patterns order like the numbers and one integer compares both.
std::uint64_t FloorPaths::open_key(float f, float cost) {
    return (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f)) << 32) |
           (0xFFFFFFFFu - std::bit_cast<std::uint32_t>(cost));
}

// A binary heap of our own rather than std::push_heap, so that entries of equal key come out in
// the same order whatever the standard library.
void FloorPaths::heap_push(std::uint64_t key, std::int32_t cell) const {
    std::size_t i = _open.size();
    _open.push_back({key, cell});
    while (i > 0) {
        const std::size_t up = (i - 1) / 2;
        if (_open[up].key <= key) break;
        _open[i] = _open[up];
        i = up;
    }
    _open[i] = {key, cell};
}

std::int32_t FloorPaths::heap_pop() const {
    const std::int32_t top = _open.front().cell;
    const Open last = _open.back();
    _open.pop_back();
    const std::size_t n = _open.size();
    if (n == 0) return top;
    // The hole at the top goes down to a leaf along the smaller children (no compare against
    // `last` on the way, so the loop hardly branches), then `last` rises from there, which
    // seldom takes more than a step.
    std::size_t i = 0;
    std::size_t child = 1;
    for (; child + 1 < n; child = 2 * i + 1) {
        child += _open[child + 1].key < _open[child].key ? 1 : 0;
        _open[i] = _open[child];
        i = child;
    }
    if (child < n) {
        _open[i] = _open[child];
        i = child;
    }
    while (i > 0) {
        const std::size_t up = (i - 1) / 2;
        if (_open[up].key <= last.key) break;
        _open[i] = _open[up];
        i = up;
    }
    _open[i] = last;
    return top;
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
