// The spot table built from the real home scene (res/scenes/home.json with the generated props
// of the build's resource tree): every point lands in its own room and every place a cat walks
// to is free floor. A piece stood in the wrong place, a prop whose origin is not where the
// offsets expect it, or a wall where a doorway should be shows up here.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "game/home/rooms.h"
#include "game/home/spot_table.h"
#include "tests/game/home/real_flat_fixture.h"

namespace fellnest {
namespace {

using HomeSpotsTest = RealFlatTest;

TEST_F(HomeSpotsTest, EveryPointLiesInItsRoom) {
    struct Room {
        std::string_view room;
        std::initializer_list<std::string_view> keys;
    };
    // Look targets ("*_face", "*_look", "window_face") are directions a cat turns to and may lie
    // beyond a wall or a window, so they are not listed.
    const Room rooms[] = {
        {"bedroom",
         {"bowl_wet", "bowl_dry", "bowl_water", "bowl_wet_front", "bowl_dry_front", "bowl_water_front", "litter",
          "box", "bed", "bed_nudge", "bed_under", "bed_top", "under_bed", "under_bed2", "tree_post", "tree_scratch",
          "tree_top", "tree_high", "tree_mid", "tree_hammock", "tree_low", "tree_cave", "jeans", "door", "shoes",
          "laptop", "dustpan", "front"}},
        {"living", {"sofa", "sill", "desk_top", "desk_screen", "chair_seat", "chair_back"}},
        {"kitchen", {"counter_top", "tap", "counter_floor", "fridge_front", "kitchen_chair_seat"}},
        {"bathroom", {"tub", "basin", "washer_top", "shower_top", "bath_floor"}},
    };
    for (const Room& r : rooms) {
        for (std::string_view key : r.keys) {
            ASSERT_TRUE(table.has(key)) << key;
            const glm::vec3 p = table.point(key);
            EXPECT_EQ(room_at(p), r.room) << key << " at " << p.x << ", " << p.y << ", " << p.z;
        }
    }
    for (const HideSpot& h : table.hide_spots()) EXPECT_EQ(room_at(h.pos), "bedroom") << h.kind;
}

TEST_F(HomeSpotsTest, PlacesCatsWalkToAreFreeFloor) {
    const FloorPaths& paths = table.paths();
    // Moved onto free floor by the build: free, and within a cat's length of where the piece
    // puts them.
    struct Approach {
        std::string_view key;
        std::string_view node;
        glm::vec3 offset;
    };
    const Approach approaches[] = {
        {"bowl_wet_front", "Room/Bowls/Wet", {0.0f, 0.0f, 0.3f}},
        {"bowl_dry_front", "Room/Bowls/Dry", {0.0f, 0.0f, 0.3f}},
        {"bowl_water_front", "Room/Bowls/Water", {0.0f, 0.0f, 0.3f}},
        {"tree_scratch", "Room/CatTree", {0.18f, 0.0f, 0.42f}},
        {"shoes", "Room/Shoes", {0.02f, 0.0f, 0.3f}},
    };
    for (const Approach& a : approaches) {
        const glm::vec3 p = table.point(a.key);
        const Node* node = root->get_node(a.node);
        ASSERT_NE(node, nullptr) << a.node;
        EXPECT_TRUE(paths.is_free(p)) << a.key;
        EXPECT_LT(glm::distance(p, node->to_global(a.offset)), 0.35f) << a.key;
    }
    // Walked to as they are.
    for (std::string_view key : {"counter_floor", "fridge_front", "door", "bath_floor", "front"}) {
        EXPECT_TRUE(paths.is_free(table.point(key))) << key;
    }
    for (const RoomInfo& room : ROOMS) EXPECT_TRUE(paths.is_free(room.front)) << room.key;
    // Every way up starts on free floor of the room the surface is in.
    for (const SpotSurface& s : table.surfaces()) {
        const SpotLeg& first = s.path().front();
        EXPECT_FALSE(first.jump) << s.name;
        EXPECT_TRUE(paths.is_free(first.to)) << s.name;
        EXPECT_EQ(room_at(first.to), room_at(s.path().back().to)) << s.name;
    }
}

TEST_F(HomeSpotsTest, EveryRoomCanBeWalkedToFromTheBedroom) {
    const FloorPaths& paths = table.paths();
    const glm::ivec2 start = paths.cell_of(ROOMS[0].front);
    std::vector<glm::ivec2> cells;
    for (const RoomInfo& room : ROOMS) {
        const glm::ivec2 goal = paths.cell_of(room.front);
        paths.grid_search(start, goal, cells);
        ASSERT_FALSE(cells.empty()) << room.key;
        EXPECT_EQ(cells.back(), goal) << room.key;
    }
}

}  // namespace
}  // namespace fellnest
