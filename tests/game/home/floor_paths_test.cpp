/*
 * Tests how FloorPaths turns a floor, obstacles and rooms into a grid and finds walks over it.
 * floor_of builds a set of small floors once and the tests share them, from single points and
 * lines up to whole routes. Routes are judged by properties, such as clear legs, legal steps and
 * the goal at the end, rather than by fixed waypoints, and the grid search is measured against a
 * plain Dijkstra written here. The number of searches belongs to the latest find_path on a floor,
 * so it has to be read before the next call on the same one.
 */
#include "game/home/floor_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/game/home/apartment_floor.h"

namespace fellnest {
namespace {

using testing::FLAT_FLOOR;
using testing::FLAT_ROOMS;
using testing::FLAT_WALLS;
using testing::xz;

// Unequal to everything, itself included, so results that may contain it are checked by count or
// flag and not by comparing points.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// ---------------------------------------------------------------------------------------------
// Small floors. Every one is 4 m by 4 m with its corner at the origin unless it says otherwise.

enum class Floor {
    OPEN,       // nothing on it
    BOX,        // a box of 1 m by 2 m in the middle, grown to x 1.38..2.62, z 0.88..3.12
    SCREENED,   // the box, and a short screen just left of its margin at z 1.8..2.2
    DOORWAY,    // 6 m by 3 m: two rooms split by a wall at x 3 with an opening at z 1.8..2.6
    APART,      // two rooms, x 0..1.8 and x 2.2..4, with floor between them that is in neither
    PEN,        // a closed pen of thin boards, inside x 2.16..3.24, z 2.16..3.24 (169 cells)
    HUTCH,      // a closed hutch of thin boards, inside x 2.16..2.64, z 2.16..2.64 (36 cells)
    SLAB,       // 8 m by 8 m, almost all of it under one slab grown to x, z 0.88..7.12
    DIAGONAL,   // 2 m by 2 m: blocks of 3 x 3 cells that touch only at corners along the diagonal
    FLAT,       // the apartment's walls and rooms, no furniture
    FLAT_NO_ROOMS,
};

// A closed ring of four boards 0.04 thick around the square from `lo` to `hi`.
std::vector<FloorRect> ring_of_boards(float lo, float hi) {
    // The boards lie within the square and overlap at its corners, so there is no gap. Free floor
    // begins 0.04 + 0.12 m in from the edge: for 2.0..3.4 that is 2.16..3.24, which holds the cell
    // centres 2.20 to 3.16, 13 on each axis and 169 in all.
    return {xz(lo, hi, lo, lo + 0.04f), xz(lo, hi, hi - 0.04f, hi), xz(lo, lo + 0.04f, lo, hi),
            xz(hi - 0.04f, hi, lo, hi)};
}

// The first call builds all the floors, whichever is asked for, and later calls return references
// to the same objects. They last until the program ends, so a test may hold on to the reference. A
// test that wants to change a floor must set up its own FloorPaths.
const FloorPaths& floor_of(Floor f) {
    // The vectors are gone when the lambda returns while the floor lives on, so this relies on
    // setup keeping its own copy of what it is given.
    auto build = [](const FloorRect& floor, std::vector<FloorRect> obstacles, std::vector<FloorRect> rooms) {
        FloorPaths paths;
        paths.setup(floor, obstacles, rooms);
        return paths;
    };
    const FloorRect four = xz(0, 4, 0, 4);
    const FloorRect box = xz(1.5f, 2.5f, 1.0f, 3.0f);
    static const FloorPaths open = build(four, {}, {});
    static const FloorPaths boxed = build(four, {box}, {});
    static const FloorPaths screened = build(four, {box, xz(1.2f, 1.25f, 1.8f, 2.2f)}, {});
    // The margins narrow the opening from z 1.8..2.6 to 1.92..2.48, and the wall grows from 0.1 m
    // to 0.34 m thick.
    static const FloorPaths doorway =
        build(xz(0, 6, 0, 3), {xz(2.95f, 3.05f, 0.0f, 1.8f), xz(2.95f, 3.05f, 2.6f, 3.0f)},
              {xz(0, 3, 0, 3), xz(3, 6, 0, 3)});
    static const FloorPaths apart = build(four, {}, {xz(0, 1.8f, 0, 4), xz(2.2f, 4, 0, 4)});
    static const FloorPaths pen = build(four, ring_of_boards(2.0f, 3.4f), {});
    static const FloorPaths hutch = build(four, ring_of_boards(2.0f, 2.8f), {});
    static const FloorPaths slab = build(xz(0, 8, 0, 8), {xz(1, 7, 1, 7)}, {});
    static const FloorPaths diagonal = [&] {
        // A zero-size obstacle grows into a 0.24 m square, which covers the centres of 3 x 3
        // cells; these sit on cells (3k+1 .. 3k+3) on both axes.
        std::vector<FloorRect> blocks;
        // Eight blocks cover cells 1 to 24 of the 25 on an axis, and cell 0 lies in the wall
        // clearance, so the diagonal has no way round either end.
        for (int k = 0; k < 8; ++k) {
            // For k = 0 this is 2.5 cells, 0.2 m. Grown by 0.12 m, or 1.5 cells, the block spans
            // 1.0 to 4.0 cells and covers the centres at 1.5, 2.5 and 3.5, which are cells 1, 2
            // and 3. The next block starts at cell 4, so the two meet only at a corner.
            const float c = (3.0f * static_cast<float>(k) + 2.5f) * FloorPaths::CELL;
            blocks.push_back(xz(c, c, c, c));
        }
        return build(xz(0, 2, 0, 2), blocks, {});
    }();
    static const FloorPaths flat =
        build(FLAT_FLOOR, {std::begin(FLAT_WALLS), std::end(FLAT_WALLS)}, {std::begin(FLAT_ROOMS), std::end(FLAT_ROOMS)});
    static const FloorPaths flat_no_rooms = build(FLAT_FLOOR, {std::begin(FLAT_WALLS), std::end(FLAT_WALLS)}, {});
    switch (f) {
        case Floor::OPEN: return open;
        case Floor::BOX: return boxed;
        case Floor::SCREENED: return screened;
        case Floor::DOORWAY: return doorway;
        case Floor::APART: return apart;
        case Floor::PEN: return pen;
        case Floor::HUTCH: return hutch;
        case Floor::SLAB: return slab;
        case Floor::DIAGONAL: return diagonal;
        case Floor::FLAT: return flat;
        case Floor::FLAT_NO_ROOMS: return flat_no_rooms;
    }
    // Reached only by a value outside the enumeration, as every named floor returns above.
    return open;
}

std::string show(glm::vec3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

std::string show(const std::vector<glm::vec3>& route) {
    std::string s;
    for (const glm::vec3& p : route) s += show(p) + " ";
    return s;
}

// Every leg from `from` through the route is a clear line, except the first when the walk
// starts in a margin and the last when it ends in one.
::testing::AssertionResult walkable(const FloorPaths& paths, glm::vec3 from, const std::vector<glm::vec3>& route,
                                    bool first_may_cross = false, bool last_may_cross = false) {
    // The route does not contain its start, so the first leg has to be taken from `from`. An empty
    // route has no legs and passes; whether there is a route at all is for the caller to check.
    glm::vec3 at = from;
    for (std::size_t k = 0; k < route.size(); ++k) {
        // In a route of one waypoint the only leg is both first and last, so either flag excuses
        // it.
        const bool excused = (k == 0 && first_may_cross) || (k + 1 == route.size() && last_may_cross);
        if (!excused && !paths.is_clear(at, route[k]))
            return ::testing::AssertionFailure() << "leg " << k << " to " << show(route[k]) << " is not clear in "
                                                 << show(route);
        at = route[k];
    }
    return ::testing::AssertionSuccess();
}

// Where the route's legs cross the line z = z0 (or x = x0 when `along_x` is false): the other
// coordinate at each crossing.
std::vector<float> crossings(glm::vec3 from, const std::vector<glm::vec3>& route, float at, bool across_z) {
    // Follows the legs from `from` and keeps one number for each leg that crosses. The size of the
    // result thus tells whether a line was crossed once or the route went back and forth.
    std::vector<float> found;
    glm::vec3 a = from;
    for (const glm::vec3& b : route) {
        const float ua = across_z ? a.z : a.x, ub = across_z ? b.z : b.x;
        // Negative only if the leg's ends lie strictly on opposite sides. That also keeps ub - ua
        // from being zero in the division below; a leg that merely ends on the line is not
        // counted.
        if ((ua - at) * (ub - at) < 0.0f) {
            // The share of the leg walked at the crossing. From z = -1 to z = -5 the line z = -3
            // is met at t = 0.5, so x is halfway between the two ends.
            const float t = (at - ua) / (ub - ua);
            found.push_back(across_z ? a.x + (b.x - a.x) * t : a.z + (b.z - a.z) * t);
        }
        a = b;
    }
    return found;
}

// ---------------------------------------------------------------------------------------------

struct PointCase {
    const char* name;
    Floor floor;
    glm::vec3 point;
    bool free;
};

// GoogleTest finds this by its name and prints the case's name in messages; without it the struct
// would be shown as raw bytes.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class FreePoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(FreePoint, FollowsTheMarginsAndRooms) {
    const PointCase& c = GetParam();
    EXPECT_EQ(floor_of(c.floor).is_free(c.point), c.free) << show(c.point);
}

// Short names for the table below. The edge cases are written as sums with these constants, since
// a literal such as 1.38f might round to the other side of the edge.
constexpr float W = FloorPaths::WALL_CLEARANCE;
constexpr float M = FloorPaths::CLEARANCE;
constexpr float R = FloorPaths::ROOM_MARGIN;

// Edges follow one rule throughout: the low edge belongs to a rectangle and the high edge does
// not. So the low edge of the walkable floor is free and its high edge blocked, while for an
// obstacle's margin it is the other way round. In the flat, the opening from x 0.12 to 1.08 is
// left free from 0.24 to 0.96, which is why x 0.6 is free and x 0.2 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreePoint,
    ::testing::Values(
        PointCase{"open_middle", Floor::OPEN, {2, 0, 2}, true},
        PointCase{"in_wall_clearance", Floor::OPEN, {0.05f, 0, 2}, false},
        PointCase{"walkable_low_edge_inside", Floor::OPEN, {0.0f + W, 0, 2}, true},
        PointCase{"walkable_high_edge_outside", Floor::OPEN, {4.0f - W, 0, 2}, false},
        PointCase{"walkable_high_z_edge_outside", Floor::OPEN, {2, 0, 4.0f - W}, false},
        PointCase{"off_the_floor", Floor::OPEN, {-1, 0, 2}, false},
        PointCase{"height_is_ignored", Floor::OPEN, {2, 5, 2}, true},
        PointCase{"box_itself", Floor::BOX, {2, 0, 2}, false},
        PointCase{"box_margin", Floor::BOX, {1.45f, 0, 2}, false},
        PointCase{"box_margin_low_edge_inside", Floor::BOX, {1.5f - M, 0, 2}, false},
        PointCase{"box_margin_high_edge_outside", Floor::BOX, {2.5f + M, 0, 2}, true},
        PointCase{"box_margin_high_z_edge_outside", Floor::BOX, {2, 0, 3.0f + M}, true},
        PointCase{"beside_the_margin", Floor::BOX, {1.37f, 0, 2}, true},
        PointCase{"room_margin_reaches_out", Floor::APART, {1.8f + 0.05f, 0, 2}, true},
        PointCase{"room_margin_high_edge_outside", Floor::APART, {1.8f + R, 0, 2}, false},
        PointCase{"between_rooms", Floor::APART, {2.0f, 0, 2}, false},
        PointCase{"other_room", Floor::APART, {3.0f, 0, 2}, true},
        PointCase{"nan_point", Floor::OPEN, {NaN, 0, 2}, false},
        PointCase{"flat_outside_corner_by_the_bathroom", Floor::FLAT, {-5, 0, -5}, false},
        PointCase{"flat_outside_corner_without_rooms", Floor::FLAT_NO_ROOMS, {-5, 0, -5}, true},
        PointCase{"flat_bedroom_living_opening", Floor::FLAT, {0.6f, 0, -3.0f}, true},
        PointCase{"flat_living_kitchen_opening", Floor::FLAT, {1.6f, 0, -8.05f}, true},
        PointCase{"flat_bedroom_bathroom_opening", Floor::FLAT, {-3.0f, 0, 2.48f}, true},
        PointCase{"flat_wall_beside_the_opening", Floor::FLAT, {0.2f, 0, -3.0f}, false},
        PointCase{"flat_wall_to_the_bathroom", Floor::FLAT, {-3.0f, 0, 0.5f}, false},
        PointCase{"flat_outer_wall_margin", Floor::FLAT, {2.95f, 0, 0}, false},
        PointCase{"flat_kitchen_back", Floor::FLAT, {0, 0, -11.9f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

struct LineCase {
    const char* name;
    Floor floor;
    glm::vec3 a, b;
    bool clear;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ClearLine : public ::testing::TestWithParam<LineCase> {};

// Both directions are asked because samples counted from the other end may fall on other points,
// and the answer must not depend on that.
TEST_P(ClearLine, SamplesTheWholeLine) {
    const LineCase& c = GetParam();
    EXPECT_EQ(floor_of(c.floor).is_clear(c.a, c.b), c.clear);
    EXPECT_EQ(floor_of(c.floor).is_clear(c.b, c.a), c.clear) << "reversed";
}

// The thin board is the hard case for sampling: with its margins it is only 0.28 m wide on a line
// of 2.8 m, and both ends of the line are free. Between bedroom and living room lies a 5 cm strip
// in neither room, which the room margins bridge; the 0.4 m between the rooms of APART is too wide
// for them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearLine,
    ::testing::Values(
        LineCase{"open", Floor::OPEN, {0.5f, 0, 0.5f}, {3.5f, 1, 3.5f}, true},
        LineCase{"zero_length_free", Floor::OPEN, {1, 0, 1}, {1, 0, 1}, true},
        LineCase{"zero_length_blocked", Floor::BOX, {2, 0, 2}, {2, 0, 2}, false},
        LineCase{"across_the_box", Floor::BOX, {0.5f, 0, 2}, {3.5f, 0, 2}, false},
        LineCase{"across_a_thin_board", Floor::PEN, {1.0f, 0, 2.7f}, {3.8f, 0, 2.7f}, false},
        LineCase{"past_the_box", Floor::BOX, {0.5f, 0, 3.3f}, {3.5f, 0, 3.3f}, true},
        LineCase{"into_the_margin", Floor::BOX, {0.5f, 0, 2}, {1.45f, 0, 2}, false},
        LineCase{"along_the_doorway", Floor::DOORWAY, {1, 0, 2.2f}, {5, 0, 2.2f}, true},
        LineCase{"through_the_wall", Floor::DOORWAY, {1, 0, 1}, {5, 0, 1}, false},
        LineCase{"across_the_gap_between_rooms", Floor::APART, {1, 0, 2}, {3, 0, 2}, false},
        LineCase{"flat_through_the_bedroom_living_opening", Floor::FLAT, {0.6f, 0, -1}, {0.6f, 0, -5}, true},
        LineCase{"flat_through_the_bedroom_wall", Floor::FLAT, {-1.5f, 0, -1}, {-1.5f, 0, -5}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST(FloorPathsNearestFree, FreePointComesBackAsItIs) {
    // The point is close to the centre of no cell in particular, so moving a free point onto the
    // grid would show here.
    const glm::vec3 p{0.7f, 0.4f, 3.1f};
    EXPECT_EQ(floor_of(Floor::BOX).nearest_free(p), p);
}

TEST(FloorPathsNearestFree, BlockedPointMovesToTheNearestFreeCellCentreAtItsHeight) {
    // x 1.45 lies in the box's margin (from 1.38); the first free column is the one centred at
    // 1.32, two rings away, and on it the row centred at 2.04 is nearest to z 2.01.
    const FloorPaths& paths = floor_of(Floor::BOX);
    const glm::vec3 moved = paths.nearest_free({1.45f, 0.3f, 2.01f});
    EXPECT_NEAR(moved.x, 1.32f, 1e-5f);
    EXPECT_EQ(moved.y, 0.3f);
    EXPECT_NEAR(moved.z, 2.04f, 1e-5f);
    EXPECT_TRUE(paths.is_free(moved));
    // Cells are 0.08 m wide. The point lies in cell (18, 25), since 1.45 / 0.08 = 18.1 and 2.01 /
    // 0.08 = 25.1. Columns 18 and 17, centred at 1.48 and 1.40, are in the margin from 1.38 on;
    // column 16 at 1.32 is the first free one.
    EXPECT_EQ(paths.nearest_free_cell({1.45f, 0.3f, 2.01f}), glm::ivec2(16, 25));
}

TEST(FloorPathsNearestFree, NoFreeCellWithinTheRingsLeavesThePoint) {
    // The slab's middle is 3.1 m from its free rim, past 24 rings of 0.08 m.
    const FloorPaths& paths = floor_of(Floor::SLAB);
    // The rings reach 24 * 0.08 = 1.92 m and the rim is 3.12 m away. From x 1.5, in column 18, the
    // free column 10 centred at 0.84 is only eight rings off, so the point near the rim is moved.
    const glm::vec3 p{4, 0.2f, 4};
    EXPECT_EQ(paths.nearest_free_cell(p), FloorPaths::NO_CELL);
    EXPECT_EQ(paths.nearest_free(p), p);
    // Near the rim a cell is found.
    EXPECT_TRUE(paths.is_free(paths.nearest_free({1.5f, 0, 4})));
    // Far off the floor, and not a number at all.
    EXPECT_EQ(paths.nearest_free({100, 0, 100}), glm::vec3(100, 0, 100));
    EXPECT_EQ(paths.nearest_free_cell({NaN, 0, 4}), FloorPaths::NO_CELL);
}

// ---------------------------------------------------------------------------------------------

struct PathCase {
    const char* name;
    Floor floor;
    glm::vec3 from, to;
    bool direct;             // one waypoint and no search
    bool first_leg_blocked;  // the walk starts in a margin and steps out of it
    bool last_leg_blocked;   // the goal lies in a margin or behind a board
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class FindPath : public ::testing::TestWithParam<PathCase> {};

// The goal ends the route exactly as given, height included, even if it is blocked. The waypoints
// before it are free places on the floor at height 0. The flags of the case say which of the outer
// legs may cross a margin; the legs between must be clear in any case.
TEST_P(FindPath, EndsAtTheGoalOverClearLegs) {
    const PathCase& c = GetParam();
    const FloorPaths& paths = floor_of(c.floor);
    const std::vector<glm::vec3> route = paths.find_path(c.from, c.to);
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), c.to) << show(route);
    // A goal in plain sight is answered without the grid, which the search count of 0 proves. The
    // checks further down are for routes with more than one waypoint, hence the return.
    if (c.direct) {
        EXPECT_EQ(route.size(), 1u) << show(route);
        EXPECT_EQ(paths.last_search_count(), 0);
        return;
    }
    EXPECT_GT(route.size(), 1u) << show(route);
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        EXPECT_EQ(route[k].y, 0.0f) << "waypoint " << k;
        EXPECT_TRUE(paths.is_free(route[k])) << "waypoint " << k << " " << show(route);
    }
    EXPECT_TRUE(walkable(paths, c.from, route, c.first_leg_blocked, c.last_leg_blocked));
    // Excusing a leg in walkable does not show that it was blocked. These two lines do, so a case
    // whose flag is set without need fails.
    EXPECT_EQ(paths.is_clear(c.from, route.front()), !c.first_leg_blocked || route.size() == 1);
    EXPECT_EQ(paths.is_clear(route.size() > 1 ? route[route.size() - 2] : c.from, c.to), !c.last_leg_blocked);
    // A walk that starts in a margin must first step to the nearest free cell, the same one
    // nearest_free_cell names, and only then follow the grid.
    if (c.first_leg_blocked) {
        const glm::vec3 cell = paths.cell_centre(paths.nearest_free_cell(c.from));
        EXPECT_NEAR(glm::distance(route.front(), cell), 0.0f, 1e-6f) << "steps out to " << show(cell);
    }
}

// The pen case has a goal that is free itself but walled in, so its last leg crosses a board. In
// the margin and box cases the goal itself is blocked. The start outside the rooms lies on the
// flat's rectangle but in none of its rooms, and is treated like a start in a margin.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindPath,
    ::testing::Values(
        PathCase{"open_keeps_the_goal_height", Floor::OPEN, {0.5f, 0.3f, 0.5f}, {3.5f, 0.7f, 3.2f}, true, false, false},
        PathCase{"open_standing_still", Floor::OPEN, {1, 0, 1}, {1, 0.1f, 1}, true, false, false},
        PathCase{"around_the_box", Floor::BOX, {0.8f, 0, 2}, {3.2f, 0.25f, 2.1f}, false, false, false},
        PathCase{"through_the_doorway", Floor::DOORWAY, {1, 0, 0.8f}, {5, 0, 0.8f}, false, false, false},
        PathCase{"out_of_the_margin", Floor::BOX, {1.45f, 0, 2}, {0.5f, 0.2f, 0.5f}, false, true, false},
        PathCase{"into_the_margin", Floor::BOX, {0.5f, 0, 2}, {1.45f, 0.1f, 2}, false, false, true},
        PathCase{"into_the_box_itself", Floor::BOX, {0.5f, 0, 0.5f}, {2.0f, 0.05f, 2.0f}, false, false, true},
        PathCase{"margin_to_margin", Floor::BOX, {1.45f, 0, 1.5f}, {2.55f, 0, 2.5f}, false, true, true},
        PathCase{"into_a_closed_pen", Floor::PEN, {0.5f, 0, 0.5f}, {2.7f, 0, 2.7f}, false, false, true},
        PathCase{"flat_bedroom_to_kitchen", Floor::FLAT, {-1.5f, 0, 1.5f}, {0.6f, 0, -10.5f}, false, false, false},
        PathCase{"flat_bathroom_to_kitchen", Floor::FLAT, {-4.6f, 0, 1.3f}, {1.2f, 0, -11.0f}, false, false, false},
        PathCase{"flat_from_outside_the_rooms", Floor::FLAT, {-3.8f, 0, -3.0f}, {-4.6f, 0, 1.3f}, false, true, false},
        PathCase{"flat_across_one_room", Floor::FLAT, {-2.0f, 0, -4.0f}, {2.0f, 0, -7.5f}, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloorPathsFindPath, GoalInAMarginIsWalkedIntoFromTheNearestCellThatSeesIt) {
    // Of the free cells two rings from the goal's cell, the one centred at (1.32, 2.04) is
    // nearest to the goal and sees it.
    const FloorPaths& paths = floor_of(Floor::BOX);
    // The same place as in the nearest_free test, cell (18, 25), so the walk must end by way of
    // cell (16, 25). The start sees that cell directly, which is why two waypoints are enough.
    const glm::vec3 goal{1.45f, 0.1f, 2.01f};
    const std::vector<glm::vec3> route = paths.find_path({0.5f, 0, 2.01f}, goal);
    ASSERT_EQ(route.size(), 2u) << show(route);
    EXPECT_NEAR(route[0].x, 1.32f, 1e-5f);
    EXPECT_NEAR(route[0].z, 2.04f, 1e-5f);
    EXPECT_EQ(route[1], goal);
}

TEST(FloorPathsFindPath, GoalInAMarginIsApproachedFromACellThatSeesItPastTheRestOnly) {
    // The nearest free cells to the goal lie right behind the screen; the last leg must come
    // round it, ignoring only the box whose margin holds the goal.
    const FloorPaths& paths = floor_of(Floor::SCREENED);
    // The box's margin begins at x 1.38 and holds this goal; the screen's margin covers x
    // 1.08..1.37 and z 1.68..2.32 right beside it. Coming straight from the left would therefore
    // pass through the screen.
    const glm::vec3 goal{1.42f, 0, 2.0f};
    const std::vector<glm::vec3> route = paths.find_path({0.4f, 0, 2.0f}, goal);
    ASSERT_GE(route.size(), 2u);
    ASSERT_EQ(route.back(), goal);
    const glm::vec3 last_cell = route[route.size() - 2];
    const FloorRect screen_margin = xz(1.2f, 1.25f, 1.8f, 2.2f).grown(FloorPaths::CLEARANCE);
    // The last leg is excused in walkable because it ends in the box's margin. So it is sampled
    // here against the screen alone, at 101 points with both ends included.
    for (int k = 0; k <= 100; ++k) {
        const glm::vec3 p = last_cell + (goal - last_cell) * (static_cast<float>(k) / 100.0f);
        EXPECT_FALSE(screen_margin.contains({p.x, p.z})) << "the last leg from " << show(last_cell) << " crosses the screen";
    }
    EXPECT_TRUE(walkable(paths, {0.4f, 0, 2.0f}, route, false, true));
}

TEST(FloorPathsFindPath, ThroughTheOpeningsOfTheFlat) {
    const FloorPaths& paths = floor_of(Floor::FLAT);
    {
        const glm::vec3 from{-1.5f, 0, 1.5f};
        const std::vector<glm::vec3> route = paths.find_path(from, {0.6f, 0, -10.5f});
        const std::vector<float> bedroom_living = crossings(from, route, -3.0f, true);
        const std::vector<float> living_kitchen = crossings(from, route, -8.05f, true);
        // One crossing means that the walk changes rooms once and does not turn back. The asserts
        // also guard the [0] below.
        ASSERT_EQ(bedroom_living.size(), 1u) << show(route);
        ASSERT_EQ(living_kitchen.size(), 1u) << show(route);
        // The bounds are the opening's own edges, without the 0.12 m margin on each side, so the
        // test does not depend on how close to the frame the route passes.
        EXPECT_GT(bedroom_living[0], 0.12f);
        EXPECT_LT(bedroom_living[0], 1.08f);
        EXPECT_GT(living_kitchen[0], 1.1f);
        EXPECT_LT(living_kitchen[0], 2.06f);
        // The raw chain of cells from z 1.5 to -10.5 has at least 150 steps, so a handful of
        // waypoints shows that cells in sight of each other were joined.
        EXPECT_LE(route.size(), 6u) << "the chain was not shortened: " << show(route);
    }
    {
        const glm::vec3 from{-4.6f, 0, 1.3f};
        const std::vector<glm::vec3> route = paths.find_path(from, {1.2f, 0, -11.0f});
        // This wall runs along z, so the crossing is taken at x = -3 and the value found is a z,
        // to be held against the opening at 2.0..2.96.
        const std::vector<float> bathroom_bedroom = crossings(from, route, -3.0f, false);
        ASSERT_EQ(bathroom_bedroom.size(), 1u) << show(route);
        EXPECT_GT(bathroom_bedroom[0], 2.0f);
        EXPECT_LT(bathroom_bedroom[0], 2.96f);
        EXPECT_EQ(crossings(from, route, -3.0f, true).size(), 1u);
        EXPECT_EQ(crossings(from, route, -8.05f, true).size(), 1u);
    }
}

TEST(FloorPathsFindPath, TheGridMatchesTheFlat) {
    const FloorPaths& paths = floor_of(Floor::FLAT);
    // The rectangle measures 9.5 by 15.05 m, which is 118.75 by 188.125 cells. Both are rounded
    // up, so the last column and row reach past the edge.
    EXPECT_EQ(paths.grid_size(), glm::ivec2(119, 189));
    EXPECT_EQ(paths.obstacles().size(), std::size(FLAT_WALLS));
    // Cells at the outer margin, in the openings and outside every room.
    EXPECT_TRUE(paths.is_solid({0, 100}));
    EXPECT_TRUE(paths.is_solid({118, 100}));
    EXPECT_TRUE(paths.is_solid(paths.cell_of({-5, 0, -5})));
    EXPECT_FALSE(paths.is_solid(paths.cell_of({0.6f, 0, -3.0f})));
    EXPECT_FALSE(paths.is_solid(paths.cell_of({1.6f, 0, -8.05f})));
    EXPECT_FALSE(paths.is_solid(paths.cell_of({-3.0f, 0, 2.48f})));
    // Off the grid counts as solid on either side. The walks over neighbours in legal_steps,
    // least_cost and the flood below rely on it and make no range check of their own.
    EXPECT_TRUE(paths.is_solid({-1, 0}));
    EXPECT_TRUE(paths.is_solid({119, 0}));
}

// ---------------------------------------------------------------------------------------------
// Goal relaxation: a goal that no cell in reach can see is given up on after the 41st failed
// trial, or when the rings run out.

TEST(FloorPathsGoalRelaxation, VisibleGoalTakesNoSearchAndAHiddenOneTwo) {
    // Both calls run on the same shared floor, so the second count also shows that it covers one
    // call and is not added up.
    const FloorPaths& paths = floor_of(Floor::BOX);
    paths.find_path({0.5f, 0, 3.5f}, {3.5f, 0, 3.5f});
    EXPECT_EQ(paths.last_search_count(), 0);
    paths.find_path({0.8f, 0, 2}, {3.2f, 0, 2});
    EXPECT_EQ(paths.last_search_count(), 2);  // the goal's own cell tried, then the path
}

TEST(FloorPathsGoalRelaxation, EnclosedGoalGivesUpAfterTheFortyFirstFailure) {
    const FloorPaths& paths = floor_of(Floor::PEN);
    const glm::vec3 goal{2.7f, 0.1f, 2.7f};
    const std::vector<glm::vec3> route = paths.find_path({0.5f, 0, 0.5f}, goal);
    // The 41 failed trials are MAX_GOAL_TRIES + 1, and the search for the path actually taken is
    // one more: 42. The pen has 169 cells, so the limit is met long before they run out.
    EXPECT_EQ(paths.last_search_count(), FloorPaths::MAX_GOAL_TRIES + 2);
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(route.back(), goal);
    // The walk ends beside the pen and goes the last bit straight.
    const glm::vec3 last_cell = route[route.size() - 2];
    EXPECT_FALSE(last_cell.x > 2.0f && last_cell.x < 3.4f && last_cell.z > 2.0f && last_cell.z < 3.4f) << show(route);
    // The pen's margin begins at 1.88, which is 0.82 m from the goal straight on and about 1.16 m
    // at a corner. The limit of 1.2 m allows for both, but not for a walk that stops far away.
    EXPECT_LT(glm::distance(last_cell, goal), 1.2f) << show(route);
    EXPECT_TRUE(walkable(paths, {0.5f, 0, 0.5f}, route, false, true));
}

TEST(FloorPathsGoalRelaxation, EnclosedGoalWithFewCellsTriesEachOnce) {
    const FloorPaths& paths = floor_of(Floor::HUTCH);
    // Counts the hutch's free cells from the grid itself, so the expected number of searches rests
    // on what was built and not on the sketch in the enumeration.
    int inside = 0;
    const glm::ivec2 size = paths.grid_size();
    for (int j = 0; j < size.y; ++j) {
        for (int i = 0; i < size.x; ++i) {
            const glm::vec3 c = paths.cell_centre({i, j});
            if (c.x > 2.0f && c.x < 2.8f && c.z > 2.0f && c.z < 2.8f && !paths.is_solid({i, j})) ++inside;
        }
    }
    ASSERT_EQ(inside, 36);
    const glm::vec3 goal{2.4f, 0, 2.4f};
    const std::vector<glm::vec3> route = paths.find_path({0.5f, 0, 0.5f}, goal);
    // The 36 cells are fewer than the 41 failures allowed, so here the candidates run out first:
    // 36 failed trials and one last search make 37. A cell tried twice would raise the number.
    EXPECT_EQ(paths.last_search_count(), inside + 1);
    EXPECT_EQ(route.back(), goal);
}

// ---------------------------------------------------------------------------------------------

float route_cost(const std::vector<glm::ivec2>& cells) {
    // A straight step costs 1 and a diagonal one the square root of 2, told apart by whether both
    // coordinates changed. The start costs nothing, so a single cell gives 0.
    float cost = 0.0f;
    for (std::size_t k = 1; k < cells.size(); ++k) {
        const glm::ivec2 d = glm::abs(cells[k] - cells[k - 1]);
        cost += (d.x + d.y == 2) ? std::sqrt(2.0f) : 1.0f;
    }
    return cost;
}

// Steps between neighbours only, never into a solid cell or past a solid corner.
::testing::AssertionResult legal_steps(const FloorPaths& paths, const std::vector<glm::ivec2>& cells) {
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // Stands before the skip for k = 0 so that the first cell is checked as well. An empty
        // list passes, which is why the tests assert first that there is a path.
        if (paths.is_solid(cells[k])) return ::testing::AssertionFailure() << "cell " << k << " is solid";
        if (k == 0) continue;
        const glm::ivec2 a = cells[k - 1], b = cells[k];
        const glm::ivec2 d = glm::abs(b - a);
        // Refuses a step of more than one cell on either axis and also a cell repeated in place,
        // which has a distance of 0.
        if (d.x > 1 || d.y > 1 || d.x + d.y == 0) return ::testing::AssertionFailure() << "step " << k << " jumps";
        // The two cells beside a diagonal step, from (3, 4) to (4, 3) for example, are (4, 4) and
        // (3, 3). One of them being solid is enough to forbid the step, since the walk would brush
        // its corner.
        if (d.x + d.y == 2 && (paths.is_solid({b.x, a.y}) || paths.is_solid({a.x, b.y})))
            return ::testing::AssertionFailure() << "step " << k << " cuts a corner";
    }
    return ::testing::AssertionSuccess();
}

TEST(FloorPathsGridSearch, OpenGridGivesAnOctileShortestPath) {
    const FloorPaths& paths = floor_of(Floor::OPEN);
    std::vector<glm::ivec2> cells;
    paths.grid_search({3, 4}, {40, 20}, cells);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front(), glm::ivec2(3, 4));
    EXPECT_EQ(cells.back(), glm::ivec2(40, 20));
    EXPECT_TRUE(legal_steps(paths, cells));
    // The way is 37 cells across and 16 down: 16 diagonal steps and 21 straight ones, 22.63 + 21 =
    // 43.63. The formula is the same sum, as each diagonal step adds 0.414 to the longer side.
    EXPECT_NEAR(route_cost(cells), (std::sqrt(2.0f) - 1.0f) * 16.0f + 37.0f, 1e-3f);

    // Start and goal in one cell give that cell alone, not an empty list. The empty list is kept
    // for a blocked start, as cell (0, 0) shows, whose centre is 4 cm from both walls.
    paths.grid_search({7, 7}, {7, 7}, cells);
    EXPECT_EQ(cells, std::vector<glm::ivec2>{glm::ivec2(7, 7)});
    paths.grid_search({0, 0}, {7, 7}, cells);  // in the wall clearance
    EXPECT_TRUE(cells.empty());
}

TEST(FloorPathsGridSearch, AroundTheBoxWithoutCuttingCorners) {
    const FloorPaths& paths = floor_of(Floor::BOX);
    std::vector<glm::ivec2> cells;
    // Both cells lie in the same row with the box between them, so the search has to go round it
    // and back.
    const glm::ivec2 s = paths.cell_of({0.8f, 0, 2}), g = paths.cell_of({3.2f, 0, 2});
    paths.grid_search(s, g, cells);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.back(), g);
    EXPECT_TRUE(legal_steps(paths, cells));
}

// The least cost from `s` to `g` under the same step rules, by plain Dijkstra (no estimate),
// as a yardstick for the search.
float least_cost(const FloorPaths& paths, glm::ivec2 s, glm::ivec2 g) {
    const glm::ivec2 size = paths.grid_size();
    // A cell's x is its column along the floor's x, and its y its row along z. The index runs row
    // by row, and k % size.x with k / size.x below turns it back.
    const auto at = [&](glm::ivec2 c) { return static_cast<std::size_t>(c.y * size.x + c.x); };
    std::vector<float> cost(static_cast<std::size_t>(size.x * size.y), std::numeric_limits<float>::infinity());
    using Entry = std::pair<float, int>;
    // Ordered with greater, so the cheapest entry comes out first; the cost is the first of the
    // pair for that reason.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[at(s)] = 0.0f;
    open.push({0.0f, static_cast<int>(at(s))});
    while (!open.empty()) {
        const auto [d, k] = open.top();
        open.pop();
        const glm::ivec2 c{k % size.x, k / size.x};
        if (c == g) return d;
        // A cell is pushed again whenever a cheaper way to it is found, and the old entry stays in
        // the queue. Such an entry is dearer than the cost noted by now and is dropped.
        if (d > cost[static_cast<std::size_t>(k)]) continue;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const glm::ivec2 n = c + glm::ivec2(dx, dy);
                // Cells off the grid are solid, so this line also keeps at() from being given an
                // index outside `cost`.
                if ((dx == 0 && dy == 0) || paths.is_solid(n)) continue;
                // Must stay the same rule as in legal_steps; a yardstick that cut corners would
                // report costs the search cannot reach.
                if (dx != 0 && dy != 0 && (paths.is_solid({n.x, c.y}) || paths.is_solid({c.x, n.y}))) continue;
                const float next = d + ((dx != 0 && dy != 0) ? std::sqrt(2.0f) : 1.0f);
                if (next < cost[at(n)]) {
                    cost[at(n)] = next;
                    open.push({next, static_cast<int>(at(n))});
                }
            }
        }
    }
    // The queue ran empty without meeting g, so there is no way to it.
    return std::numeric_limits<float>::infinity();
}

TEST(FloorPathsGridSearch, FindsTheLeastCostAroundObstacles) {
    struct Case {
        Floor floor;
        glm::vec3 from, to;
    };
    const Case cases[] = {
        {Floor::BOX, {0.8f, 0, 2}, {3.2f, 0, 2.1f}},
        {Floor::BOX, {2, 0, 0.5f}, {2.1f, 0, 3.5f}},
        {Floor::DOORWAY, {1, 0, 0.8f}, {5, 0, 0.5f}},
        {Floor::SCREENED, {0.4f, 0, 2}, {3.5f, 0, 2.5f}},
        {Floor::FLAT, {-4.6f, 0, 1.3f}, {1.2f, 0, -11.0f}},
        {Floor::FLAT, {2.5f, 0, 2.5f}, {-2.5f, 0, -11.5f}},
    };
    for (const Case& c : cases) {
        const FloorPaths& paths = floor_of(c.floor);
        const glm::ivec2 s = paths.cell_of(c.from), g = paths.cell_of(c.to);
        std::vector<glm::ivec2> cells;
        paths.grid_search(s, g, cells);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.back(), g);
        EXPECT_TRUE(legal_steps(paths, cells));
        // Only the costs are compared, because several routes can share the least one and the
        // search is free to return any of them. The tolerance covers sums of many rounded steps.
        EXPECT_NEAR(route_cost(cells), least_cost(paths, s, g), 1e-3f) << show(c.from) << " to " << show(c.to);
    }
}

TEST(FloorPathsGridSearch, CornersThatOnlyTouchDoNotLetThrough) {
    const FloorPaths& paths = floor_of(Floor::DIAGONAL);
    const glm::ivec2 s{2, 20}, g{20, 2};
    ASSERT_FALSE(paths.is_solid(s));
    ASSERT_FALSE(paths.is_solid(g));
    // The two blocks touch between cells (3, 3) and (4, 4), and the free cells (3, 4) and (4, 3)
    // face each other across that point. A search that ignored corners would slip through here.
    ASSERT_TRUE(paths.is_solid({3, 3}));
    ASSERT_TRUE(paths.is_solid({4, 4}));
    ASSERT_FALSE(paths.is_solid({3, 4}));
    ASSERT_FALSE(paths.is_solid({4, 3}));

    std::vector<glm::ivec2> cells;
    paths.grid_search(s, g, cells);
    // A goal out of reach gives a partial path, unlike a blocked start, which gives none.
    ASSERT_FALSE(cells.empty());
    EXPECT_NE(cells.back(), g);
    EXPECT_TRUE(legal_steps(paths, cells));

    // The partial path ends at the cell of the start's side whose estimate to g is least.
    // The start's side, found by flooding edge to edge.
    const glm::ivec2 size = paths.grid_size();
    // Four directions are enough. A diagonal step needs both cells beside it free, so it can
    // always be replaced by two straight ones, and the flood reaches just the cells that the
    // search can.
    std::vector<char> reached(static_cast<std::size_t>(size.x * size.y), 0);
    std::vector<glm::ivec2> todo{s};
    reached[static_cast<std::size_t>(s.y * size.x + s.x)] = 1;
    float least = std::numeric_limits<float>::infinity();
    // The cost of the way to g if nothing stood between. From s it is 18 diagonal steps, about
    // 25.46.
    auto estimate = [&](glm::ivec2 c) {
        const glm::ivec2 d = glm::abs(c - g);
        return (std::sqrt(2.0f) - 1.0f) * static_cast<float>(std::min(d.x, d.y)) + static_cast<float>(std::max(d.x, d.y));
    };
    while (!todo.empty()) {
        const glm::ivec2 c = todo.back();
        todo.pop_back();
        least = std::min(least, estimate(c));
        for (const glm::ivec2 step : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
            const glm::ivec2 n = c + step;
            if (paths.is_solid(n) || reached[static_cast<std::size_t>(n.y * size.x + n.x)]) continue;
            // Marked when pushed and not when taken out, so no cell gets into the list twice and
            // the loop ends.
            reached[static_cast<std::size_t>(n.y * size.x + n.x)] = 1;
            todo.push_back(n);
        }
    }
    EXPECT_FALSE(reached[static_cast<std::size_t>(g.y * size.x + g.x)]);
    // Compares estimates and not cells, as two cells can be equally near to g.
    EXPECT_NEAR(estimate(cells.back()), least, 1e-5f);
}

// ---------------------------------------------------------------------------------------------

TEST(FloorPathsSetup, RebuildingFollowsTheObstacles) {
    FloorPaths paths;
    const glm::vec3 from{0.5f, 0, 2}, to{3.5f, 0, 2};
    paths.setup(xz(0, 4, 0, 4), {});
    EXPECT_EQ(paths.find_path(from, to).size(), 1u);

    // With its margin the box covers z 0.38..3.62, which leaves a narrow lane at either end for
    // the walk to go round.
    const FloorRect box[] = {xz(1.5f, 2.5f, 0.5f, 3.5f)};
    paths.setup(xz(0, 4, 0, 4), box);
    EXPECT_FALSE(paths.is_clear(from, to));
    const std::vector<glm::vec3> around = paths.find_path(from, to);
    EXPECT_GT(around.size(), 1u);
    EXPECT_TRUE(walkable(paths, from, around));

    // A smaller floor with another grid: nothing of the old one may linger.
    const FloorRect wall[] = {xz(0.9f, 1.0f, 0.0f, 1.4f)};
    paths.setup(xz(0, 2, 0, 2), wall);
    EXPECT_EQ(paths.grid_size(), glm::ivec2(25, 25));
    EXPECT_EQ(paths.obstacles().size(), 1u);
    const std::vector<glm::vec3> over = paths.find_path({0.4f, 0, 0.4f}, {1.6f, 0, 0.4f});
    EXPECT_GT(over.size(), 1u);
    EXPECT_TRUE(walkable(paths, {0.4f, 0, 0.4f}, over));
    // Free on the first floor and beside the box's margin on the second, but off the new floor: an
    // old grid still in use would answer true.
    EXPECT_FALSE(paths.is_free({3, 0, 2}));
}

TEST(FloorPathsSetup, WithoutSetupEverythingIsFree) {
    // Without a setup there is no grid and nothing is refused. Paths are then straight walks to
    // the goal, so cats can move before a floor is known.
    const FloorPaths paths;
    EXPECT_TRUE(paths.is_free({5, 0, 5}));
    EXPECT_TRUE(paths.is_clear({-50, 0, 0}, {50, 0, 0}));
    EXPECT_EQ(paths.nearest_free({1, 2, 3}), glm::vec3(1, 2, 3));
    EXPECT_EQ(paths.find_path({0, 0, 0}, {9, 1, 9}), std::vector<glm::vec3>{glm::vec3(9, 1, 9)});
}

TEST(FloorPathsSetup, UnsoundInputFallsBackToTheDirectWalk) {
    // Points that are not numbers, a floor far too large for a grid, an empty obstacle.
    const FloorPaths& paths = floor_of(Floor::BOX);
    const glm::vec3 lost{NaN, 0, 1};
    // The goal is itself not a number, so the route can only be counted and not compared with it.
    EXPECT_EQ(paths.find_path({0.5f, 0, 0.5f}, lost).size(), 1u);
    EXPECT_FALSE(paths.is_clear({0.5f, 0, 0.5f}, lost));
    const std::vector<glm::vec3> from_nowhere = paths.find_path(lost, {0.5f, 0, 0.5f});
    EXPECT_EQ(from_nowhere.size(), 1u);

    FloorPaths huge;
    // At 0.08 m a cell this would be 25 million cells along each side. No grid is made, and unlike
    // before any setup every place counts as blocked, yet find_path still answers with the goal.
    huge.setup(xz(-1e6f, 1e6f, -1e6f, 1e6f), {});
    EXPECT_EQ(huge.grid_size(), glm::ivec2(0, 0));
    EXPECT_FALSE(huge.is_free({0, 0, 0}));
    EXPECT_EQ(huge.find_path({0, 0, 0}, {5, 0, 5}), std::vector<glm::vec3>{glm::vec3(5, 0, 5)});

    FloorPaths with_empty;
    // The second rectangle ends before it begins, by 1 cm. Grown by 0.12 m it would become a real
    // one, x 1.88..2.11, and block the point (2, 2), so emptiness has to be judged before growing.
    // A rectangle of exactly zero size does block, which the DIAGONAL floor depends on.
    const FloorRect nothing[] = {FloorRect{}, xz(2.0f, 1.99f, 1.0f, 3.0f)};
    with_empty.setup(xz(0, 4, 0, 4), nothing);
    EXPECT_TRUE(with_empty.is_free({1.0f, 0, 1.0f}));
    EXPECT_TRUE(with_empty.is_free({2.0f, 0, 2.0f}));
    // Empty obstacles block nothing but stay in the list, so its size and order match what was
    // passed in.
    EXPECT_EQ(with_empty.obstacles().size(), 2u);
}

}  // namespace
}  // namespace fellnest
