// The real flat's floor has no dead ends: every free cell of the floor grid can be walked to
// from the bedroom, and every place on the floor a cat is sent to (a bowl's front, the door, a
// sleeping place, a hiding place, the start of a way up) lies on that walkable floor or within a
// cat's length of it. A piece of furniture stood across a gap between others and a wall closes
// off a pocket; the grid finds no way into it, and a cat sent there walks the grid's fallback, a
// straight line through whatever stands in the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "game/home/rooms.h"
#include "game/home/wall_rects.h"
#include "tests/game/home/real_flat_fixture.h"

namespace fellnest {
namespace {

// How far a cat reaches from where it stands into a place it cannot stand in (under the bed,
// into the box, over the rim of a bowl): about one body length.
constexpr float CAT_LENGTH = 0.5f;

// A floor point the table sends cats to, by the name a failure reports.
struct FloorSpot {
    std::string name;
    glm::vec3 pos;
};

class FloorReachTest : public RealFlatTest {
protected:
    // Every point on the floor the table holds: named points, hiding places, the floor ends of
    // the ways up and the rooms' fronts. Look targets ("*_face", "*_look") are directions a cat
    // turns to, not places it goes, and are left out.
    std::vector<FloorSpot> floor_spots() const {
        std::vector<FloorSpot> out;
        const auto add = [&](std::string name, glm::vec3 p) {
            if (p.y < FLOOR_LEVEL) out.push_back({std::move(name), p});
        };
        for (std::string_view key : SPOT_KEY_NAMES) {
            if (key.ends_with("_face") || key.ends_with("_look") || !table.has(key)) continue;
            add(std::string(key), table.point(key));
        }
        for (const HideSpot& h : table.hide_spots()) add("hide " + std::string(h.kind), h.pos);
        for (const SpotSurface& s : table.surfaces()) {
            for (const SpotLeg& leg : s.path()) {
                if (!leg.jump) add("way up " + s.name, leg.to);
            }
        }
        for (const RoomInfo& room : ROOMS) add("front " + std::string(room.key), room.front);
        return out;
    }
};

// Cells reached from `start` by steps between free cells sharing an edge. The grid's diagonal
// steps need both cells beside the corner free, so they reach nothing these steps do not.
std::vector<std::uint8_t> flood(const FloorPaths& paths, glm::ivec2 start) {
    const glm::ivec2 size = paths.grid_size();
    std::vector<std::uint8_t> reached(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), 0);
    const auto at = [&](glm::ivec2 c) -> std::uint8_t& {
        return reached[static_cast<std::size_t>(c.y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(c.x)];
    };
    if (paths.is_solid(start)) return reached;
    std::vector<glm::ivec2> todo{start};
    at(start) = 1;
    while (!todo.empty()) {
        const glm::ivec2 c = todo.back();
        todo.pop_back();
        for (const glm::ivec2 step : {glm::ivec2{1, 0}, glm::ivec2{-1, 0}, glm::ivec2{0, 1}, glm::ivec2{0, -1}}) {
            const glm::ivec2 n = c + step;
            if (paths.is_solid(n) || at(n) != 0) continue;
            at(n) = 1;
            todo.push_back(n);
        }
    }
    return reached;
}

TEST_F(FloorReachTest, EveryFreeCellIsReachedFromTheBedroom) {
    const FloorPaths& paths = table.paths();
    const glm::ivec2 size = paths.grid_size();
    ASSERT_GT(size.x, 0);
    const glm::ivec2 start = paths.cell_of(ROOMS[0].front);
    ASSERT_FALSE(paths.is_solid(start));
    std::vector<std::uint8_t> seen = flood(paths, start);
    const auto index = [&](glm::ivec2 c) {
        return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(c.x);
    };

    std::vector<glm::ivec2> spot_cells;
    for (const FloorSpot& s : floor_spots()) spot_cells.push_back(paths.cell_of(s.pos));

    // Each area the flood left out, as one failure naming where it lies. Not even a speck of a
    // cell or two is let pass: the flat has none, and a free cell no cat can reach may still be
    // the nearest free cell of a place beside it, which sends a cat there by the fallback.
    std::ostringstream pockets;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (paths.is_solid({x, y}) || seen[index({x, y})] != 0) continue;
            std::vector<std::uint8_t> area = flood(paths, {x, y});
            int cells = 0;
            bool holds_spot = false;
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (int j = 0; j < size.y; ++j) {
                for (int i = 0; i < size.x; ++i) {
                    if (area[index({i, j})] == 0) continue;
                    seen[index({i, j})] = 1;
                    ++cells;
                    lo = glm::min(lo, paths.cell_centre({i, j}));
                    hi = glm::max(hi, paths.cell_centre({i, j}));
                    holds_spot = holds_spot || std::find(spot_cells.begin(), spot_cells.end(), glm::ivec2{i, j}) !=
                                                   spot_cells.end();
                }
            }
            pockets << cells << " cells at x " << lo.x << " .. " << hi.x << ", z " << lo.z << " .. " << hi.z
                    << (holds_spot ? " (with a spot in it)" : "") << "\n";
        }
    }
    EXPECT_EQ(pockets.str(), "") << "free floor no cat can walk to from the bedroom";
}

TEST_F(FloorReachTest, EveryFloorSpotIsWithinReachOfTheWalkableFloor) {
    const FloorPaths& paths = table.paths();
    const glm::ivec2 size = paths.grid_size();
    ASSERT_GT(size.x, 0);
    const std::vector<std::uint8_t> reached = flood(paths, paths.cell_of(ROOMS[0].front));
    const auto is_reached = [&](glm::ivec2 c) {
        return !paths.is_solid(c) &&
               reached[static_cast<std::size_t>(c.y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(c.x)] != 0;
    };
    const std::vector<FloorSpot> spots = floor_spots();
    // A few the list must hold, or it checks less than it claims.
    for (std::string_view name : {"door", "litter", "shoes", "bowl_water_front", "under_bed", "hide box"}) {
        EXPECT_TRUE(std::any_of(spots.begin(), spots.end(), [&](const FloorSpot& s) { return s.name == name; }))
            << name;
    }
    for (const FloorSpot& s : spots) {
        const glm::ivec2 own = paths.cell_of(s.pos);
        if (is_reached(own)) continue;
        const glm::ivec2 near = paths.nearest_free_cell(s.pos);
        ASSERT_NE(near, FloorPaths::NO_CELL) << s.name;
        const glm::vec3 c = paths.cell_centre(near);
        const glm::vec2 from{c.x, c.z};
        // A place inside a piece (under the bed, in the box, in the litter tray) is crept or
        // jumped into from beside the piece, so the reach counts from the piece's edge; a
        // place in the margin kept free around a piece or a wall counts from itself.
        float reach = glm::distance(from, glm::vec2(s.pos.x, s.pos.z));
        for (std::size_t i = WALL_RECTS.size(); i < paths.obstacles().size(); ++i) {
            const FloorRect& piece = paths.obstacles()[i];
            if (piece.contains({s.pos.x, s.pos.z})) {
                reach = std::min(reach, glm::distance(from, glm::clamp(from, piece.min, piece.max)));
            }
        }
        EXPECT_TRUE(is_reached(near)) << s.name << " at " << s.pos.x << ", " << s.pos.z
                                      << ": its nearest free floor cannot be walked to";
        EXPECT_LE(reach, CAT_LENGTH) << s.name << " at " << s.pos.x << ", " << s.pos.z;
    }
}

}  // namespace
}  // namespace fellnest
