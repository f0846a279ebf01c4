// The measures of the flat's props, in each prop's own frame: metres, y up, the floor at y = 0,
// the front facing +z. The prop generator builds to these numbers, and the home scene's layout
// and the spot table read the same ones, so a cat jumping onto a platform lands on its plush
// and not 3 cm above it.
//
// Heights are those of the surface a cat stands on. "Half" sizes are the half extents (x, z) of
// the area around the prop's origin that a cat can use on top.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace fellnest::props {

// ---- Bedroom ------------------------------------------------------------------------------------

// The player's bed. Its head end is at -z against the wall; the open long side is +x.
inline constexpr float HUMAN_BED_TOP = 0.48f;            // the duvet where a cat stands
inline constexpr glm::vec2 HUMAN_BED_HALF{0.78f, 1.08f};  // the mattress
inline constexpr float HUMAN_BED_MATTRESS_TOP = 0.445f;  // the blanket group rests here
inline constexpr float HUMAN_BED_CLEARANCE = 0.28f;      // free height under the frame
// The bedside lamp's shade, on the floating night stand beside the head end.
inline constexpr glm::vec3 BED_LAMP_SHADE{0.88f, 1.0f, -0.92f};
// Where the lamp's bulb sits (the bedside point light belongs here).
inline constexpr glm::vec3 BED_LAMP_BULB{0.88f, 0.97f, -0.92f};
// The lump under the blanket, relative to the blanket group (which sits at the mattress top).
inline constexpr glm::vec3 CAT_LUMP_REST{0.12f, 0.035f, -0.37f};

// The cat's round bed; the spot "bed" is its origin, so the cushion is kept low.
inline constexpr float CAT_BED_RADIUS = 0.31f;
inline constexpr float CAT_BED_CUSHION_TOP = 0.05f;
inline constexpr float CAT_BED_RIM_TOP = 0.16f;

// The cat tree: the heights of its levels.
inline constexpr float TREE_TOP = 1.72f;
inline constexpr float TREE_HIGH = 1.37f;
inline constexpr float TREE_MID = 0.87f;
inline constexpr float TREE_HAMMOCK = 0.56f;
inline constexpr float TREE_LOW = 0.385f;  // the roof of the cave
inline constexpr float TREE_CAVE_FLOOR = 0.07f;
// The sisal scratching post, from the floor up to the middle platform.
inline constexpr glm::vec2 TREE_POST{0.18f, 0.18f};

// The bedroom dresser the food packs stand on.
inline constexpr float DRESSER_TOP = 0.88f;
inline constexpr glm::vec2 DRESSER_HALF{0.57f, 0.27f};
// The empty group "Items" on its top holds the food packs.
inline constexpr glm::vec3 DRESSER_ITEMS{0.0f, DRESSER_TOP, 0.04f};

