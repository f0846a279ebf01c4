// Walking on the apartment floor: which floor points are free, whether a straight walk is clear,
// the free point nearest to a blocked one, and the chain of waypoints that leads around
// furniture and walls. Everything happens on the floor plane: a 3D point counts by its (x, z)
// alone, and a height only comes back where a result copies it from the caller's point.
//
// The home scene builds one whenever it rebuilds its spot table and keeps it read-only; a
// rebuild makes a new one (or calls `setup` again). A FloorPaths that was never set up treats
// every point as free and every line as clear, like no grid at all.
//
// Queries are const but share scratch buffers inside the object (so a path query allocates
// nothing once the buffers have grown): call them from one thread at a time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/home/floor_rect.h"

namespace fellnest {

class FloorPaths {
public:
    // Edge length of one grid cell.
    static constexpr float CELL = 0.08f;
    // Kept free around every obstacle, so a cat's body does not brush the furniture.
    static constexpr float CLEARANCE = 0.12f;
    // Kept free along the outer edge of the floor rectangle.
    static constexpr float WALL_CLEARANCE = 0.1f;
    // Added around each room, so the rooms meet across the walls between them.
    static constexpr float ROOM_MARGIN = 0.06f;
    // Failed trial searches allowed while looking for a reachable cell near a goal; the next
    // failure gives up and aims at the goal's nearest free cell.
    static constexpr int MAX_GOAL_TRIES = 40;
    // Ring searches look at rings of radius 0 .. RING_LIMIT - 1 around a cell.
    static constexpr int RING_LIMIT = 25;
    static constexpr glm::ivec2 NO_CELL{-1, -1};
    // A floor whose grid would have more cells than this (or a non-finite one) is treated as
    // empty: nothing on it is free and every path is the direct one.
    static constexpr std::int64_t MAX_GRID_CELLS = 4'000'000;

    // `floor` bounds the whole floor; `obstacles` are the wall pieces and furniture footprints
    // (empty ones block nothing); `rooms`, when given, are the only parts of the floor that
    // count as walkable. Replaces everything an earlier setup built.
    void setup(const FloorRect& floor, std::span<const FloorRect> obstacles,
               std::span<const FloorRect> rooms = {});

    // The obstacle rectangles as given to setup.
    const std::vector<FloorRect>& obstacles() const { return _obstacles; }

    bool is_free(glm::vec3 point) const { return !blocked({point.x, point.z}); }
    // True when the straight walk from a to b stays free, both ends included. Samples lie at
    // most half a cell apart.
    bool is_clear(glm::vec3 a, glm::vec3 b) const { return line_clear({a.x, a.z}, {b.x, b.z}); }
    // The point itself when free; else the centre of the nearest free cell within the ring
    // limit, at the point's own height; else the point unchanged.
    glm::vec3 nearest_free(glm::vec3 point) const;

    // Waypoints from `from` to `to`, never empty and never holding `from`. The last one is `to`
    // itself, height included; the others lie on the floor (y = 0). `out` is overwritten and
    // reuses its capacity.
    void find_path(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& out) const;
    std::vector<glm::vec3> find_path(glm::vec3 from, glm::vec3 to) const;

    // The grid beneath the queries, for callers that reason in cells and for tests.
    // Columns run along x, rows along z, both from the floor rectangle's low corner.
    glm::ivec2 grid_size() const { return {_columns, _rows}; }
    // The cell of a point, which may lie outside the grid.
    glm::ivec2 cell_of(glm::vec3 point) const { return cell_of2({point.x, point.z}); }
    // The centre of a cell, on the floor.
    glm::vec3 cell_centre(glm::ivec2 cell) const;
    // Cells outside the grid count as solid.
    bool is_solid(glm::ivec2 cell) const;
    // Among the free cells of the nearest ring (radius below RING_LIMIT) around the point's
    // cell that holds any, the one whose centre is nearest to the point; NO_CELL when none.
    glm::ivec2 nearest_free_cell(glm::vec3 point) const { return nearest_free_cell2({point.x, point.z}); }
    // A* over the grid with eight neighbours; a diagonal step needs both cells beside the
    // crossed corner free. `cells` runs from `start` to the goal, both included, or, when the
    // goal cannot be reached, to the explored cell nearest to it by estimate (ties: the one
    // nearer to the start by cost). Empty when `start` is solid or outside the grid.
    void grid_search(glm::ivec2 start, glm::ivec2 goal, std::vector<glm::ivec2>& cells) const;

    // Grid searches the last find_path counted: the trials while choosing the goal cell plus
    // the final search; 0 when the goal was in plain sight, at most MAX_GOAL_TRIES + 2. (A
    // trial is answered by the connected areas of the grid, which say what its search would.)
    int last_search_count() const { return _last_searches; }

private:
    struct Open {
        std::uint64_t key;
        std::int32_t cell;
    };
    // A cell's state in the search whose stamp it carries.
    struct Node {
        std::uint32_t seen = 0;
        std::uint32_t closed = 0;
        float cost = 0.0f;
        std::int32_t parent = -1;
        std::uint16_t x = 0;
        std::uint16_t y = 0;
    };
    struct RingCell {
        float distance2;
        std::int32_t order;
        glm::ivec2 cell;
    };

    bool blocked(glm::vec2 p) const;
    bool blocked_exactly(glm::vec2 p) const;
    // The goal-side test: only the walkable rectangle and the blocked rectangles not marked in
    // _ignored count; rooms do not.
    bool relaxed_blocked(glm::vec2 p) const;
    bool line_clear(glm::vec2 a, glm::vec2 b, bool relaxed = false) const;
    glm::ivec2 cell_of2(glm::vec2 p) const;
    glm::vec2 centre2(glm::ivec2 cell) const;
    bool in_grid(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < _columns && cell.y < _rows;
    }
    std::int32_t index(glm::ivec2 cell) const { return cell.y * _columns + cell.x; }
    glm::ivec2 nearest_free_cell2(glm::vec2 p) const;
    glm::ivec2 choose_goal_cell(glm::ivec2 start, glm::vec2 goal) const;
    static std::uint64_t open_key(float f, float cost);
    void heap_push(std::uint64_t key, std::int32_t cell) const;
    std::int32_t heap_pop() const;

    bool _ready = false;
    FloorRect _floor;
    FloorRect _walkable;
    std::vector<FloorRect> _obstacles;
    std::vector<FloorRect> _blocked;
    std::vector<FloorRect> _rooms;
    int _columns = 0;
    int _rows = 0;

    // Per cell: where the cell lies against the walkable rectangle and the rooms (CELL_* bits),
    // the blocked rectangles that reach into it (_cell_rects from _cell_first[i] to
    // _cell_first[i + 1]), whether its centre is blocked, its connected area (-1 if solid), and
    // the steps a search may take from it.
    std::vector<std::uint8_t> _cell_class;
    std::vector<std::uint32_t> _cell_first;
    std::vector<std::uint32_t> _cell_rects;
    std::vector<std::uint8_t> _solid;
    std::vector<std::int32_t> _area;
    std::vector<std::uint8_t> _moves;

    // Scratch of the queries.
    mutable std::vector<Node> _nodes;
    mutable std::uint32_t _search_stamp = 0;
    mutable std::vector<Open> _open;
    mutable std::vector<glm::ivec2> _cells;
    mutable std::vector<glm::vec2> _raw;
    mutable std::vector<RingCell> _ring;
    mutable std::vector<std::uint8_t> _ignored;
    mutable std::vector<std::uint32_t> _ignored_list;
    mutable int _last_searches = 0;
};

}  // namespace fellnest
