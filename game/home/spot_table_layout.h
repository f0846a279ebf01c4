// What the spot table is built from: the named heights of the flat's furniture tops, the scene
// nodes that block the floor, and the ways into the cardboard box.
#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

namespace fellnest {

// Heights of the tops cats sit on. The spot table's points and surfaces use them, and so does
// everything else that needs to know how high the sofa or the tub floor is.
inline constexpr float TREE_TOP = 1.72f;
inline constexpr float TREE_HIGH = 1.37f;
inline constexpr float TREE_MID = 0.87f;
inline constexpr float TREE_HAMMOCK = 0.56f;
inline constexpr float TREE_LOW = 0.385f;
inline constexpr float TREE_CAVE_FLOOR = 0.07f;
inline constexpr float SOFA_SEAT = 0.45f;
inline constexpr float SILL_TOP = 0.8f;
inline constexpr float DESK_TOP = 0.76f;
inline constexpr float CHAIR_SEAT = 0.52f;
inline constexpr float CHAIR_BACK_TOP = 1.11f;
inline constexpr float COUNTER_TOP = 0.9f;
inline constexpr float KITCHEN_CHAIR_SEAT = 0.5f;
inline constexpr float TUB_FLOOR = 0.12f;
inline constexpr float BASIN_TOP = 0.82f;
inline constexpr float WASHER_TOP = 0.85f;
inline constexpr float SHOWER_TOP = 2.04f;
inline constexpr float HUMAN_BED_TOP = 0.48f;
inline constexpr float DRESSER_TOP = 0.88f;
inline constexpr float COFFEE_TABLE_TOP = 0.42f;
inline constexpr float KITCHEN_TABLE_TOP = 0.74f;
inline constexpr float BOX_FLOOR = 0.015f;

// The scene nodes whose ground footprint blocks the floor, in the order the grid takes them
// (after the walls, before the placed items).
inline constexpr std::array<std::string_view, 29> OBSTACLES = {
    "Room/Box",        "Room/LitterBox",     "Room/Counter",     "Room/CatTree",
    "Room/HumanBed",   "Room/Bowls",         "Room/Shoes",       "Room/Laptop",
    "Room/Dustpan",    "Room/Bed",           "Living/Sofa",      "Living/CoffeeTable",
    "Living/Sideboard", "Living/Bookshelf",  "Living/Desk",      "Living/Chair",
    "Kitchen/Counter", "Kitchen/Fridge",     "Kitchen/Table",    "Kitchen/ChairA",
    "Kitchen/ChairB",  "Bath/Tub",           "Bath/Shower",      "Bath/Washer",
    "Bath/Vanity",     "Bath/Toilet",        "Room/Plant",       "Living/Plant",
    "Bath/Plant",
};

// Meshes hanging higher than this above the floor (a table top on legs, a shelf on the wall)
// leave the floor beneath them walkable.
inline constexpr float OBSTACLE_MAX_BOTTOM = 0.25f;

// Where a cat steps into the box, in the box's frame: the first one the floor grid calls free.
inline constexpr std::array<glm::vec3, 4> BOX_ENTRIES = {{
    {0.0f, 0.0f, 0.62f},
    {0.5f, 0.0f, 0.0f},
    {-0.5f, 0.0f, 0.0f},
    {0.0f, 0.0f, -0.62f},
}};

// A point counts as lying on a surface when its height is this close to the top's.
inline constexpr float ON_SURFACE_TOLERANCE = 0.06f;
// Below this a point stands on the floor.
inline constexpr float FLOOR_LEVEL = 0.05f;

}  // namespace fellnest