// The three bowls on their mat, in the bowls group's frame.
inline constexpr glm::vec3 BOWL_WET{-0.3f, 0.0f, 0.0f};
inline constexpr glm::vec3 BOWL_DRY{0.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 BOWL_WATER{0.3f, 0.0f, 0.0f};
inline constexpr float BOWL_MAT_TOP = 0.012f;
inline constexpr float BOWL_FLOOR = 0.03f;  // inside, where the food heaps lie
inline constexpr float BOWL_RIM = 0.07f;
inline constexpr float BOWL_INNER_RADIUS = 0.105f;
inline constexpr float BOWL_WATER_LEVEL = 0.05f;  // the water surface as generated

// The litter tray (width, height, depth) and the top of the litter in it.
inline constexpr glm::vec3 LITTER_BOX_SIZE{0.44f, 0.12f, 0.54f};
inline constexpr float LITTER_TOP = 0.056f;

// The cardboard box (width, height, depth) and the floor inside it.
inline constexpr glm::vec3 CARDBOARD_BOX_SIZE{0.48f, 0.26f, 0.7f};
inline constexpr float CARDBOARD_BOX_FLOOR = 0.015f;

// The jeans dropped on the floor: the seat where a cat curls up, about a quarter metre in front
// of their origin.
inline constexpr float JEANS_TOP = 0.045f;

// The bedroom door leaf, standing in the wall plane z = 0 with its handle side at +x.
inline constexpr glm::vec2 DOOR_SIZE{0.9f, 2.05f};

// ---- Living room --------------------------------------------------------------------------------

inline constexpr float SOFA_SEAT = 0.45f;
inline constexpr glm::vec2 SOFA_HALF{1.05f, 0.48f};
inline constexpr float COFFEE_TABLE_TOP = 0.42f;
inline constexpr glm::vec2 COFFEE_TABLE_HALF{0.5f, 0.27f};
inline constexpr float DESK_TOP = 0.76f;
inline constexpr glm::vec2 DESK_HALF{0.56f, 0.31f};
inline constexpr glm::vec3 DESK_LAMP_SHADE{0.38f, 1.12f, -0.06f};
// The monitor's picture: a mesh named "Screen" of exactly this size facing +z.
inline constexpr glm::vec3 SCREEN_CENTER{0.0f, 1.03f, -0.13f};
inline constexpr glm::vec2 SCREEN_SIZE{0.6f, 0.338f};
// The office chair: seat, the top of its back, and the back's depth range.
inline constexpr float CHAIR_SEAT = 0.52f;
inline constexpr float CHAIR_BACK_TOP = 1.11f;
inline constexpr float CHAIR_HALF = 0.26f;
inline constexpr glm::vec2 CHAIR_BACK_Z{-0.27f, -0.17f};
// The floor lamp's shade centre.
inline constexpr float FLOOR_LAMP_SHADE_Y = 1.55f;

// ---- Kitchen ------------------------------------------------------------------------------------

// The kitchen counter's origin is the middle of its back edge at the wall; it reaches forward to
// COUNTER_DEPTH.
inline constexpr float COUNTER_TOP = 0.9f;
inline constexpr float COUNTER_HALF_X = 1.3f;
inline constexpr float COUNTER_DEPTH = 0.64f;
inline constexpr glm::vec3 FAUCET_TIP{-0.55f, 1.09f, 0.26f};
// The bottom inside the sink basin that stands on the counter top.
inline constexpr float SINK_Y = 0.913f;
inline constexpr float KITCHEN_TABLE_TOP = 0.74f;
inline constexpr glm::vec2 KITCHEN_TABLE_HALF{0.5f, 0.35f};
inline constexpr float KITCHEN_CHAIR_SEAT = 0.5f;
inline constexpr float KITCHEN_CHAIR_HALF = 0.21f;
// The fridge: its body and the hinge of its door ("FridgeDoor"), which opens by a negative
// turn about y.
inline constexpr glm::vec3 FRIDGE_SIZE{0.7f, 1.8f, 0.6f};
inline constexpr glm::vec3 FRIDGE_DOOR_HINGE{-0.35f, 0.0f, 0.3f};
// The pendant lamp hangs from its origin at the ceiling; the shade's centre is this far below.
inline constexpr float PENDANT_DROP = 1.14f;

// ---- Bathroom -----------------------------------------------------------------------------------

inline constexpr float TUB_FLOOR = 0.12f;
inline constexpr glm::vec2 TUB_INNER_HALF{0.29f, 0.77f};
inline constexpr float TUB_RIM = 0.46f;
inline constexpr glm::vec3 TUB_SPOUT{-0.24f, 0.43f, -0.68f};
// The vanity's origin is the middle of its back edge; its top reaches forward to 0.5.
inline constexpr float BASIN_TOP = 0.82f;
inline constexpr float VANITY_HALF_X = 0.42f;
inline constexpr float VANITY_DEPTH = 0.5f;
inline constexpr float WASHER_TOP = 0.85f;
inline constexpr float WASHER_HALF = 0.3f;
inline constexpr float SHOWER_TOP = 2.04f;
inline constexpr float SHOWER_HALF = 0.46f;
// The bathroom's ceiling light hangs from its origin; its dome reaches this far down.
inline constexpr float CEILING_LIGHT_DROP = 0.1f;

// ---- On the walls -------------------------------------------------------------------------------

// The wall clock's hands turn about z through its origin; its back lies this far behind it.
inline constexpr float WALL_CLOCK_BACK = -0.016f;
inline constexpr float WALL_CLOCK_RADIUS = 0.16f;

}  // namespace fellnest::props
